// RawImage: a whole texture (often a writable one) with a uv rectangle.
#pragma once
#include <memory>

#include "engine/ui/graphic.h"

namespace engine::ui {

/// Draws a texture in its rect; uvRect is in texture space with y up from the bottom (0,0,1,1 = all).
class RawImage : public Graphic {
public:
    const char* TypeName() const override { return "RawImage"; }

    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    const std::shared_ptr<Texture>& mainTexture() const override { return texture; }
    void OnPopulateMesh(UiMesh& mesh) override;
    /// Sizes the rect to the texture's pixel size.
    void SetNativeSize();
};

}  // namespace engine::ui
