#include "game/sdk_facade/sdk_screens.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "sdk/core/feature_table.h"
#include "sdk/ui/lumo_view.h"
#include "sdk/ui/sdk_ui_manager.h"
#include "sdk/ui/stand_in_screen.h"

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int OrderOf(const engine::GameObject* go) {
    auto* canvas = go->GetComponent<engine::ui::Canvas>();
    return canvas ? canvas->effectiveSortingOrder() : 0;
}

// Whether an active object below root (or root) has this name (lower case).
bool ActiveChild(const engine::GameObject* root, std::string_view name) {
    if (!root || !root->activeInHierarchy()) return false;
    if (Lower(root->name()) == name) return true;
    const engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (ActiveChild(t->GetChild(i)->gameObject(), name)) return true;
    return false;
}

// Screens that float over play without stopping it.
bool FloatsOverPlay(std::string_view name) {
    return name == "bubble_box" || name == "float_box" || name == "toast" || name == "log";
}

template <class Key, class View>
void AddViews(const std::map<Key, engine::Ref<engine::GameObject>>& views, std::string (*nameOf)(Key),
              std::vector<SdkScreen>& out) {
    for (const auto& [type, ref] : views) {
        engine::GameObject* go = ref.get();
        if (!go || go->IsPendingDestroy() || !go->activeInHierarchy()) continue;
        SdkScreen screen;
        screen.name = SnakeCaseName(nameOf(type));
        screen.root = go;
        screen.blocking = !FloatsOverPlay(screen.name);
        if (auto* view = go->GetComponent<View>()) screen.busy = view->isLockView;
        screen.order = OrderOf(go);
        out.push_back(std::move(screen));
    }
}

}  // namespace

std::string SnakeCaseName(std::string_view camel) {
    std::string out;
    for (size_t i = 0; i < camel.size(); ++i) {
        char c = camel[i];
        if (std::isupper(static_cast<unsigned char>(c))) {
            if (i > 0) out += '_';
            out += char(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<SdkScreen> ShownSdkScreens() {
    std::vector<SdkScreen> out;
    sdk::SDKUIManager& views = sdk::SDKUIManager::Instance();
    AddViews<sdk::SceneType, sdk::LumoView>(views.viewDic, &sdk::SceneTypeName, out);
    AddViews<sdk::SceneCommonType, sdk::LumoCommonView>(views.commonViewDic, &sdk::SceneCommonTypeName, out);
    AddViews<sdk::ExtendsSceneType, sdk::LumoExtendsView>(views.extendsViewDic, &sdk::ExtendsSceneTypeName,
                                                          out);
    // Stand-ins for native screens (the desktop's advertisement and withdrawal page) are outside the
    // view registry.
    for (const sdk::StandInScreen* standIn : sdk::StandInScreen::Live()) {
        engine::GameObject* go = standIn->ScreenObject();
        if (!go || go->IsPendingDestroy() || !go->activeInHierarchy()) continue;
        SdkScreen screen;
        screen.name = standIn->ScreenName();
        screen.root = go;
        screen.busy = standIn->ScreenBusy();
        screen.order = OrderOf(go);
        out.push_back(std::move(screen));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const SdkScreen& a, const SdkScreen& b) { return a.order > b.order; });
    return out;
}

const SdkScreen* FindSdkScreen(const std::vector<SdkScreen>& screens, std::string_view name) {
    for (const SdkScreen& s : screens)
        if (s.name == name) return &s;
    return nullptr;
}

engine::ui::Button* SdkScreenButton(const SdkScreen& screen, std::string_view name) {
    if (!screen.root) return nullptr;
    const std::string wanted = Lower(name);
    for (engine::ui::Button* b : screen.root->GetComponentsInChildren<engine::ui::Button>())
        if (Lower(b->gameObject()->name()) == wanted && b->IsInteractable()) return b;
    return nullptr;
}

engine::ui::Button* SdkDismissButton(const SdkScreen& screen) {
    if (!screen.root || screen.busy) return nullptr;
    // The names the SDK's templates give their way out; a new feature's template that follows them
    // is closed without a line here. A screen that offers no "no thanks" (a settlement without a
    // doubling) is left by its claim button.
    // A guide running on the screen (its overlay shown) takes every tap until it is walked to its
    // end: the button it points at.
    struct GuideStep {
        std::string_view overlay, target;
    };
    static constexpr GuideStep kGuideSteps[] = {
        {"guidemask", "guideinvitebutton"}, {"guidemask", "guide_next"}, {"guideview", "invitebtn"}};
    for (const GuideStep& step : kGuideSteps)
        if (ActiveChild(screen.root, step.overlay))
            if (engine::ui::Button* b = SdkScreenButton(screen, step.target);
                b && b->gameObject()->activeInHierarchy())
                return b;
    static constexpr std::string_view kWaysOut[] = {"nothanks",  "closebtn", "close", "btnclose",
                                                    "btn_close", "skip",     "back",  "getbtn"};
    for (std::string_view name : kWaysOut)
        if (engine::ui::Button* b = SdkScreenButton(screen, name)) return b;
    return nullptr;
}
