// Shadow and Outline: copies of a graphic's geometry drawn behind it, offset and tinted.
#pragma once
#include "engine/ui/graphic.h"

namespace engine::ui {

/// One copy offset by effectDistance in effectColor behind the graphic.
class Shadow : public UiBehaviour, public IMeshModifier {
public:
    const char* TypeName() const override { return "Shadow"; }
    UiRole role() const override { return UiRole::MeshModifier; }
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    /// Multiplies the copy's alpha by the graphic's own vertex alpha.
    bool useGraphicAlpha = true;
    void ModifyMesh(const Graphic& graphic, UiMesh& mesh) override;

protected:
    /// Tells the graphic on this object to pick the new modifier up.
    void OnEnable() override;
    /// Appends a tinted copy of the first `count` vertices (and their triangles) moved by offset.
    void AddCopy(UiMesh& mesh, int vertexCount, int indexCount, Vec2 offset) const;
};

/// Four shadows at (+-x, +-y) around the graphic.
class Outline : public Shadow {
public:
    const char* TypeName() const override { return "Outline"; }
    void ModifyMesh(const Graphic& graphic, UiMesh& mesh) override;
};

}  // namespace engine::ui
