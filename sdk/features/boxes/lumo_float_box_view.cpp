/*
 * Flies the float box once along its path and removes it at the end, or hands it to the popup box
 * when tapped. Start hides the box and waits one frame, then Fly takes the points from
 * FlightPoints, places the box on the first and tweens through the rest. The tween moves boxRoot,
 * so OnDisable stops it when the view is switched off.
 */
#include "sdk/features/boxes/lumo_float_box_view.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "sdk/core/sdk_log.h"
#include "sdk/features/boxes/box_models.h"
#include "sdk/ui/sdk_ui_manager.h"

namespace sdk {

namespace {

// Samples per curve segment of the flight.
constexpr int kPathResolution = 10;

}  // namespace

void LumoFloatBoxView::Start() {
    if (boxBtn) boxBtn->onClick.AddListener([this] { Tap(); });
    if (boxRoot) boxRoot->gameObject()->SetActive(false);
    StartCoroutine(FlyAfterFrame());
}

void LumoFloatBoxView::OnDisable() {
    if (boxRoot) engine::DOKill(boxRoot);
}

std::vector<engine::Vec2> LumoFloatBoxView::FlightPoints() const {
    const FloatModel& model = FloatModel::Instance();
    // Works on a copy, so adding the camera offset never changes the stored path and a second call
    // gives the same points.
    std::vector<engine::Vec2> points = model.paths ? *model.paths : path;
    const engine::Camera* camera = SDKUIManager::Instance().UICamera();
    const engine::Vec2 origin = camera ? camera->position : engine::Camera::main().position;
    // A point (3, 1) with the camera at (10, 0) becomes (13, 1) in world space.
    for (engine::Vec2& p : points) p = p + origin;
    return points;
}

engine::Task LumoFloatBoxView::FlyAfterFrame() {
    co_await engine::EndOfFrame{};
    Fly();
}

void LumoFloatBoxView::Fly() {
    std::vector<engine::Vec2> points = FlightPoints();
    if (points.empty() || !boxRoot) {
        // Nowhere to fly: the box is gone before it showed (its interval is left as it was).
        SdkLog::Warning("FloatBox: no flight path");
        LumoView::Destroy();
        return;
    }
    boxRoot->SetPosition(points.front());
    boxRoot->gameObject()->SetActive(true);

    engine::Ref<LumoFloatBoxView> self(this);
    // Ends an untapped flight; the test covers a view that a tap or Remove has already taken away.
    auto gone = [self] {
        if (!self) return;
        if (self->boxRoot) engine::DOKill(self->boxRoot);
        self->LumoView::Destroy();
    };
    // The box already sits on the first point; the tween starts its path there.
    std::vector<engine::Vec2> ahead(points.begin() + 1, points.end());
    // A path of a single point leaves nothing to fly to, so the box stands there for flyTime and
    // then goes through the same ending. With three points, the box starts on the first and the
    // tween gets the other two.
    engine::Tween flight = ahead.empty() ? engine::Tweens::DelayedCall(flyTime, [] {})
                                         : engine::DOPath(boxRoot, std::move(ahead), flyTime,
                                                          engine::PathType::CatmullRom, kPathResolution);
    flight.SetEase(engine::Ease::Linear).SetTarget(boxRoot).OnComplete(gone);
}

void LumoFloatBoxView::Tap() {
    // There is no lock here: the box can be tapped from the moment it becomes visible.
    PopupBoxModel::Instance().BoxToShow(SceneType::FloatBox, FloatModel::Instance().commonData, nullptr);
    LumoView::Destroy();
}

}  // namespace sdk
