#include <nlohmann/json.hpp>

#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/popups/popups.h"

namespace {

template <class T>
void Ref(const nlohmann::json& j, const char* key, T*& field, engine::PrefabContext& ctx) {
    if (auto it = j.find(key); it != j.end()) ctx.Ref(*it, field);
}

}  // namespace

void RegisterPopupComponents() {
    using engine::PrefabContext;
    using nlohmann::json;
    engine::RegisterComponent<UINewLevel>("UINewLevel", [](UINewLevel& p, const json& j, PrefabContext& ctx) {
        Ref(j, "level", p.level, ctx);
        Ref(j, "score", p.score, ctx);
    });
    engine::RegisterComponent<UIWin>("UIWin", [](UIWin& p, const json& j, PrefabContext& ctx) {
        Ref(j, "remainingGems", p.remainingGems, ctx);
        Ref(j, "rewardScore", p.rewardScore, ctx);
        Ref(j, "nextBtn", p.nextBtn, ctx);
    });
    engine::RegisterComponent<UIRevival>("UIRevival", [](UIRevival& p, const json& j, PrefabContext& ctx) {
        Ref(j, "image", p.image, ctx);
        Ref(j, "text", p.text, ctx);
        Ref(j, "btnContinue", p.btnContinue, ctx);
        Ref(j, "btnSkip", p.btnSkip, ctx);
    });
    engine::RegisterComponent<PopupRestart>("PopupRestart",
                                            [](PopupRestart& p, const json& j, PrefabContext& ctx) {
                                                Ref(j, "goal", p.goal, ctx);
                                                Ref(j, "now", p.now, ctx);
                                                Ref(j, "again", p.again, ctx);
                                                Ref(j, "close", p.close, ctx);
                                            });
    engine::RegisterComponent<PopupPause>("PopupPause", [](PopupPause& p, const json& j, PrefabContext& ctx) {
        Ref(j, "btnAgain", p.btnAgain, ctx);
        Ref(j, "btnContinue", p.btnContinue, ctx);
        Ref(j, "btnMain", p.btnMain, ctx);
        Ref(j, "btnClose", p.btnClose, ctx);
        Ref(j, "btnShake", p.btnShake, ctx);
        Ref(j, "btnMusic", p.btnMusic, ctx);
    });
    engine::RegisterComponent<UISet>("UISet", [](UISet& p, const json& j, PrefabContext& ctx) {
        Ref(j, "music", p.music, ctx);
        Ref(j, "shake", p.shake, ctx);
        Ref(j, "BtnPrivacy", p.BtnPrivacy, ctx);
        Ref(j, "BtnTerms", p.BtnTerms, ctx);
        Ref(j, "close", p.close, ctx);
    });
}
