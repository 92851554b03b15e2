// The SDK's plain loading mark (scene type Loading): a dimmed screen with a turning spinner,
// animated by its template alone.
#pragma once
#include "sdk/ui/lumo_view.h"

namespace sdk {

/// The loading view's component; it has no behaviour of its own.
class LumoLoadingView : public LumoView {
public:
    const char* TypeName() const override { return "LumoLoadingView"; }
};

}  // namespace sdk
