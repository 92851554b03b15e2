/*
 * Drives an InputField the way a user does, with taps, typed characters and key presses, and
 * checks its text, label, focus and reported events. The fixture builds one field before the test
 * body runs and hooks its change, end-of-edit and submit events to vectors that record them in
 * order. A test then acts on the field and compares those vectors with the expected history. A
 * second field built by a test reports into the same vectors, so counts there cover both fields.
 */
#include <string>
#include <vector>

#include "engine/platform/back_key.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "widget_fixture.h"

using namespace engine;
using namespace engine::ui;
using namespace widgets_test;

namespace {

class InputFieldTest : public WidgetUiTest {
protected:
    void SetUp() override {
        WidgetUiTest::SetUp();
        Build("Field", {0, 0});
    }
    // Returns the new field, which a test needs for a second one, since the fixture's own pointers
    // stay on the first. The label and placeholder do not take raycasts, so a tap on them reaches
    // the field's rect behind.
    InputField* Build(const std::string& name, Vec2 pos) {
        RectTransform* rt = MakeRect(name, canvasRect(), {600, 100});
        rt->anchoredPosition = pos;
        rt->gameObject()->AddComponent<Image>();
        RectTransform* textRect = MakeRect("Text", rt, {0, 0});
        textRect->Stretch(10, 5, 10, 5);
        auto* label = textRect->gameObject()->AddComponent<Text>();
        label->fontSize = 40;
        label->raycastTarget = false;
        RectTransform* phRect = MakeRect("Placeholder", rt, {0, 0});
        phRect->Stretch(10, 5, 10, 5);
        auto* ph = phRect->gameObject()->AddComponent<Text>();
        ph->SetText("Enter a number...");
        ph->raycastTarget = false;
        auto* f = rt->gameObject()->AddComponent<InputField>();
        f->textComponent = label;
        f->placeholder = ph;
        f->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        f->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        f->onSubmit.AddListener([this](const std::string& t) { submits.push_back(t); });
        // Holds only for the first call, made from SetUp. Later calls leave these three pointers
        // alone, so assertions through them keep watching the first field.
        if (!field) {
            field = f;
            label_ = label;
            placeholder = ph;
        }
        // Runs a frame with the references and listeners already set, before a test touches the
        // field.
        app->Step();
        return f;
    }
    InputField* field = nullptr;
    Text* label_ = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends, submits;
};

TEST_F(InputFieldTest, IntegerFieldFiltersTypingAndReportsTheEndOfEditing) {
    field->contentType = ContentType::IntegerNumber;
    EXPECT_TRUE(placeholder->enabled());
    Tap(field->rectTransform());
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), field->gameObject());
    // The 'a' is refused without a change event, as the history checked further down shows.
    Type("3a");
    Type("-0");  // a minus only at the front
    EXPECT_EQ(field->text(), "30");
    EXPECT_EQ(label_->text(), "30");
    EXPECT_FALSE(placeholder->enabled());
    Press(Key::Backspace);
    // Home puts the caret in front of the remaining "3", the one place where the integer filter
    // takes a minus.
    Press(Key::Home);
    Type("-");
    EXPECT_EQ(field->text(), "-3");
    // One entry per accepted edit: "3" and "30" from typing, "3" from Backspace, "-3" from the
    // minus. The refused 'a' and the first '-' left no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"3", "30", "3", "-3"}));
    EXPECT_TRUE(ends.empty()) << "still editing";
    Press(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(submits, (std::vector<std::string>{"-3"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"-3"})) << "Enter ends editing once";
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    Type("9");
    EXPECT_EQ(field->text(), "-3") << "typing without focus changes nothing";
}

TEST_F(InputFieldTest, TappingElsewhereEndsEditingAndEscapeRestores) {
    field->SetText("abc");
    InputField* other = Build("Other", {0, 400});
    changes.clear();
    Tap(field->rectTransform());
    Type("x");  // focusing selects everything: typing replaces it
    EXPECT_EQ(field->text(), "x");
    Tap(ScreenOf(canvasRect(), {0, -600}));  // empty canvas
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));

    // This edit starts from "x", so Escape drops "yz" and still raises the end event, now with the
    // restored "x". That is the second entry below.
    Tap(field->rectTransform());
    Type("yz");
    Press(Key::Escape);
    EXPECT_EQ(field->text(), "x") << "Escape brings back the text from before this edit";
    EXPECT_EQ(ends, (std::vector<std::string>{"x", "x"}));

    Tap(field->rectTransform());
    Tap(other->rectTransform());  // focus moves: the first one ends
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    // The third end comes from the first field losing focus. The other field has only started
    // editing and adds none.
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(InputFieldTest, AFocusedFieldTakesTheBackKeyAsCancelAndOnlyThenTheBackHandlerHearsIt) {
    int backs = 0;
    BackKey::SetHandler([&] { ++backs; });
    // Each key is pressed twice per round: the focused field consumes the first press as cancel,
    // and the second reaches the handler because focus is gone. The counter goes back to 0 so that
    // the next key starts afresh.
    for (Key k : {Key::Escape, Key::Back}) {
        field->SetText("kept");
        Tap(field->rectTransform());
        Type("typed");
        Press(k);
        EXPECT_EQ(field->text(), "kept") << int(k);
        EXPECT_FALSE(field->isFocused()) << int(k);
        EXPECT_EQ(backs, 0) << "the field used key " << int(k);
        Press(k);
        EXPECT_EQ(backs, 1) << "no field is focused: key " << int(k);
        backs = 0;
    }
    // The handler holds a reference to the local counter, so it must be removed before this
    // function returns.
    BackKey::SetHandler({});
}

TEST_F(InputFieldTest, LimitPasswordAndReadOnly) {
    field->characterLimit = 4;
    field->contentType = ContentType::Password;
    Tap(field->rectTransform());
    Type("secret");
    EXPECT_EQ(field->text(), "secr");
    EXPECT_EQ(label_->text(), "****") << "a password is shown masked";
    // Set in the middle of an edit, so both the deletion and the typed character have to be
    // refused from here on.
    field->readOnly = true;
    Press(Key::Backspace);
    Type("!");
    EXPECT_EQ(field->text(), "secr");
    field->SetInteractable(false);
    EXPECT_FALSE(field->isFocused()) << "turning interaction off ends editing";
    // Switching interaction off reports the end of the edit once, with the text as it stood.
    EXPECT_EQ(ends, (std::vector<std::string>{"secr"}));
    Tap(field->rectTransform());
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, CaretFollowsTheTextAndATapInsideMovesIt) {
    field->SetText("1234");
    Tap(field->rectTransform());
    EXPECT_EQ(field->caretPosition(), 4);
    EXPECT_EQ(field->selectionAnchorPosition(), 0) << "focus selects all";
    // With a selection present, Right collapses it to its right end instead of moving on: the
    // anchor jumps from 0 to 4 while the caret stays at 4.
    Press(Key::Right);
    EXPECT_EQ(field->caretPosition(), 4);
    EXPECT_EQ(field->selectionAnchorPosition(), 4);
    // A tap at the left edge of the text puts the caret in front of the first character.
    RectTransform* textRect = label_->rectTransform();
    // The point lies one unit inside the left edge, so the tap still hits the field. No selection
    // is left afterwards, so the typed "0" is inserted instead of replacing "1234".
    Tap(ScreenOf(textRect, {textRect->rect().x + 1, 0}));
    EXPECT_EQ(field->caretPosition(), 0);
    Type("0");
    EXPECT_EQ(field->text(), "01234");
}

}  // namespace
