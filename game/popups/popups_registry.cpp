/*
 * Ties each panel type to the name prefabs use for it, with a reader that fills the panel's widget
 * pointers from its JSON object. The keys repeat the member names letter for letter, so renaming
 * one means changing the prefabs as well. Callbacks such as onNext and onRestart are not read
 * here; the game flow sets them on the panel.
 */
#include <nlohmann/json.hpp>

#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/popups/popups.h"

namespace {}  // namespace

void RegisterPopupComponents() {
    using engine::PrefabContext;
    using nlohmann::json;
    // The reader captures nothing and gets the panel, its JSON and the context as arguments, so it
    // holds no state between panels.
    engine::RegisterComponent<UINewLevel>("UINewLevel", [](UINewLevel& p, const json& j, PrefabContext& ctx) {
        ctx.RefIf(j, "level", p.level);
        ctx.RefIf(j, "score", p.score);
    });
    engine::RegisterComponent<UIWin>("UIWin", [](UIWin& p, const json& j, PrefabContext& ctx) {
        ctx.RefIf(j, "remainingGems", p.remainingGems);
        ctx.RefIf(j, "rewardScore", p.rewardScore);
        ctx.RefIf(j, "nextBtn", p.nextBtn);
    });
    // time and adPending_ are not read from the prefab, because UIRevival::OnEnable sets both
    // whenever the panel is enabled.
    engine::RegisterComponent<UIRevival>("UIRevival", [](UIRevival& p, const json& j, PrefabContext& ctx) {
        ctx.RefIf(j, "image", p.image);
        ctx.RefIf(j, "text", p.text);
        ctx.RefIf(j, "btnContinue", p.btnContinue);
        ctx.RefIf(j, "btnSkip", p.btnSkip);
    });
    engine::RegisterComponent<PopupRestart>("PopupRestart",
                                            [](PopupRestart& p, const json& j, PrefabContext& ctx) {
                                                ctx.RefIf(j, "goal", p.goal);
                                                ctx.RefIf(j, "now", p.now);
                                                ctx.RefIf(j, "again", p.again);
                                                ctx.RefIf(j, "close", p.close);
                                            });
    // Only the toggles are bound here; their on or off state comes from the run record in
    // PopupPause::OnEnable.
    engine::RegisterComponent<PopupPause>("PopupPause", [](PopupPause& p, const json& j, PrefabContext& ctx) {
        ctx.RefIf(j, "btnAgain", p.btnAgain);
        ctx.RefIf(j, "btnContinue", p.btnContinue);
        ctx.RefIf(j, "btnMain", p.btnMain);
        ctx.RefIf(j, "btnClose", p.btnClose);
        ctx.RefIf(j, "btnShake", p.btnShake);
        ctx.RefIf(j, "btnMusic", p.btnMusic);
    });
    // BtnPrivacy and BtnTerms start with a capital, unlike the other keys, and JSON keys are
    // case-sensitive.
    engine::RegisterComponent<UISet>("UISet", [](UISet& p, const json& j, PrefabContext& ctx) {
        ctx.RefIf(j, "music", p.music);
        ctx.RefIf(j, "shake", p.shake);
        ctx.RefIf(j, "BtnPrivacy", p.BtnPrivacy);
        ctx.RefIf(j, "BtnTerms", p.BtnTerms);
        ctx.RefIf(j, "close", p.close);
    });
}
