// InputField: a one-line text box. A tap focuses it; while focused it reads the keyboard (SDL text
// input on desktop, the on-screen keyboard on phones), filters characters by its content type,
// draws a blinking caret and reports changes, submission and the end of editing.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/platform/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_edit.h"
#include "engine/ui/widget_event.h"

namespace engine::ui {

class Text;
class InputField;

/// Draws the caret and selection of an input field over its text (created by the field).
class InputFieldCaret : public Graphic {
public:
    const char* TypeName() const override { return "InputFieldCaret"; }
    void OnPopulateMesh(UiMesh& mesh) override;
    bool RaycastLocal(Vec2, const Rect&) const override { return false; }

private:
    friend class InputField;
    Ref<InputField> owner_;
};

/// Editable single-line text with a placeholder.
class InputField : public Selectable, public IUpdateSelectedHandler {
public:
    const char* TypeName() const override { return "InputField"; }

    /// The label that shows the text (masked for passwords).
    Text* textComponent = nullptr;
    /// Shown while the text is empty.
    Graphic* placeholder = nullptr;
    ContentType contentType = ContentType::Standard;
    /// Maximum number of characters; 0 is unlimited.
    int characterLimit = 0;
    /// Focusable and selectable, but typing changes nothing.
    bool readOnly = false;
    /// Caret blinks per second (0 keeps it lit).
    float caretBlinkRate = 0.85f;
    /// Caret width in canvas units.
    float caretWidth = 3;
    Color caretColor{0.196f, 0.196f, 0.196f, 1};
    Color selectionColor{0.659f, 0.808f, 1, 0.753f};
    /// Drawn in place of each character of a password.
    char32_t asteriskChar = U'*';

    /// Every change of the text, by typing or by SetText.
    WidgetEvent<const std::string&> onValueChanged;
    /// Enter pressed while focused.
    WidgetEvent<const std::string&> onSubmit;
    /// Focus lost (tap elsewhere, Enter, Escape, deselection): the final text.
    WidgetEvent<const std::string&> onEndEdit;

    std::string text() const;
    /// Replaces the text; characters the content type refuses are dropped, the rest cut at the limit.
    void SetText(std::string_view text) { SetTextInternal(text, true); }
    void SetTextWithoutNotify(std::string_view text) { SetTextInternal(text, false); }

    bool isFocused() const { return focused_; }
    /// Focuses the field (and makes it the selection), selecting all of its text.
    void ActivateInputField();
    /// Ends editing: fires onEndEdit and drops the focus.
    void DeactivateInputField();
    int caretPosition() const { return edit_.caret(); }
    void SetCaretPosition(int index);
    int selectionAnchorPosition() const { return edit_.selectionAnchor(); }
    /// The text as the label shows it.
    std::string displayText() const;

    /// Handles the frame's keyboard input while focused (the event system calls it each frame).
    void OnUpdateSelected(BaseEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    bool SelectsOnPress() const override { return true; }

private:
    friend class InputFieldCaret;
    void SyncRules();
    void SetTextInternal(std::string_view text, bool notify);
    void TextChanged(bool notify);
    void UpdateLabel();
    void EnsureCaret();
    /// Caret x (and line top/bottom) in the text component's local space.
    bool CaretGeometry(int index, float& x, float& top, float& bottom);
    int CaretIndexAt(Vec2 textLocal);
    bool CaretVisible() const;
    void HandleKey(Key k);

    TextEdit edit_;
    bool focused_ = false;
    bool endingEdit_ = false;
    std::string originalText_;    // restored by Escape
    unsigned shownRevision_ = 0;  // text revision the label shows
    Text* shownLabel_ = nullptr;  // compared only, never followed
    bool labelValid_ = false;
    double blinkStart_ = 0;
    Ref<InputFieldCaret> caret_;
};

}  // namespace engine::ui
