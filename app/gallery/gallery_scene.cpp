/*
 * Builds a demo screen from a prefab and adds the moving parts in code. Build wires the prefab's
 * fills and Play button by path, adds the tweened coin and star, then walls in the board and fills
 * it with bubbles. Once it returns, FillSweep, the tweens, the physics and the click listeners
 * keep the scene going. The bubbles share one burst emitter, which a tap moves to the tapped
 * bubble.
 */
#include "app/gallery/gallery_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/effects/particle_system.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/device.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

namespace gallery {
namespace {

// Half the sprite's side and also the collider's radius, so picture and body coincide.
constexpr float kBubbleRadius = 63;

// Keeps the fill widgets moving so the radial and bar fills can be seen at work.
class FillSweep : public Component {
public:
    ui::Image* ring = nullptr;
    ui::Image* bar = nullptr;
    void Update() override {
        float t = float(Time::time());
        // The sine is mapped from -1..1 to 0..1, so the ring fills and empties in about 4.8 s. The
        // bar wraps instead: at t = 6 it shows 1.2 mod 1 = 0.2, restarting every 5 s.
        if (ring) ring->fillAmount = 0.5f + 0.5f * std::sin(t * 1.3f);
        if (bar) bar->fillAmount = std::fmod(t * 0.2f, 1.0f);
    }
};

// A static wall: a box collider on a UI rectangle of the board.
void Wall(Transform* board, const char* name, Vec2 pos, Vec2 size) {
    GameObject* w = GameObject::Create(name, board, true);
    RectTransform* rt = w->rectTransform();
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    w->AddComponent<BoxCollider2D>()->SetSize(size);
}

// A burst of sparks, emitted where a bubble is tapped.
ParticleSystem* MakeBurst(Transform* parent) {
    GameObject* go = GameObject::Create("Burst", parent, true);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    // With no steady rate, sparks come only from the Emit call in a bubble's click listener.
    ps->rateOverTime = 0;
    ps->shape = ParticleShape::Circle;
    ps->radius = 30;
    ps->randomDirection = true;
    ps->startLifetime = {0.35f, 0.6f};
    ps->startSpeed = {500, 900};
    ps->startSize = {30, 60};
    ps->gravityModifier = 60;
    // World space leaves sparks in flight where they are when the next tap moves the shared
    // emitter.
    ps->simulationSpace = SimulationSpace::World;
    ps->sprite = Resources::LoadSprite("Sprites/Particles/spark");
    ps->sortingOrder = 10;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.keys = {{0, Color::White()}, {0.6f, Color::White()}, {1, Color::Clear()}};
    return ps;
}

// A soft golden glimmer that never stops, around the showcase coin.
void MakeGlimmer(Transform* parent) {
    GameObject* go = GameObject::Create("Glimmer", parent, true);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->shape = ParticleShape::Circle;
    ps->radius = 90;
    ps->emitFromEdge = true;
    ps->randomDirection = true;
    // With lifetimes of 0.6 to 1.2 s, this keeps roughly 8 to 17 particles alive at once.
    ps->rateOverTime = 14;
    ps->startLifetime = {0.6f, 1.2f};
    ps->startSpeed = {20, 60};
    ps->startSize = {24, 48};
    ps->sprite = Resources::LoadSprite("Sprites/Particles/twinkle");
    ps->sortingOrder = 10;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.keys = {
        {0, Color::Hex(0xFFE27A, 0)}, {0.3f, Color::Hex(0xFFE27A)}, {1, Color::Hex(0xFFE27A, 0)}};
    ps->Play();
}

// Lays out four rows of seven bubbles that drop into the board. Columns run from -390 to 390, each
// shifted by up to 20, so neighbours may start overlapped and be pushed apart by the physics; rows
// are 140 apart, more than the 126 diameter, so they start clear of each other.
void FillBoard(Transform* bubbles, Vec2 boardSize, ParticleSystem* burst) {
    // The fixed seed repeats the same layout on every build and replaces a seed set earlier.
    Random::Seed(7);
    for (int i = 0; i < 28; ++i) {
        GameObject* b = GameObject::Create("Bubble" + std::to_string(i), bubbles, true);
        RectTransform* rt = b->rectTransform();
        rt->sizeDelta = {2 * kBubbleRadius, 2 * kBubbleRadius};
        int row = i / 7, col = i % 7;
        rt->anchoredPosition = {(col - 3) * 130.0f + Random::Range(-20.0f, 20.0f),
                                boardSize.y * 0.5f + 80 + row * 140.0f};
        auto* img = b->AddComponent<ui::Image>();
        img->SetSprite(
            Resources::LoadSprite("Sprites/Bubbles/skin1/bubble_" + std::to_string(Random::Range(0, 5))));
        auto* body = b->AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Dynamic);
        b->AddComponent<CircleCollider2D>()->SetRadius(kBubbleRadius);
        // A tap bursts sparks and kicks the bubble up into the heap.
        Ref<GameObject> self(b);
        // The listener holds a Ref to its bubble and checks it before using body, which belongs to
        // the same object.
        b->AddComponent<ui::Button>()->onClick.AddListener([self, body, burst] {
            if (!self) return;
            burst->transform()->SetPosition(self->transform()->position());
            burst->Emit(28);
            body->AddForce({Random::Range(-0.4f, 0.4f), 2.6f}, ForceMode2D::Impulse);
        });
    }
}

}  // namespace

