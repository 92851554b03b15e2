/*
 * Holds the welcome popup, a timed hider and the prefab readers for both and for the mask. The
 * popup turns GameManager's canHit off as it wakes and on again when OK closes it; the flag is
 * shared with the rest of play, so each way of closing has to restore it. RegisterGuideComponents
 * has to run before a prefab that names these components is loaded.
 */
#include "game/guides/popup_guide.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/material.h"
#include "game/guides/guide_mask.h"
#include "game/records/game_manager.h"

namespace guides {

namespace {
void SetCanHit(bool value) {
    if (GameManager::I) GameManager::I->canHit = value;
}
}  // namespace

void PopupGuide::Awake() {
    SetCanHit(false);
}

void PopupGuide::Start() {
    engine::Ref<PopupGuide> self(this);
    if (OK)
        OK->onClick.AddListener([self] {
            if (self) self.get()->Close();
        });
}

void PopupGuide::Close() {
    // The closed panel lives on for kDestroyDelay; a second OK press in that time must not turn
    // canHit on again.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    SetCanHit(true);
    engine::Destroy(gameObject(), kDestroyDelay);
}

// Each activation sets a new deadline: shown at 10 s with time 1, the object hides in the first
// update at or after 11 s.
void ItemHide::OnEnable() {
    hideAt_ = engine::Time::time() + time;
}

void ItemHide::Update() {
    if (engine::Time::time() >= hideAt_) gameObject()->SetActive(false);
}

void RegisterGuideComponents() {
    using nlohmann::json;
    engine::RegisterComponent<GuideMask>(
        "GuideMask", [](GuideMask& m, const json& j, engine::PrefabContext&) {
            if (auto it = j.find("mat"); it != j.end() && it->is_string())
                m.mat = engine::ui::LoadMaterial(it->get<std::string>());
            // An effect name counts only when mat gave no material.
            if (auto it = j.find("effect"); it != j.end() && it->is_string() && !m.mat)
                m.mat = std::make_shared<engine::ui::Material>(
                    "spotlight", engine::ui::FindMaterialEffect(it->get<std::string>()));
            if (m.mat)
                if (auto f = j.find("feather"); f != j.end() && f->is_number())
                    m.mat->SetFloat("_Feather", f->get<float>());
        });
    engine::RegisterComponent<PopupGuide>(
        "PopupGuide",
        [](PopupGuide& p, const json& j, engine::PrefabContext& ctx) { ctx.RefIf(j, "OK", p.OK); });
    engine::RegisterComponent<ItemHide>("ItemHide", [](ItemHide& h, const json& j, engine::PrefabContext&) {
        h.time = engine::json_read::Float(j, "time", h.time);
    });
}

}  // namespace guides
