/*
 * Adds a label's points to GameManager's running total in steps once the label is near its target.
 * UIGame starts the flight and sets the points, while Update only watches the distance, so
 * counting begins on arrival. A shared live count, raised in Awake and lowered in OnDestroy, tells
 * the level end when the last points are in.
 */
#include "game/play/score_item.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefab.h"
#include "engine/ui/text.h"
#include "game/records/game_manager.h"

namespace {
int& Live() {
    static int live = 0;
    return live;
}
}  // namespace

int ScoreItem::LiveCount() {
    return Live();
}

void ScoreItem::Awake() {
    counted_ = true;
    ++Live();
    if (!scoreText) scoreText = gameObject()->GetComponentInChildren<engine::ui::Text>(true);
}

void ScoreItem::OnDestroy() {
    if (counted_) --Live();
    counted_ = false;
}

void ScoreItem::Update() {
    engine::Transform* target = scorePosition.get();
    if (!target) {
        engine::Destroy(gameObject());
        return;
    }
    if (engine::Vec2::Distance(transform()->position(), target->position()) > kArriveDistance) return;
    if (scoreText && scoreText->enabled()) scoreText->SetEnabled(false);
    if (score > 0) {
        // The last step is cut to what is left: 12 points at 5 per frame count as 5, 5 and 2, and
        // the label goes with the third.
        int step = std::min(flyScore, score);
        if (GameManager::I) GameManager::I->gameData.scoreTemp += step;
        if (onCount) onCount();
        score -= step;
        if (score == 0) engine::Destroy(gameObject());
    } else if (score < 0) {
        engine::Log::Error("分数出错!" + std::to_string(score));
    } else {
        engine::Destroy(gameObject());
    }
}

void RegisterScoreItemComponents() {
    engine::RegisterComponent<ScoreItem>(
        "ScoreItem", [](ScoreItem& s, const nlohmann::json& j, engine::PrefabContext& ctx) {
            if (auto it = j.find("scoreText"); it != j.end()) ctx.Ref(*it, s.scoreText);
        });
}
