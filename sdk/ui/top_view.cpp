/*
 * Gathers the active views from the UI manager's three maps into one list, sorts it by draw order
 * and offers the back key down the list until a view takes it. The list is complete before the
 * first back action runs, so an action may change the maps without disturbing the loop.
 */
#include "sdk/ui/top_view.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "sdk/ui/lumo_view.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {
namespace {

struct OpenView {
    std::tuple<int, int, int> drawOrder;  // layer, order, sibling index
    engine::Ref<engine::GameObject> object;
    std::function<bool()> back;
};

template <class Base, class Map>
void Collect(Map& dic, std::vector<OpenView>& out) {
    for (auto& [type, ref] : dic) {
        engine::GameObject* go = ref.get();
        if (!go || go->IsPendingDestroy() || !go->activeInHierarchy()) continue;
        Base* view = go->template GetComponent<Base>();
        if (!view) continue;
        // A view whose object carries no canvas ranks as layer 0, order 0.
        int layer = 0, order = 0;
        if (auto* canvas = go->template GetComponent<engine::ui::Canvas>()) {
            layer = canvas->effectiveSortingLayer();
            order = canvas->effectiveSortingOrder();
        }
        // The action holds a bare component pointer, so it may run only while the object is alive;
        // CloseTopView checks that first.
        out.push_back(
            {{layer, order, go->transform()->GetSiblingIndex()}, go, [view] { return view->OnBackKey(); }});
    }
}

}  // namespace

bool CloseTopView() {
    SDKUIManager& ui = SDKUIManager::Instance();
    std::vector<OpenView> open;
    Collect<LumoView>(ui.viewDic, open);
    Collect<LumoCommonView>(ui.commonViewDic, open);
    Collect<LumoExtendsView>(ui.extendsViewDic, open);
    std::sort(open.begin(), open.end(),
              [](const OpenView& a, const OpenView& b) { return a.drawOrder > b.drawOrder; });
    for (OpenView& view : open) {
        // A view closed by an earlier one's back action is no longer there to ask.
        if (view.object && !view.object->IsPendingDestroy() && view.back()) return true;
    }
    return false;
}

}  // namespace sdk
