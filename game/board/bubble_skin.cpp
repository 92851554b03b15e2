/*
 * Looks up a skin's pictures and explosions by colour id, and finds the id back from a picture.
 */
#include "game/board/bubble_skin.h"

// Null matches nothing, not even null, so an empty slot in a skin is never found.
bool SameSprite(const engine::Sprite* a, const engine::Sprite* b) {
    if (!a || !b) return false;
    if (a == b) return true;
    // Textures without a name cannot be told apart, so they never match here.
    return a->texture && b->texture && !a->texture->name.empty() && a->texture->name == b->texture->name &&
           a->rect == b->rect;
}

int BubbleSkin::IndexOf(const engine::Sprite* sprite) const {
    for (size_t i = 0; i < bubbles.size(); ++i)
        if (SameSprite(bubbles[i].get(), sprite)) return int(i);
    return -1;
}

engine::GameObject* BubbleSkin::Explosion(int id) const {
    return id >= 0 && size_t(id) < explosions.size() ? explosions[size_t(id)].get() : nullptr;
}

std::shared_ptr<engine::Sprite> BubbleSkin::Sprite(int id) const {
    return id >= 0 && size_t(id) < bubbles.size() ? bubbles[size_t(id)] : nullptr;
}
