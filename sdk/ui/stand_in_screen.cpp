#include "sdk/ui/stand_in_screen.h"

#include <algorithm>

namespace sdk {

namespace {
// Never destroyed: a screen that outlives the statics at exit still finds its list.
std::vector<StandInScreen*>& List() {
    static auto* live = new std::vector<StandInScreen*>;
    return *live;
}
}  // namespace

StandInScreen::StandInScreen() {
    List().push_back(this);
}

StandInScreen::~StandInScreen() {
    std::erase(List(), this);
}

const std::vector<StandInScreen*>& StandInScreen::Live() {
    return List();
}

}  // namespace sdk
