// Image: a sprite (or flat colour) drawn simple, nine-sliced or filled (bar or radial).
#pragma once
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine::ui {

/// Draws a sprite in its rect.
class Image : public Graphic, public ILayoutElement {
public:
    const char* TypeName() const override { return "Image"; }

    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    Type type = Type::Simple;
    /// Simple and filled images keep the sprite's aspect inside the rect.
    bool preserveAspect = false;
    /// Sliced images draw their centre part.
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    /// 0..1 share drawn by filled images.
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    /// Nine-slice borders are divided by this (2 draws them half as wide).
    float pixelsPerUnitMultiplier = 1;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    /// Changes the sprite and marks the layout (its preferred size may change).
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    const std::shared_ptr<Texture>& mainTexture() const override;
    void OnPopulateMesh(UiMesh& mesh) override;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    Rect SpriteUv() const;
    Rect DrawingRect(bool keepAspect) const;
    void PopulateSimple(UiMesh& mesh, const Rect& r, const Rect& uv) const;
    void PopulateSliced(UiMesh& mesh, const Rect& r, Color c) const;
    void PopulateFilled(UiMesh& mesh, const Rect& r, const Rect& uv, Color c) const;
    std::shared_ptr<Sprite> sprite_;
};

/// Appends a radial fill of rect r to mesh: a fan from the sweep centre covering `amount` of the
/// sweep (360, 180 or 90 degrees), starting at `origin`, uv mapped linearly from r onto uv.
void AddRadialFill(UiMesh& mesh, const Rect& r, const Rect& uv, Color color, Image::FillMethod method,
                   int origin, float amount, bool clockwise);

}  // namespace engine::ui
