// Materials: a name, named float and vector inputs, and an optional CPU effect that reshapes the
// geometry of the graphic drawn with it (spotlight hole, flow band, grey copy).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/texture.h"

namespace engine::ui {

class Graphic;
struct UiMesh;
class Material;

/// Four floats, as material vector inputs take them ("_Center" uses x and y).
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

/// How a material changes what a graphic draws; effects are shared and stateless per draw.
class MaterialEffect {
public:
    virtual ~MaterialEffect() = default;
    /// Rewrites the graphic's geometry (its rect's local space) from the material's inputs.
    virtual void ModifyMesh(const Material& material, const Graphic& graphic, UiMesh& mesh) const = 0;
    /// The texture to sample instead of the graphic's own; returning the argument keeps it.
    virtual const Texture* ReplaceTexture(const Material& material,
                                          const std::shared_ptr<Texture>& texture) const {
        (void)material;
        return texture.get();
    }
};

/// A named set of inputs with an effect. Copy it (make_shared<Material>(*other)) for a private instance.
class Material {
public:
    explicit Material(std::string name = {}, std::shared_ptr<const MaterialEffect> effect = nullptr);

    std::string name;
    /// Null draws the graphic plainly.
    std::shared_ptr<const MaterialEffect> effect;

    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float fallback = 0) const;
    bool HasFloat(std::string_view key) const;
    void SetVector(std::string_view key, Vec4 value);
    Vec4 GetVector(std::string_view key, Vec4 fallback = {}) const;
    bool HasVector(std::string_view key) const;
    /// Bumped by every Set call.
    uint64_t version() const { return version_; }

private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Vec4>> vectors_;
    uint64_t version_ = 0;
};

/// Makes effects known by name so prefabs and material files can name them.
void RegisterMaterialEffect(std::string name, std::shared_ptr<const MaterialEffect> effect);
/// The effect registered under a name, or null. Built in: "Spotlight", "Flow", "Grey".
std::shared_ptr<const MaterialEffect> FindMaterialEffect(std::string_view name);
/// Loads a material file (JSON: name, effect, floats, vectors) from resources; null when missing.
/// Every call returns a fresh copy, so callers may change their own inputs.
std::shared_ptr<Material> LoadMaterial(std::string_view path);

// Built-in effects.

/// Dark overlay in the graphic's colour over its rect, with a clear round hole at "_Center"
/// (canvas-root local x, y) of radius "_Silder" (canvas units), with a soft edge "_Feather".
class SpotlightEffect : public MaterialEffect {
public:
    void ModifyMesh(const Material& material, const Graphic& graphic, UiMesh& mesh) const override;
    const Texture* ReplaceTexture(const Material&, const std::shared_ptr<Texture>&) const override {
        return nullptr;
    }
    /// Segments of the hole's outline.
    static constexpr int kSegments = 64;
};

/// A darker band that sweeps down the graphic: its centre sits at "_Interval" (1 top .. 0 bottom
/// of the rect), "_Width" its half height as a share of the rect (default 0.25), "_Strength" how
/// dark its centre is (default 0.55).
class FlowEffect : public MaterialEffect {
public:
    void ModifyMesh(const Material& material, const Graphic& graphic, UiMesh& mesh) const override;
};

/// Draws the graphic from a greyscale copy of its texture (kept until the texture changes).
class GreyEffect : public MaterialEffect {
public:
    void ModifyMesh(const Material&, const Graphic&, UiMesh&) const override {}
    const Texture* ReplaceTexture(const Material& material,
                                  const std::shared_ptr<Texture>& texture) const override;
};

}  // namespace engine::ui
