/*
 * Drives the guide spotlight by writing a centre and a radius to a material. Awake registers the
 * mask and prepares that material; SetTarget must come before Restart, which measures the target
 * and opens the hole. Update then follows the target and shrinks the radius through SmoothDamp.
 * Both Restart and Update first check that the target can still be used and end the guide if not.
 * Disabling the mask removes its bubble and its event target.
 */
#include "game/guides/guide_mask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"
#include "foundation/events/event_permeate.h"
#include "game/guides/speech_bubble.h"

namespace guides {

// Approximates exponential decay with a polynomial, which stays stable on long frames. From 100
// toward 0 at rest, with smoothTime 0.3 and a 0.03 s frame, x is 0.2 and decay about 0.819; the
// result is about 98.3 and velocity about -109, so the motion starts gently and gathers speed.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The lower bound keeps the division below finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (out > target)) {
        // Moving from 60 to 40, a result of 39.5 makes both comparisons false, and therefore
        // equal, so it snaps to 40. Clearing the velocity stops it from carrying on past the
        // target next frame.
        out = target;
        velocity = 0;
    }
    return out;
}

namespace {

engine::Ref<GuideMask>& Live() {
    static engine::Ref<GuideMask> live;
    return live;
}

const char* CurrentGuide() {
    foundation::GameUtil* overlay = foundation::GameUtil::Instance();
    return overlay && !overlay->GetCurGuide().empty() ? overlay->GetCurGuide().c_str() : "(none)";
}

}  // namespace

GuideMask* LiveMask() {
    return Live().get();
}

void GuideMask::Awake() {
    Live() = this;
    // The template is copied so that this mask's centre and radius do not change it; without a
    // template, a material is built from the "Spotlight" effect.
    material = mat ? std::make_shared<engine::ui::Material>(*mat)
                   : std::make_shared<engine::ui::Material>("spotlight",
                                                            engine::ui::FindMaterialEffect("Spotlight"));
    if (auto* image = gameObject()->GetComponent<engine::ui::Image>()) image->material = material;
}

void GuideMask::SetTarget(engine::ui::Image* image) {
    target = image;
}

bool GuideMask::EndIfTargetLost() {
    const char* why = nullptr;
    if (!target || target.get()->gameObject()->IsPendingDestroy())
        why = "its target is gone";
    else if (!target.get()->gameObject()->activeInHierarchy())
        why = "its target is hidden";
    if (!why) return false;
    // A guide that cannot be followed must not hold the player: the step ends here.
    engine::Log::Warning(std::string("GuideMask: guide \"") + CurrentGuide() + "\" ends: " + why);
    // The overlay is asked to end the guide; without one, switching the object off still runs
    // OnDisable.
    if (foundation::GameUtil* overlay = foundation::GameUtil::Instance())
        overlay->HideGuideMask();
    else
        gameObject()->SetActive(false);
    // True tells the caller to return at once, since the target may no longer be dereferenced.
    return true;
}

void GuideMask::Restart() {
    if (EndIfTargetLost()) return;
    engine::ui::Image* t = target.get();
    if (auto* pass = gameObject()->GetComponent<foundation::EventPermeate>()) pass->target = t->gameObject();
    auto* canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
    engine::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    engine::RectTransform* space = root ? root->rectTransform() : nullptr;
    auto toCanvas = [space](engine::Vec2 world) {
        return space ? space->InverseTransformPoint(world) : world;
    };
    engine::Vec2 c[4];
    t->rectTransform()->GetWorldCorners(c);
    const engine::Vec2 bottomLeft = toCanvas(c[0]), topRight = toCanvas(c[2]);
    // Despite its name this is a radius: half the target's diagonal, so the circle passes through
    // its corners. A target of 120 by 50 canvas units gives 130 / 2 = 65.
    diameter = std::hypot(topRight.x - bottomLeft.x, topRight.y - bottomLeft.y) / 2;
    // The middle is kept in world space for placing the frame and converted to canvas space for
    // the material.
    const engine::Vec2 mid = (c[0] + c[2]) * 0.5f;
    centre_ = toCanvas(mid);
    if (material) material->SetVector("_Center", {centre_.x, centre_.y, 0, 0});
    if (transform()->childCount() > 0) {
        engine::Transform* frame = transform()->GetChild(0);
        frame->SetPosition(mid);
        PlaceHand(frame, space);
        engine::Log::Info("image:(" + std::to_string(frame->position().x) + ", " +
                          std::to_string(frame->position().y) + ")target:(" + std::to_string(mid.x) + ", " +
                          std::to_string(mid.y) + ")");
    }
    // The hole opens over the whole canvas (or stays as wide as it was) and closes from there.
    float widest = current;
    // The farthest canvas corner sets the opening radius. With corners at (±600, ±400) and the
    // centre at (300, 0), it is hypot(900, 400), about 985. Without a root canvas the radius stays
    // as it was.
    if (space) {
        engine::Vec2 corners[4];
        space->GetWorldCorners(corners);
        for (engine::Vec2 w : corners) {
            engine::Vec2 p = toCanvas(w);
            widest = std::max(widest, std::hypot(p.x - centre_.x, p.y - centre_.y));
        }
    }
    current = widest;
    // Speed left over from an earlier closing is dropped, so the hole starts from rest.
    yVelocity = 0;
    if (material) material->SetFloat("_Silder", current);
    // Guides opened elsewhere (the menu's play button, the coin counters) bring their own words.
    if (foundation::GameUtil* overlay = foundation::GameUtil::Instance()) {
        const std::string& name = overlay->GetCurGuide();
        if (name == "start" || name == "coin" || name == "cash") ShowPopupBubble(name, t->transform());
    }
}

