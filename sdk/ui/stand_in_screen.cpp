#include "sdk/ui/stand_in_screen.h"

#include <algorithm>

namespace sdk {

namespace {
std::vector<StandInScreen*>& List() {
    static std::vector<StandInScreen*> live;
    return live;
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
