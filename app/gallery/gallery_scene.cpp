#include "app/gallery/gallery_scene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

namespace gallery {
namespace {

constexpr float kBubbleRadius = 63;

// Keeps the fill widgets moving so the radial and bar fills can be seen at work.
class FillSweep : public Component {
public:
    ui::Image* ring = nullptr;
    ui::Image* bar = nullptr;
    void Update() override {
        float t = float(Time::time());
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

void FillBoard(Transform* bubbles, Vec2 boardSize) {
    Random::Seed(7);
    for (int i = 0; i < 28; ++i) {
        GameObject* b = GameObject::Create("Bubble" + std::to_string(i), bubbles, true);
        RectTransform* rt = b->rectTransform();
        rt->sizeDelta = {2 * kBubbleRadius, 2 * kBubbleRadius};
        int row = i / 7, col = i % 7;
        rt->anchoredPosition = {(col - 3) * 130.0f + Random::Range(-20.0f, 20.0f), boardSize.y * 0.5f + 80 + row * 140.0f};
        auto* img = b->AddComponent<ui::Image>();
        img->SetSprite(Resources::LoadSprite("Sprites/Bubbles/skin1/bubble_" + std::to_string(Random::Range(0, 5))));
        auto* body = b->AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Dynamic);
        b->AddComponent<CircleCollider2D>()->SetRadius(kBubbleRadius);
    }
}

}  // namespace

bool Build() {
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* root = Prefab::Instantiate("Prefabs/Gallery");
    if (!root) return false;
    Transform* t = root->transform();

    auto* sweep = root->AddComponent<FillSweep>();
    if (Transform* ring = t->Find("Panel/Fills/RingBg/Ring")) sweep->ring = ring->gameObject()->GetComponent<ui::Image>();
    if (Transform* bar = t->Find("Panel/Fills/Bar/Fill")) sweep->bar = bar->gameObject()->GetComponent<ui::Image>();

    if (Transform* play = t->Find("Panel/Buttons/Play")) {
        auto* label = play->Find("Text")->gameObject()->GetComponent<ui::Text>();
        auto presses = std::make_shared<int>(0);
        play->gameObject()->GetComponent<ui::Button>()->onClick.AddListener([label, presses] {
            label->SetText("Pressed " + std::to_string(++*presses));
        });
    }

    Transform* board = t->Find("Board");
    if (board) {
        Vec2 size = board->gameObject()->rectTransform()->size();
        Wall(board, "Floor", {0, 10}, {size.x, 20});
        Wall(board, "LeftWall", {-size.x * 0.5f + 10, size.y * 0.5f + 400}, {20, size.y + 800});
        Wall(board, "RightWall", {size.x * 0.5f - 10, size.y * 0.5f + 400}, {20, size.y + 800});
        for (const char* n : {"Floor", "LeftWall", "RightWall"}) {
            auto* rt = board->Find(n)->gameObject()->rectTransform();
            rt->anchorMin = rt->anchorMax = {0.5f, 0};
        }
        FillBoard(board->Find("Bubbles"), size);
        board->Find("Frame")->SetAsLastSibling();
    }
    return true;
}

}  // namespace gallery
