/*
 * Turns pointer strokes into cleared pixels on a scratch card's cover and decides when enough is
 * gone. Pointer events collect screen points, EraseAtScreen maps them to cover pixels and clears
 * them, and the first stroke that lands starts a timer. The timer measures the cleared share until
 * it reaches rate, then hides the cover and fires the end event. EraseInit has to supply a cover
 * first and resets everything for the next card.
 */
#include "sdk/features/scratch_card/erase_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform_utility.h"
#include "sdk/ui/audio_manager.h"

namespace sdk {

namespace {
constexpr float kCheckSeconds = 0.2f;
constexpr int kMaxSegments = 10;
}  // namespace

void EraseMask::Awake() {
    uiTex_ = gameObject()->GetComponent<engine::ui::RawImage>();
}

void EraseMask::EraseInit(const std::shared_ptr<engine::Texture>& cover) {
    // Looked up here as well, in case this runs before Awake.
    if (!uiTex_) uiTex_ = gameObject()->GetComponent<engine::ui::RawImage>();
    // Without this the previous card's timer would keep checking beside the one started by the new
    // card's first scratch.
    if (timer_.IsRunning()) StopCoroutine(timer_);
    isStartEraser = isEndEraser = false;
    startDraw_ = twoPoints_ = false;
    curFate = 0;
    // A null cover still resets the progress but keeps the previous pixels and texture.
    if (!cover) return;
    surface_.Init(*cover);
    if (uiTex_) uiTex_->texture = surface_.texture();
}

void EraseMask::OnPointerDown(engine::ui::PointerEventData& e) {
    if (isLock || isEndEraser) return;
    AudioManager::Play(SoundName::GameScratching, 1.0f);
    startDraw_ = true;
    penultPos_ = e.position;
    EraseAtScreen({e.position}, e.pressEventCamera());
}

void EraseMask::OnInitializePotentialDrag(engine::ui::PointerEventData& e) {
    // Scratching follows the finger from its first movement.
    e.useDragThreshold = false;
}

void EraseMask::OnDrag(engine::ui::PointerEventData& e) {
    if (isLock || isEndEraser) return;
    const engine::Vec2 pos = e.position;
    // The first drag event after a press, and moves no longer than distance, only record the
    // position.
    if (twoPoints_ && (pos - lastPos_).Length() > distance) {
        // At radius 12 a move of 30 gives 2 segments, a move of 5 is raised to 1, and a move of
        // 200 is cut from 16 to 10, which bounds the work per event.
        const int segments = std::clamp(int((pos - lastPos_).Length() / radius), 1, kMaxSegments);
        const std::vector<engine::Vec2> curve = ScratchSurface::Beizier(penultPos_, lastPos_, pos, segments);
        // The pointer, then the curve to it: one pass over the pixels of all the dabs.
        std::vector<engine::Vec2> points{pos};
        points.insert(points.end(), curve.begin(), curve.end());
        EraseAtScreen(points, e.pressEventCamera());
        lastPos_ = pos;
        // The curve's second-to-last point starts the next curve, so that consecutive pieces join
        // smoothly.
        if (curve.size() >= 3) penultPos_ = curve[curve.size() - 2];
    } else {
        twoPoints_ = true;
        lastPos_ = pos;
    }
}

void EraseMask::OnPointerUp(engine::ui::PointerEventData&) {
    if (isLock || isEndEraser) return;
    // Clearing twoPoints_ keeps the next stroke from being joined to the end of this one.
    startDraw_ = twoPoints_ = false;
}

void EraseMask::EraseAtScreen(const std::vector<engine::Vec2>& screen, const engine::Camera* camera) {
    auto* rect = gameObject()->rectTransform();
    if (!rect) return;
    // Local units to cover pixels, the origin at the rect's centre.
    const engine::Rect r = rect->rect();
    // The size divides below, so an empty rect is left out.
    if (r.width <= 0 || r.height <= 0) return;
    std::vector<engine::Vec2> points;
    points.reserve(screen.size());
    for (const engine::Vec2& s : screen) {
        engine::Vec2 local;
        if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, s, camera, local))
            continue;
        // On a rect 400 wide with a cover of 800 pixels, a point 100 right of the centre becomes
        // 200 pixels right of it.
        const engine::Vec2 p{(local.x - r.center().x) * float(surface_.width()) / r.width,
                             (local.y - r.center().y) * float(surface_.height()) / r.height};
        if (surface_.Inside(p.x, p.y)) points.push_back(p);
    }
    if (points.empty()) return;
    surface_.EraseStroke(points, brushSize);
    // Reached only when a point fell on the cover, so a press beside it does not start the card.
    if (!isStartEraser) {
        isStartEraser = true;
        timer_ = StartCoroutine(ProgressTimer());
        for (auto& fn : std::vector(eraserStartEvent)) fn();
    }
}

engine::Task EraseMask::ProgressTimer() {
    for (;;) {
        Progress();
        if (isEndEraser) co_return;
        co_await engine::WaitForSeconds{kCheckSeconds};
    }
}

void EraseMask::Progress() {
    if (isEndEraser) return;
    curFate = surface_.Percent();
    // Handlers run from a copy of the list, so one may add or remove handlers during the call.
    for (auto& fn : std::vector(eraserProgressEvent)) fn(curFate);
    if (curFate < rate) return;
    // Set before the end handlers run, so a nested check returns early and the timer loop
    // finishes.
    isEndEraser = true;
    gameObject()->SetActive(false);
    for (auto& fn : std::vector(eraserEndEvent)) fn();
}

}  // namespace sdk