// The ring, bar, Play button and board may each be absent and are then skipped. A Play node must
// have a Text child, though, and a Board must have Bubbles and Frame.
bool Build() {
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* root = Prefab::Instantiate("Prefabs/Gallery");
    if (!root) return false;
    Transform* t = root->transform();

    auto* sweep = root->AddComponent<FillSweep>();
    if (Transform* ring = t->Find("Panel/Fills/RingBg/Ring"))
        sweep->ring = ring->gameObject()->GetComponent<ui::Image>();
    if (Transform* bar = t->Find("Panel/Fills/Bar/Fill"))
        sweep->bar = bar->gameObject()->GetComponent<ui::Image>();

    if (Transform* play = t->Find("Panel/Buttons/Play")) {
        auto* label = play->Find("Text")->gameObject()->GetComponent<ui::Text>();
        // The count must outlive Build, so the listener shares ownership of it.
        auto presses = std::make_shared<int>(0);
        play->gameObject()->GetComponent<ui::Button>()->onClick.AddListener(
            [label, presses] { label->SetText("Pressed " + std::to_string(++*presses)); });
    }

    // Tweens: a pulsing coin and a star that circles it along a smooth path.
    GameObject* coin = GameObject::Create("Coin", t, true);
    coin->rectTransform()->anchorMin = coin->rectTransform()->anchorMax = {0.5f, 1};
    coin->rectTransform()->anchoredPosition = {440, -118};
    coin->rectTransform()->sizeDelta = {110, 110};
    coin->AddComponent<ui::Image>()->SetSprite(Resources::LoadSprite("Sprites/Icons/coin_gold"));
    DOScale(coin->transform(), 1.18f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    MakeGlimmer(coin->transform());
    GameObject* star = GameObject::Create("Star", t, true);
    star->rectTransform()->anchorMin = star->rectTransform()->anchorMax = {0.5f, 1};
    star->rectTransform()->sizeDelta = {64, 64};
    star->AddComponent<ui::Image>()->SetSprite(Resources::LoadSprite("Sprites/Icons/star"));
    Vec2 c = coin->transform()->localPosition();
    // Nine points 45 degrees apart on a 130 by 90 ellipse; i = 2 gives c + (0, 90). The last point
    // repeats the first, so the endless loop restarts without a jump. The coin must be placed
    // before c is read.
    std::vector<Vec2> orbit;
    for (int i = 0; i <= 8; ++i) {
        float a = i * kPi / 4;
        orbit.push_back(c + Vec2{std::cos(a) * 130, std::sin(a) * 90});
    }
    star->transform()->SetLocalPosition(orbit[0]);
    DOLocalPath(star->transform(), orbit, 2.4f, PathType::CatmullRom).SetEase(Ease::Linear).SetLoops(-1);
    coin->transform()->SetAsLastSibling();
    star->transform()->SetAsLastSibling();

    Transform* board = t->Find("Board");
    if (board) {
        Vec2 size = board->gameObject()->rectTransform()->size();
        // Positions count from the board's bottom centre, where the loop below moves the anchors.
        // The side walls reach 800 above the board because the bubbles start high and must be held
        // in as they fall.
        Wall(board, "Floor", {0, 10}, {size.x, 20});
        Wall(board, "LeftWall", {-size.x * 0.5f + 10, size.y * 0.5f + 400}, {20, size.y + 800});
        Wall(board, "RightWall", {size.x * 0.5f - 10, size.y * 0.5f + 400}, {20, size.y + 800});
        for (const char* n : {"Floor", "LeftWall", "RightWall"}) {
            auto* rt = board->Find(n)->gameObject()->rectTransform();
            rt->anchorMin = rt->anchorMax = {0.5f, 0};
        }
        FillBoard(board->Find("Bubbles"), size, MakeBurst(t));
        // Last among its siblings, the frame is drawn over the bubbles.
        board->Find("Frame")->SetAsLastSibling();
    }
    return true;
}

}  // namespace gallery