void GuideMask::Update() {
    if (EndIfTargetLost()) return;
    // Only the centre follows the target; the final radius remains the one Restart measured.
    FollowTarget();
    float r = SmoothDamp(current, diameter, yVelocity, kSmoothTime, engine::Time::deltaTime());
    // Changes of 0.0001 or less are ignored, so a settled hole stops writing to the material.
    if (std::abs(r - current) > 1e-4f) {
        current = r;
        if (material) material->SetFloat("_Silder", r);
    }
}

void GuideMask::OnDisable() {
    // The speech bubble explains the spotlight: it goes with it.
    HidePopupBubble();
    // Restart sets this again, so the event pass holds no target while the mask is off.
    if (auto* pass = gameObject()->GetComponent<foundation::EventPermeate>()) pass->target.reset();
}

// The hand points up at the target from below; near the bottom edge it moves up over the target
// rather than leave the screen.
void GuideMask::PlaceHand(engine::Transform* frame, engine::RectTransform* space) {
    engine::Transform* h = frame->Find("Hand");
    engine::RectTransform* hand = h ? h->gameObject()->rectTransform() : nullptr;
    if (!hand || !space) return;
    // The home position is recorded once and restored before measuring; otherwise lifts from
    // earlier targets would add up.
    if (!handHome_) handHome_ = hand->anchoredPosition;
    hand->anchoredPosition = *handHome_;
    engine::Vec2 c[4];
    hand->GetWorldCorners(c);
    // Takes the lower of two opposite corners, as a turned or flipped hand may have either one at
    // the bottom.
    const float lowest = std::min(space->InverseTransformPoint(c[0]).y, space->InverseTransformPoint(c[2]).y);
    const float floor = space->rect().y + 8;
    // With the canvas bottom at -960 the floor is -952; a hand reaching down to -1000 is raised by
    // 48.
    if (lowest < floor) hand->anchoredPosition = {handHome_->x, handHome_->y + (floor - lowest)};
}

// A bubble still settling drags its spotlight along: the hole stays over what it lets through.
void GuideMask::FollowTarget() {
    auto* canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
    engine::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!root || !root->rectTransform()) return;
    engine::Vec2 c[4];
    target.get()->rectTransform()->GetWorldCorners(c);
    const engine::Vec2 mid = (c[0] + c[2]) * 0.5f;
    const engine::Vec2 at = root->rectTransform()->InverseTransformPoint(mid);
    // Compared with the last stored centre, not the last frame, so slow drift still adds up to an
    // update once it reaches half a unit on either axis.
    if (std::abs(at.x - centre_.x) < 0.5f && std::abs(at.y - centre_.y) < 0.5f) return;
    centre_ = at;
    if (material) material->SetVector("_Center", {centre_.x, centre_.y, 0, 0});
    // The hand is a child of this frame and moves along with it.
    if (transform()->childCount() > 0) transform()->GetChild(0)->SetPosition(mid);
}

bool GuideMask::LetsThrough(engine::Vec2 screenPoint) const {
    if (!gameObject()->activeInHierarchy()) return true;
    // A visible mask without a target lets nothing through.
    if (!target) return false;
    static std::vector<engine::ui::RaycastResult> hits;  // reused: presses come one at a time
    hits.clear();
    // The whole hit list is searched, so the target counts even under other elements, but a hit on
    // one of its children alone does not.
    engine::ui::EventSystem::RaycastAll(screenPoint, hits);
    for (const auto& hit : hits)
        if (hit.gameObject.get() == target.get()->gameObject()) return true;
    return false;
}

}  // namespace guides
