/*
 * Hands the back key to the SDK's own view-closing routine.
 */
#include "game/sdk_facade/sdk_back_key.h"

#include "sdk/ui/top_view.h"

bool SdkViewTakesBackKey() {
    return sdk::CloseTopView();
}
