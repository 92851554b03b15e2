// Prefab registration of the widgets and layout components; the field names are listed in the
// "Widgets" section of resources/README.md.
#include "engine/ui/widgets_registry.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/prefab.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/vertical_layout_group.h"

using nlohmann::json;

namespace engine::ui {
namespace {

namespace jr = engine::json_read;

// An enum field given by name (or by number); unknown names keep the default and warn.
template <class E>
void ReadEnum(const json& j, const char* key, std::initializer_list<const char*> names, E& out,
              PrefabContext& ctx) {
    if (!jr::Has(j, key)) return;
    const json& v = j[key];
    if (v.is_number_integer()) {
        int i = v.get<int>();
        // An index outside the list leaves out unchanged, without a warning: with three names, 2
        // is taken and 3 is ignored.
        if (i >= 0 && i < int(names.size())) out = E(i);
        return;
    }
    if (v.is_string()) {
        int i = 0;
        // The position in names becomes the enum value, so each list passed in must follow the
        // order of its enum. In {"None", "ColorTint"}, "ColorTint" gives 1. The comparison is case
        // sensitive.
        for (const char* n : names) {
            if (v.get<std::string>() == n) {
                out = E(i);
                return;
            }
            ++i;
        }
    }
    // Reached by unlisted strings and also by values of other types, such as a boolean or 1.5; out
    // keeps its value.
    ctx.Warn(std::string("unknown value for \"") + key + "\": " + v.dump());
}

// This reader and the next two pass the current value as the fallback, so a key left out of the
// prefab keeps what the component already had.
void ReadBool(const json& j, const char* key, bool& out) {
    out = jr::Bool(j, key, out);
}
void ReadFloat(const json& j, const char* key, float& out) {
    out = jr::Float(j, key, out);
}
void ReadInt(const json& j, const char* key, int& out) {
    out = jr::Int(j, key, out);
}

// Row by row, three columns each, so the index is row * 3 + column: "MiddleRight" is 1 * 3 + 2 =
// 5. ReadEnum casts that index, so the order must stay that of the childAlignment enum.
const std::initializer_list<const char*> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                     "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                     "LowerLeft",  "LowerCenter",  "LowerRight"};

// Reads the fields shared by the selectable widgets. The readers of Button, Toggle, Slider,
// Scrollbar, InputField and Dropdown call it before handling their own fields, so a field added
// here reaches all of them.
void ReadSelectable(Selectable& s, const json& j, PrefabContext& ctx) {
    s.SetInteractable(jr::Bool(j, "interactable", s.interactable()));
    ReadEnum(j, "transition", {"None", "ColorTint"}, s.transition, ctx);
    // A partial "colors" object is enough: each colour or number it omits keeps its present value.
    // Anything but an object is skipped without a warning.
    if (jr::Has(j, "colors") && j["colors"].is_object()) {
        const json& c = j["colors"];
        ColorBlock& b = s.colors;
        b.normalColor = jr::Colour(c, "normalColor", b.normalColor);
        b.highlightedColor = jr::Colour(c, "highlightedColor", b.highlightedColor);
        b.pressedColor = jr::Colour(c, "pressedColor", b.pressedColor);
        b.selectedColor = jr::Colour(c, "selectedColor", b.selectedColor);
        b.disabledColor = jr::Colour(c, "disabledColor", b.disabledColor);
        ReadFloat(c, "colorMultiplier", b.colorMultiplier);
        ReadFloat(c, "fadeDuration", b.fadeDuration);
    }
    ctx.RefIf(j, "targetGraphic", s.targetGraphic);
}

// Accepts three forms: one number for all sides, an array of four, or an object with named sides.
// Other shapes, including arrays of another length, leave p unchanged.
void ReadPadding(const json& j, RectOffset& p) {
    if (!jr::Has(j, "padding")) return;
    const json& v = j["padding"];
    if (v.is_number()) {
        float a = v.get<float>();
        p = {a, a, a, a};
    } else if (v.is_array() && v.size() == 4) {
        // Same order as the object form below: [4, 8, 2, 6] means left 4, right 8, top 2, bottom
        // 6.
        p = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    } else if (v.is_object()) {
        // Unlike most fields here, a side left out becomes 0 rather than keeping its old value:
        // {"left": 10} also clears right, top and bottom.
        p = {jr::Float(v, "left", 0), jr::Float(v, "right", 0), jr::Float(v, "top", 0),
             jr::Float(v, "bottom", 0)};
    }
}

void ReadLayoutGroup(LayoutGroup& g, const json& j, PrefabContext& ctx) {
    ReadPadding(j, g.padding);
    ReadEnum(j, "childAlignment", kAnchors, g.childAlignment, ctx);
}

// Takes the common base class, so the horizontal and vertical groups can be registered with the
// same reader.
void ReadRowOrColumn(HorizontalOrVerticalLayoutGroup& g, const json& j, PrefabContext& ctx) {
    ReadLayoutGroup(g, j, ctx);
    ReadFloat(j, "spacing", g.spacing);
    ReadBool(j, "childControlWidth", g.childControlWidth);
    ReadBool(j, "childControlHeight", g.childControlHeight);
    ReadBool(j, "childForceExpandWidth", g.childForceExpandWidth);
    ReadBool(j, "childForceExpandHeight", g.childForceExpandHeight);
    ReadBool(j, "childScaleWidth", g.childScaleWidth);
    ReadBool(j, "childScaleHeight", g.childScaleHeight);
}

}  // namespace

// Each call ties the component name used in prefabs to a C++ type and the function that fills it
// from JSON. Renaming a string here breaks the prefabs that use it.
void RegisterWidgetComponents() {
    RegisterComponent<Selectable>("Selectable", ReadSelectable);
    RegisterComponent<Button>(
        "Button", [](Button& b, const json& j, PrefabContext& ctx) { ReadSelectable(b, j, ctx); });
    RegisterComponent<Toggle>("Toggle", [](Toggle& t, const json& j, PrefabContext& ctx) {
        ReadSelectable(t, j, ctx);
        // The WithoutNotify setters are used for initial values throughout, so that loading a
        // prefab does not count as a change made by the user.
        t.SetIsOnWithoutNotify(jr::Bool(j, "isOn", t.isOn()));
        ReadEnum(j, "toggleTransition", {"None", "Fade"}, t.toggleTransition, ctx);
        ctx.RefIf(j, "graphic", t.graphic);
        // The group is assigned through SetGroup rather than written to a field, hence the
        // callback. It captures t by reference, so the toggle must still exist when the callback
        // runs.
        if (jr::Has(j, "group"))
            ctx.RefComponent<ToggleGroup>(j["group"], [&t](ToggleGroup* g) { t.SetGroup(g); });
    });
    RegisterComponent<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, const json& j, PrefabContext&) {
        ReadBool(j, "allowSwitchOff", g.allowSwitchOff);
    });
    RegisterComponent<Slider>("Slider", [](Slider& s, const json& j, PrefabContext& ctx) {
        ReadSelectable(s, j, ctx);
        ctx.RefIf(j, "fillRect", s.fillRect);
        ctx.RefIf(j, "handleRect", s.handleRect);
        ReadEnum(j, "direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, s.direction,
                 ctx);
        ReadFloat(j, "minValue", s.minValue);
        ReadFloat(j, "maxValue", s.maxValue);
        ReadBool(j, "wholeNumbers", s.wholeNumbers);
        // Read after minValue, maxValue and wholeNumbers so that the setter runs with the prefab's
        // limits in place, not the defaults. Keep it last.
        s.SetValueWithoutNotify(jr::Float(j, "value", s.value()));
    });
    RegisterComponent<Scrollbar>("Scrollbar", [](Scrollbar& s, const json& j, PrefabContext& ctx) {
        ReadSelectable(s, j, ctx);
        ctx.RefIf(j, "handleRect", s.handleRect);
        ReadEnum(j, "direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, s.direction,
                 ctx);
        ReadFloat(j, "size", s.size);
        ReadInt(j, "numberOfSteps", s.numberOfSteps);
        // As with Slider, the value follows the fields that shape it, here size and numberOfSteps.
        s.SetValueWithoutNotify(jr::Float(j, "value", s.value()));
    });
    // Does not call ReadSelectable, so "interactable", "transition", "colors" and "targetGraphic"
    // have no effect on this component.
    RegisterComponent<ScrollRect>("ScrollRect", [](ScrollRect& s, const json& j, PrefabContext& ctx) {
        ctx.RefIf(j, "content", s.content);
        ctx.RefIf(j, "viewport", s.viewport);
        ReadBool(j, "horizontal", s.horizontal);
        ReadBool(j, "vertical", s.vertical);
        ReadEnum(j, "movementType", {"Unrestricted", "Elastic", "Clamped"}, s.movementType, ctx);
        ReadFloat(j, "elasticity", s.elasticity);
        ReadBool(j, "inertia", s.inertia);
        ReadFloat(j, "decelerationRate", s.decelerationRate);
        ReadFloat(j, "scrollSensitivity", s.scrollSensitivity);
        ctx.RefIf(j, "horizontalScrollbar", s.horizontalScrollbar);
        ctx.RefIf(j, "verticalScrollbar", s.verticalScrollbar);
    });
    RegisterComponent<InputField>("InputField", [](InputField& f, const json& j, PrefabContext& ctx) {
        ReadSelectable(f, j, ctx);
        ctx.RefIf(j, "textComponent", f.textComponent);
        ctx.RefIf(j, "placeholder", f.placeholder);
        ReadEnum(j, "contentType", {"Standard", "IntegerNumber", "DecimalNumber", "EmailAddress", "Password"},
                 f.contentType, ctx);
        ReadInt(j, "characterLimit", f.characterLimit);
        ReadBool(j, "readOnly", f.readOnly);
        ReadFloat(j, "caretBlinkRate", f.caretBlinkRate);
        ReadFloat(j, "caretWidth", f.caretWidth);
        f.caretColor = jr::Colour(j, "caretColor", f.caretColor);
        f.selectionColor = jr::Colour(j, "selectionColor", f.selectionColor);
        // Set last, once contentType and characterLimit are known. Without a "text" key the setter
        // is not called at all and the field keeps its text.
        if (jr::Has(j, "text")) f.SetTextWithoutNotify(jr::String(j, "text"));
    });
    RegisterComponent<Dropdown>("Dropdown", [](Dropdown& d, const json& j, PrefabContext& ctx) {
        ReadSelectable(d, j, ctx);
        ctx.RefIf(j, "template", d.templateRect);
        ctx.RefIf(j, "captionText", d.captionText);
        ctx.RefIf(j, "captionImage", d.captionImage);
        ctx.RefIf(j, "itemText", d.itemText);
        ctx.RefIf(j, "itemImage", d.itemImage);
        if (jr::Has(j, "options") && j["options"].is_array()) {
            // Options are appended to those already in d. An entry is either a plain string,
            // giving text with no sprite, or an object with "text" and "image". Other types are
            // skipped and take no index: in ["A", 3, "B"], "B" is option 1.
            for (const json& o : j["options"]) {
                if (o.is_string()) {
                    d.options.push_back({o.get<std::string>(), nullptr});
                } else if (o.is_object()) {
                    std::string sprite = jr::String(o, "image");
                    // A missing or empty "image" gives a null sprite without asking Resources to
                    // load anything.
                    d.options.push_back(
                        {jr::String(o, "text"), sprite.empty() ? nullptr : Resources::LoadSprite(sprite)});
                }
            }
        }
        // Comes after the options because the value is an index into them; set earlier, it would
        // refer to a list not yet filled.
        d.SetValueWithoutNotify(jr::Int(j, "value", d.value()));
    });
    RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup", ReadRowOrColumn);
    RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup", ReadRowOrColumn);
    RegisterComponent<GridLayoutGroup>(
        "GridLayoutGroup", [](GridLayoutGroup& g, const json& j, PrefabContext& ctx) {
            ReadLayoutGroup(g, j, ctx);
            g.cellSize = jr::Vec(j, "cellSize", g.cellSize);
            // Spacing is a vector here, one number per axis, whereas the row and column groups
            // read a single float. That is why the grid shares only ReadLayoutGroup with them.
            g.spacing = jr::Vec(j, "spacing", g.spacing);
            ReadEnum(j, "startCorner", {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}, g.startCorner,
                     ctx);
            ReadEnum(j, "startAxis", {"Horizontal", "Vertical"}, g.startAxis, ctx);
            ReadEnum(j, "constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"}, g.constraint, ctx);
            ReadInt(j, "constraintCount", g.constraintCount);
        });
    RegisterComponent<ContentSizeFitter>(
        "ContentSizeFitter", [](ContentSizeFitter& f, const json& j, PrefabContext& ctx) {
            // Each axis has its own mode, so a text box can keep a fixed width with
            // "Unconstrained" while its height follows "PreferredSize".
            ReadEnum(j, "horizontalFit", {"Unconstrained", "MinSize", "PreferredSize"}, f.horizontalFit, ctx);
            ReadEnum(j, "verticalFit", {"Unconstrained", "MinSize", "PreferredSize"}, f.verticalFit, ctx);
        });
}

}  // namespace engine::ui
