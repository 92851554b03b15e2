/*
 * Builds object trees from JSON text and checks what arrives in the components. The first test
 * writes one document that covers many component types and reads the values back through the built
 * objects, then runs a frame with them. The second feeds values of the wrong kind and listens to
 * the log while building, to see that the damage stays within the component concerned.
 */
#include "engine/io/prefab.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class UiPrefab : public UiTest {};

TEST_F(UiPrefab, ComponentsReadTheirFields) {
    // The raw string ends at the first closing bracket directly followed by a quote, so the JSON
    // must not contain that pair.
    const char* doc = R"({
      "name": "Canvas", "rect": true,
      "components": [
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 7, "overrideSorting": true},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1},
        {"type": "GraphicRaycaster"}
      ],
      "children": [
        {"name": "Panel", "size": [600, 400], "components": [
          {"type": "Image", "color": "#FF000080", "raycastTarget": false},
          {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false},
          {"type": "Mask", "showMaskGraphic": false, "padding": [1, 2, 3, 4]}
        ], "children": [
          {"name": "Ring", "components": [
            {"type": "Image", "imageType": "Filled", "fillMethod": "Radial180", "fillAmount": 0.3,
             "fillOrigin": 2, "fillClockwise": false,
             "material": {"name": "guide", "effect": "Spotlight", "floats": {"_Silder": 40},
                          "vectors": {"_Center": [10, 20]}}}
          ]},
          {"name": "Label", "components": [
            {"type": "Text", "text": "<color=#00FF00>hi</color>", "fontSize": 48, "fontStyle": "Bold",
             "alignment": "LowerRight", "bestFit": true, "minSize": 12, "maxSize": 60, "lineSpacing": 1.5,
             "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"},
            {"type": "Outline", "effectColor": "#000000", "effectDistance": [2, 2]},
            {"type": "LayoutElement", "preferredHeight": 80, "ignoreLayout": true}
          ]},
          {"name": "Cover", "components": [{"type": "RawImage", "uvRect": [0, 0.5, 1, 0.5]}]}
        ]}
      ]
    })";
    GameObject* root = Prefab::BuildFromText(doc, nullptr, "test-ui");
    // An ASSERT leaves the test at once, which keeps the lines below from following a null root.
    ASSERT_NE(root, nullptr);
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->sortingOrder, 7);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);
    EXPECT_NE(root->GetComponent<GraphicRaycaster>(), nullptr);

    // Find takes a path below the root, so the root's own name is not part of it; deeper objects
    // are joined with slashes, as in Panel/Ring.
    GameObject* panel = root->transform()->Find("Panel")->gameObject();
    auto* pim = panel->GetComponent<Image>();
    // The last two hex digits are alpha: 0x80 is 128, about 0.502 of 255. That is why this is
    // compared with a tolerance and not with 0.5.
    EXPECT_NEAR(pim->color.a, 128 / 255.0f, 1e-3f);
    EXPECT_FALSE(pim->raycastTarget);
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(panel->GetComponent<CanvasGroup>()->blocksRaycasts);
    auto* mask = panel->GetComponent<Mask>();
    EXPECT_FALSE(mask->showMaskGraphic);
    EXPECT_FLOAT_EQ(mask->padding[3], 4);

    auto* ring = root->transform()->Find("Panel/Ring")->gameObject()->GetComponent<Image>();
    // Enum fields are written as names in the JSON, while fillOrigin is a bare number.
    EXPECT_EQ(ring->type, Image::Type::Filled);
    EXPECT_EQ(ring->fillMethod, Image::FillMethod::Radial180);
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.3f);
    EXPECT_EQ(ring->fillOrigin, 2);
    EXPECT_FALSE(ring->fillClockwise);
    ASSERT_TRUE(ring->material);
    EXPECT_EQ(ring->material->effect, FindMaterialEffect("Spotlight"));
    // Material properties are looked up by their key as text, so the spelling here has to match
    // the document letter for letter.
    EXPECT_FLOAT_EQ(ring->material->GetFloat("_Silder"), 40);
    EXPECT_FLOAT_EQ(ring->material->GetVector("_Center").y, 20);

    GameObject* labelGo = root->transform()->Find("Panel/Label")->gameObject();
    auto* label = labelGo->GetComponent<Text>();
    // text() gives back the markup as written, tags included.
    EXPECT_EQ(label->text(), "<color=#00FF00>hi</color>");
    EXPECT_EQ(label->fontSize, 48);
    EXPECT_EQ(label->fontStyle, FontStyle::Bold);
    EXPECT_EQ(label->alignment, TextAnchor::LowerRight);
    // Some JSON keys differ from the fields they fill: bestFit, minSize and maxSize go to the
    // resizeText fields, and preferredHeight below goes to preferredHeightValue.
    EXPECT_TRUE(label->resizeTextForBestFit);
    EXPECT_EQ(label->resizeTextMinSize, 12);
    EXPECT_EQ(label->resizeTextMaxSize, 60);
    EXPECT_FLOAT_EQ(label->lineSpacing, 1.5f);
    EXPECT_EQ(label->horizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_EQ(label->verticalOverflow, VerticalWrapMode::Overflow);
    EXPECT_EQ(labelGo->GetComponent<Outline>()->effectDistance, (Vec2{2, 2}));
    EXPECT_FLOAT_EQ(labelGo->GetComponent<LayoutElement>()->preferredHeightValue, 80);
    EXPECT_TRUE(labelGo->GetComponent<LayoutElement>()->ignoreLayout());

    auto* cover = root->transform()->Find("Panel/Cover")->gameObject()->GetComponent<RawImage>();
    // The four numbers are x, y, width and height, not two corners.
    EXPECT_EQ(cover->uvRect, (Rect{0, 0.5f, 1, 0.5f}));
    app->Step();  // draws without trouble
}

