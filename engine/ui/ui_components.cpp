/*
 * Connects the UI to the prefab loader and to the engine's stages. RegisterUiComponents hands the
 * loader readers that copy JSON fields into components, and these share small helpers for enums,
 * graphics, materials, sorting and shadows. Simple reads pass the field's current value as the
 * fallback, so a prefab needs to name just what differs from the component's defaults.
 * EnsureUiHooks adds one hook to the Pointer stage and one to the Layout stage, and a file-wide
 * flag keeps them from being added twice to the same engine.
 */
#include "engine/ui/ui_components.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/cached_layer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

using nlohmann::json;

namespace engine::ui {
namespace {
// True from the moment EnsureUiHooks installs the hooks until the last of them is dropped. Without
// it, repeated calls would stack hooks, and pointer events would be processed more than once per
// stage.
bool gHooksLive = false;

// Lives inside the hook functions; when the engine drops its hooks (it is destroyed), the last copy
// goes and the next engine gets fresh hooks.
struct HookLifetime {
    ~HookLifetime() { gHooksLive = false; }
};

void PlaceRootCanvases() {
    for (Canvas* c : Canvas::all()) c->UpdatePlacement();
}

// Reads an enum field given by name; unknown names keep the value and warn.
template <class E, size_t N>
void ReadEnum(const json& j, const char* key, E& field, const std::pair<const char*, E> (&names)[N],
              PrefabContext& ctx) {
    // An empty value counts as not given and leaves the field alone without a warning. Otherwise
    // the name must match a table entry exactly, including case.
    std::string v = json_read::String(j, key);
    if (v.empty()) return;
    for (auto& [name, value] : names)
        if (v == name) {
            field = value;
            return;
        }
    ctx.Warn(std::string(key) + ": unknown value \"" + v + "\"");
}

// Takes either a path, loaded through LoadMaterial, or an object describing a material inline,
// which is built as a new Material here. A missing or null key gives a null pointer silently;
// another JSON type gives null with a warning.
std::shared_ptr<Material> ReadMaterial(const json& j, PrefabContext& ctx) {
    auto it = j.find("material");
    if (it == j.end() || it->is_null()) return nullptr;
    if (it->is_string()) return LoadMaterial(it->get<std::string>());
    if (!it->is_object()) {
        ctx.Warn("material: expected a path or an object");
        return nullptr;
    }
    auto m = std::make_shared<Material>(it->value("name", std::string("material")));
    if (auto e = it->value("effect", std::string()); !e.empty()) {
        // An unknown effect only warns: the material is still returned, with a null effect and
        // with its floats and vectors read.
        m->effect = FindMaterialEffect(e);
        if (!m->effect) ctx.Warn("material: unknown effect \"" + e + "\"");
    }
    if (auto f = it->find("floats"); f != it->end() && f->is_object())
        for (auto& [k, v] : f->items())
            if (v.is_number()) m->SetFloat(k, v.get<float>());
    if (auto f = it->find("vectors"); f != it->end() && f->is_object())
        for (auto& [k, v] : f->items()) {
            // Components are filled in x, y, z, w order. [1, 2] sets x and y and leaves z and w as
            // Vec4 initialises them; entries past the fourth are ignored, and one that isn't a
            // number is skipped without shifting the rest.
            Vec4 out;
            float* dst[4] = {&out.x, &out.y, &out.z, &out.w};
            if (v.is_array())
                for (size_t i = 0; i < v.size() && i < 4; ++i)
                    if (v[i].is_number()) *dst[i] = v[i].get<float>();
            m->SetVector(k, out);
        }
    return m;
}

// The part shared by Image, RawImage and Text, whose readers call it before reading their own
// fields.
void ReadGraphic(Graphic& g, const json& j, PrefabContext& ctx) {
    g.color = json_read::Colour(j, "color", g.color);
    g.raycastTarget = json_read::Bool(j, "raycastTarget", g.raycastTarget);
    // Guarded by Has because ReadMaterial returns null for an absent key, which would otherwise
    // wipe a material the graphic already has.
    if (json_read::Has(j, "material")) g.material = ReadMaterial(j, ctx);
}

void ReadSorting(Renderer& r, const json& j) {
    // The layer is set by name through a setter, so there is no current value to fall back on; an
    // empty name skips the call instead.
    if (auto l = json_read::String(j, "sortingLayer"); !l.empty()) r.SetSortingLayerName(l);
    r.sortingOrder = json_read::Int(j, "sortingOrder", r.sortingOrder);
}

// The tables from here on pair the names accepted in prefabs with their enum values. ReadEnum
// deduces each table's length from the array type, so adding a row is enough to accept a new name,
// and an enumerator without a row is reported as unknown.
constexpr std::pair<const char*, RenderMode> kRenderModes[] = {
    {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
    {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
    {"WorldSpace", RenderMode::WorldSpace},
};
constexpr std::pair<const char*, ScaleMode> kScaleModes[] = {
    {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
    {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize},
};
constexpr std::pair<const char*, ScreenMatchMode> kMatchModes[] = {
    {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
    {"Expand", ScreenMatchMode::Expand},
    {"Shrink", ScreenMatchMode::Shrink},
};
constexpr std::pair<const char*, Image::Type> kImageTypes[] = {
    {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}};
constexpr std::pair<const char*, Image::FillMethod> kFillMethods[] = {
    {"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical},
    {"Radial90", Image::FillMethod::Radial90},     {"Radial180", Image::FillMethod::Radial180},
    {"Radial360", Image::FillMethod::Radial360},
};
constexpr std::pair<const char*, TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};
constexpr std::pair<const char*, FontStyle> kFontStyles[] = {{"Normal", FontStyle::Normal},
                                                             {"Bold", FontStyle::Bold}};
constexpr std::pair<const char*, HorizontalWrapMode> kHWrap[] = {{"Wrap", HorizontalWrapMode::Wrap},
                                                                 {"Overflow", HorizontalWrapMode::Overflow}};
constexpr std::pair<const char*, VerticalWrapMode> kVWrap[] = {{"Truncate", VerticalWrapMode::Truncate},
                                                               {"Overflow", VerticalWrapMode::Overflow}};

// Takes the base type so that the Shadow and Outline readers can both use it.
void ReadShadow(Shadow& s, const json& j) {
    s.effectColor = json_read::Colour(j, "effectColor", s.effectColor);
    s.effectDistance = json_read::Vec(j, "effectDistance", s.effectDistance);
    s.useGraphicAlpha = json_read::Bool(j, "useGraphicAlpha", s.useGraphicAlpha);
}
}  // namespace

void EnsureUiHooks() {
    Engine* engine = Engine::Get();
    // With no engine yet, this returns with the flag still false, so a later call can install the
    // hooks.
    if (gHooksLive || !engine) return;
    gHooksLive = true;
    // Both lambdas hold a copy of this pointer, and the local one goes when the function returns.
    // The flag is therefore cleared when the second hook is destroyed, not the first, and a new
    // engine can't get hooks while an old one is still in place.
    auto life = std::make_shared<HookLifetime>();
    engine->AddHook(Stage::Pointer, [life] {
        // Canvases are placed before the event system runs, so that pointer handling works with
        // their current placement.
        PlaceRootCanvases();
        if (EventSystem* es = EventSystem::current()) es->Process();
    });
    engine->AddHook(Stage::Layout, [life] {
        // Placed again rather than relying on the Pointer stage, since a canvas may have been
        // created or changed in between, and layout should start from its present placement.
        PlaceRootCanvases();
        LayoutRebuilder::RebuildPending();
    });
}

void RegisterUiComponents() {
    // Installed here as well, so registering the components is enough to get a working UI when an
    // engine already exists.
    EnsureUiHooks();
    RegisterComponent<Canvas>("Canvas", [](Canvas& c, const json& j, PrefabContext& ctx) {
        ReadEnum(j, "renderMode", c.renderMode, kRenderModes, ctx);
        // A Canvas can be passed as a Renderer, so the sorting fields are read by the shared
        // helper.
        ReadSorting(c, j);
        c.overrideSorting = json_read::Bool(j, "overrideSorting", c.overrideSorting);
        c.planeDistance = json_read::Float(j, "planeDistance", c.planeDistance);
    });
    RegisterComponent<CanvasScaler>("CanvasScaler", [](CanvasScaler& s, const json& j, PrefabContext& ctx) {
        ReadEnum(j, "uiScaleMode", s.uiScaleMode, kScaleModes, ctx);
        s.referenceResolution = json_read::Vec(j, "referenceResolution", s.referenceResolution);
        ReadEnum(j, "screenMatchMode", s.screenMatchMode, kMatchModes, ctx);
        s.matchWidthOrHeight = json_read::Float(j, "matchWidthOrHeight", s.matchWidthOrHeight);
        s.scaleFactor = json_read::Float(j, "scaleFactor", s.scaleFactor);
    });
    // Registered without a reader: this component and CachedLayer take no fields of their own from
    // the prefab here.
    RegisterComponent<GraphicRaycaster>("GraphicRaycaster");
    RegisterComponent<CachedLayer>("CachedLayer");
    RegisterComponent<EventSystem>("EventSystem", [](EventSystem& e, const json& j, PrefabContext&) {
        e.pixelDragThreshold = json_read::Float(j, "pixelDragThreshold", e.pixelDragThreshold);
    });
    RegisterComponent<Image>("Image", [](Image& im, const json& j, PrefabContext& ctx) {
        ReadGraphic(im, j, ctx);
        if (auto p = json_read::String(j, "sprite"); !p.empty()) {
            im.SetSprite(Resources::LoadSprite(p));
            // Checked on the image after SetSprite, so a failed load is reported with its path
            // while the other fields are still read.
            if (!im.sprite()) ctx.Warn("Image: sprite \"" + p + "\" not found");
        }
        ReadEnum(j, "imageType", im.type, kImageTypes, ctx);  // "type" names the component
        im.preserveAspect = json_read::Bool(j, "preserveAspect", im.preserveAspect);
        im.fillCenter = json_read::Bool(j, "fillCenter", im.fillCenter);
        ReadEnum(j, "fillMethod", im.fillMethod, kFillMethods, ctx);
        im.fillAmount = json_read::Float(j, "fillAmount", im.fillAmount);
        im.fillClockwise = json_read::Bool(j, "fillClockwise", im.fillClockwise);
        im.fillOrigin = json_read::Int(j, "fillOrigin", im.fillOrigin);
        im.pixelsPerUnitMultiplier =
            json_read::Float(j, "pixelsPerUnitMultiplier", im.pixelsPerUnitMultiplier);
        // Kept last so that the sprite and the fields above are already set when the size is
        // taken. Not a stored field: it is a one-time request, made while loading.
        if (json_read::Bool(j, "nativeSize", false)) im.SetNativeSize();
    });
    RegisterComponent<RawImage>("RawImage", [](RawImage& im, const json& j, PrefabContext& ctx) {
        ReadGraphic(im, j, ctx);
        if (auto p = json_read::String(j, "texture"); !p.empty()) {
            im.texture = Resources::LoadTexture(p);
            if (!im.texture) ctx.Warn("RawImage: texture \"" + p + "\" not found");
        }
        // Read only as an array of exactly four entries, in the order of uvRect's own members.
        // Another length or type leaves uvRect as it was, without a warning.
        if (auto it = j.find("uvRect"); it != j.end() && it->is_array() && it->size() == 4)
            im.uvRect = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                         (*it)[3].get<float>()};
    });
    RegisterComponent<Text>("Text", [](Text& t, const json& j, PrefabContext& ctx) {
        ReadGraphic(t, j, ctx);
        // Tested with Has rather than for an empty value, so that a prefab can set the text to an
        // empty string.
        if (json_read::Has(j, "text")) t.SetText(json_read::String(j, "text"));
        t.font = json_read::String(j, "font", t.font);
        t.fontSize = json_read::Int(j, "fontSize", t.fontSize);
        ReadEnum(j, "fontStyle", t.fontStyle, kFontStyles, ctx);
        ReadEnum(j, "alignment", t.alignment, kAnchors, ctx);
        ReadEnum(j, "horizontalOverflow", t.horizontalOverflow, kHWrap, ctx);
        ReadEnum(j, "verticalOverflow", t.verticalOverflow, kVWrap, ctx);
        // Some keys are shorter than the fields they fill: bestFit, minSize and maxSize set the
        // resizeText fields, and richText sets supportRichText.
        t.resizeTextForBestFit = json_read::Bool(j, "bestFit", t.resizeTextForBestFit);
        t.resizeTextMinSize = json_read::Int(j, "minSize", t.resizeTextMinSize);
        t.resizeTextMaxSize = json_read::Int(j, "maxSize", t.resizeTextMaxSize);
        t.lineSpacing = json_read::Float(j, "lineSpacing", t.lineSpacing);
        t.supportRichText = json_read::Bool(j, "richText", t.supportRichText);
    });
    RegisterComponent<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const json& j, PrefabContext&) {
        g.alpha = json_read::Float(j, "alpha", g.alpha);
        g.interactable = json_read::Bool(j, "interactable", g.interactable);
        g.blocksRaycasts = json_read::Bool(j, "blocksRaycasts", g.blocksRaycasts);
        g.ignoreParentGroups = json_read::Bool(j, "ignoreParentGroups", g.ignoreParentGroups);
    });
    // Shared by the RectMask2D and Mask readers, which capture it by value because they are called
    // after this function has returned. Padding is copied in array order, and an array that
    // doesn't have four entries is ignored.
    auto readPadding = [](RectMask2D& m, const json& j) {
        if (auto it = j.find("padding"); it != j.end() && it->is_array() && it->size() == 4)
            for (int i = 0; i < 4; ++i) m.padding[i] = (*it)[size_t(i)].get<float>();
    };
    RegisterComponent<RectMask2D>(
        "RectMask2D", [readPadding](RectMask2D& m, const json& j, PrefabContext&) { readPadding(m, j); });
    RegisterComponent<Mask>("Mask", [readPadding](Mask& m, const json& j, PrefabContext&) {
        readPadding(m, j);
        m.showMaskGraphic = json_read::Bool(j, "showMaskGraphic", m.showMaskGraphic);
    });
    RegisterComponent<Shadow>("Shadow", [](Shadow& s, const json& j, PrefabContext&) { ReadShadow(s, j); });
    RegisterComponent<Outline>("Outline",
                               [](Outline& s, const json& j, PrefabContext&) { ReadShadow(s, j); });
    RegisterComponent<LayoutElement>("LayoutElement", [](LayoutElement& e, const json& j, PrefabContext&) {
        // The keys ignoreLayout and layoutPriority differ from the fields they set, ignore and
        // priority; the size keys drop the Value suffix.
        e.ignore = json_read::Bool(j, "ignoreLayout", e.ignore);
        e.minWidthValue = json_read::Float(j, "minWidth", e.minWidthValue);
        e.minHeightValue = json_read::Float(j, "minHeight", e.minHeightValue);
        e.preferredWidthValue = json_read::Float(j, "preferredWidth", e.preferredWidthValue);
        e.preferredHeightValue = json_read::Float(j, "preferredHeight", e.preferredHeightValue);
        e.flexibleWidthValue = json_read::Float(j, "flexibleWidth", e.flexibleWidthValue);
        e.flexibleHeightValue = json_read::Float(j, "flexibleHeight", e.flexibleHeightValue);
        e.priority = json_read::Int(j, "layoutPriority", e.priority);
    });
}

}  // namespace engine::ui
