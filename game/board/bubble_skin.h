// A bubble skin: one sprite and one explosion effect per colour id.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/io/texture.h"

/// The pictures of one bubble set; ids 0 to 4 at least are dealt.
struct BubbleSkin {
    std::string name = "第1套皮肤";
    std::vector<std::shared_ptr<engine::Sprite>> bubbles;     // by colour id
    std::vector<engine::Ref<engine::GameObject>> explosions;  // explosion template by colour id

    /// Index of the first sprite of this skin that is the same picture as sprite; -1 when none.
    int IndexOf(const engine::Sprite* sprite) const;
    /// The explosion template of a colour id, or null.
    engine::GameObject* Explosion(int id) const;
    /// The sprite of a colour id, or null.
    std::shared_ptr<engine::Sprite> Sprite(int id) const;
};

/// True when two sprites show the same picture: the same object, or the same rectangle of the
/// same texture file (file names repeat across skins, so the texture's full path decides).
bool SameSprite(const engine::Sprite* a, const engine::Sprite* b);