// A reader meeting a field of the wrong kind gives up on that component with a warning; the rest of
// the prefab still builds.
TEST_F(UiPrefab, ReaderFieldOfTheWrongKindIsReportedNotFatal) {
    // Each bad array has a single wrong entry. The quoted 3 counts as wrong too: text that looks
    // like a number is not taken as one.
    const char* doc = R"({"name": "Root", "rect": true, "children": [
        {"name": "Cover", "components": [{"type": "RawImage", "uvRect": ["left", 0, 1, 1]}]},
        {"name": "Frame", "components": [{"type": "Mask", "padding": [1, 2, "3", 4]}]},
        {"name": "Label", "components": [{"type": "Text", "text": "ok"}]}]})";
    std::vector<std::string> warnings;
    // The listener has to be in place before the build, since the warnings are raised during it.
    // It keeps warnings only, so other log entries do not upset the count.
    auto sub = Log::Subscribe([&](const LogEntry& e) {
        if (e.type == LogType::Warning) warnings.push_back(e.message);
    });
    // Declared outside the macro so that it outlives it; if the build threw, it would stay null
    // and the ASSERT below would stop the test.
    GameObject* root = nullptr;
    EXPECT_NO_THROW(root = Prefab::BuildFromText(doc, nullptr, "test-ui"));
    // Must come before the first ASSERT: an early return would leave the log holding a listener
    // that refers to the destroyed warnings list.
    Log::Unsubscribe(sub);
    ASSERT_NE(root, nullptr);
    auto* cover = root->transform()->Find("Cover")->gameObject()->GetComponent<RawImage>();
    ASSERT_NE(cover, nullptr);
    // The component is still there with its full default rect; the valid numbers after the bad one
    // are not applied.
    EXPECT_EQ(cover->uvRect, (Rect{0, 0, 1, 1}));
    EXPECT_NE(root->transform()->Find("Frame")->gameObject()->GetComponent<Mask>(), nullptr);
    EXPECT_EQ(root->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text(), "ok");
    // Exactly two, so Label raised none. The size is asserted before indexing, and the order
    // follows the children: Cover, then Frame.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("RawImage"), std::string::npos);
    EXPECT_NE(warnings[1].find("Mask"), std::string::npos);
}

}  // namespace
}  // namespace uitest
