#include "sdk/core/scene_types.h"

namespace sdk {

std::string_view GameCodeName(GameCode code) {
    switch (code) {
        case GameCode::None:
            return "None";
        case GameCode::Checkin:
            return "Checkin";
        case GameCode::LuckyWheel:
            return "LuckyWheel";
        case GameCode::LuckyScratch:
            return "LuckyScratch";
        case GameCode::Slot:
            return "Slot";
        case GameCode::Openbox__offline:
            return "Openbox__offline";
        case GameCode::Openbox__bubble:
            return "Openbox__bubble";
        case GameCode::Openbox__popup:
            return "Openbox__popup";
        case GameCode::Openbox__float:
            return "Openbox__float";
        case GameCode::Balance:
            return "Balance";
        case GameCode::Achievement:
            return "Achievement";
    }
    return "None";
}

}  // namespace sdk
