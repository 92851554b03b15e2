/*
 * Connects keyboard and pointer events to the text held in edit_, and mirrors that text into a
 * label and a caret graphic. While the field is selected, OnUpdateSelected feeds typed text and
 * then keys into edit_; a change goes through TextChanged, which refreshes the label before
 * listeners hear of it. Focus and event system selection drive each other in both directions, with
 * focused_ and endingEdit_ stopping the recursion. Caret drawing and taps share CaretGeometry,
 * which turns a character index into a position in the label's local space.
 */
#include "engine/ui/input_field.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {
namespace {

// SDL delivers typed text only between Start/StopTextInput; on phones that shows the keyboard.
void StartPlatformTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}
void StopPlatformTextInput() {
    // Text input runs only while a field has focus (the application does not start it).
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

// Anchors count row by row, three to a row: value 5 gives 5 % 3 = 2, so 1 (right) here, and 5 / 3
// = 1, so 0.5 (middle) in AlignY.
float AlignX(TextAnchor a) {
    return (int(a) % 3) * 0.5f;
}
float AlignY(TextAnchor a) {
    return (int(a) / 3) * 0.5f;
}

}  // namespace

// --- caret graphic ---

void InputFieldCaret::OnPopulateMesh(UiMesh& mesh) {
    InputField* f = owner_.get();
    if (!f || !f->focused_ || !f->textComponent) return;
    float x0, top, bottom;
    // The anchor may lie on either side of the caret, hence the smaller x and the absolute width.
    // A selection replaces the caret bar.
    if (f->edit_.hasSelection()) {
        float x1, t1, b1;
        if (!f->CaretGeometry(f->edit_.selectionAnchor(), x0, top, bottom) ||
            !f->CaretGeometry(f->edit_.caret(), x1, t1, b1))
            return;
        mesh.AddRect({std::min(x0, x1), bottom, std::fabs(x1 - x0), top - bottom}, {0, 0, 1, 1},
                     f->selectionColor);
        return;
    }
    if (!f->CaretVisible() || !f->CaretGeometry(f->edit_.caret(), x0, top, bottom)) return;
    mesh.AddRect({x0 - f->caretWidth * 0.5f, bottom, f->caretWidth, top - bottom}, {0, 0, 1, 1},
                 f->caretColor);
}

// --- field ---

void InputField::Awake() {
    Selectable::Awake();
    SyncRules();
    // Typed markup must show as typed.
    if (textComponent) textComponent->supportRichText = false;
    UpdateLabel();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Forces the label to be written again even though the text revision has not moved.
    labelValid_ = false;
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends the edit while the field is still set up, so onEndEdit fires and platform text input
    // stops.
    if (focused_) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SyncRules() {
    // Cheap enough for every frame: the text is filtered again only when a rule differs from the
    // one edit_ holds.
    if (edit_.contentType == contentType && edit_.characterLimit == characterLimit) return;
    std::string keep = edit_.text();
    edit_.contentType = contentType;
    edit_.characterLimit = characterLimit;
    edit_.SetText(keep);  // the new rules apply to the text already there
    labelValid_ = false;
}

std::string InputField::text() const {
    return edit_.text();
}

std::string InputField::displayText() const {
    return edit_.DisplayText(asteriskChar);
}

void InputField::SetTextInternal(std::string_view t, bool notify) {
    // Rules come first so that both texts are compared under the same ones; input that filters
    // down to the current text raises no event.
    SyncRules();
    std::string before = edit_.text();
    edit_.SetText(t);
    edit_.SetCaret(std::min(edit_.caret(), edit_.length()));
    if (edit_.text() != before)
        TextChanged(notify);
    else
        UpdateLabel();
}

void InputField::TextChanged(bool notify) {
    labelValid_ = false;
    UpdateLabel();
    // Restarting the blink keeps the caret lit right after a change.
    blinkStart_ = Time::unscaledTime();
    if (notify) {
        // The copy keeps the argument stable if a listener sets the text again.
        std::string t = edit_.text();
        onValueChanged.Invoke(t);
    }
}

void InputField::UpdateLabel() {
    if (placeholder) placeholder->SetEnabled(edit_.length() == 0);
    // Only a changed text (or a new label) costs a label update; steady frames do nothing.
    if (!textComponent || (labelValid_ && shownRevision_ == edit_.revision() && shownLabel_ == textComponent))
        return;
    textComponent->SetText(displayText());
    shownRevision_ = edit_.revision();
    shownLabel_ = textComponent;
    labelValid_ = true;
}

void InputField::LateUpdate() {
    // Rules are plain fields: follow them.
    SyncRules();
    UpdateLabel();
}

void InputField::SetCaretPosition(int index) {
    edit_.SetCaret(index);
    blinkStart_ = Time::unscaledTime();
}

void InputField::EnsureCaret() {
    if (caret_ || !textComponent) return;
    GameObject* go = GameObject::Create("Caret", textComponent->transform(), true);
    RectTransform* rt = go->rectTransform();
    // Same pivot and a stretched rect make the caret's local space match the label's, so
    // CaretGeometry results can be drawn unconverted.
    rt->pivot = textComponent->rectTransform()->pivot;
    rt->Stretch();
    InputFieldCaret* c = go->AddComponent<InputFieldCaret>();
    c->raycastTarget = false;
    c->owner_ = this;
    caret_ = c;
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Runs once per edit: activating a focused field again keeps its caret and the text Escape
    // restores. That text is saved after SyncRules, so it already obeys the current rules.
    if (!focused_) {
        focused_ = true;
        SyncRules();
        originalText_ = edit_.text();
        edit_.SelectAll();
        blinkStart_ = Time::unscaledTime();
        EnsureCaret();
        StartPlatformTextInput();
    }
    EventSystem* es = EventSystem::current();
    // Selecting calls back through OnSelect; focused_ is already true by then, so the nested call
    // does nothing more.
    if (es && es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    // focused_ drops before the event, so a listener calling this again returns here. endingEdit_
    // also covers a listener that refocuses the field and ends it again.
    if (!focused_ || endingEdit_) return;
    endingEdit_ = true;
    focused_ = false;
    edit_.SetCaret(edit_.caret());  // drops the selection
    StopPlatformTextInput();
    std::string t = edit_.text();
    onEndEdit.Invoke(t);
    endingEdit_ = false;
    EventSystem* es = EventSystem::current();
    // Checked after the event so that a selection a listener moved elsewhere is left alone.
    if (es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnPointerDown(PointerEventData& e) {
    // Read before the base call, which may focus the field: the first tap keeps everything
    // selected, a later one places the caret.
    bool wasFocused = focused_;
    Selectable::OnPointerDown(e);  // selects, which focuses and selects all
    if (!wasFocused || !focused_ || !textComponent) return;
    // A tap inside a focused field moves the caret there.
    Vec2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(textComponent->rectTransform(), e.position,
                                                                 e.pressEventCamera(), local))
        SetCaretPosition(CaretIndexAt(local));
}

void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!focused_) return;
    SyncRules();
    const std::string& typed = Input::text();
    // Typed text goes in before keys, so characters arriving in the same frame as Enter are part
    // of what is submitted.
    if (!typed.empty() && !readOnly && edit_.Type(typed)) TextChanged(true);
    // Keys are taken from a copy: a listener may end editing (or push keys) meanwhile.
    std::vector<Key> keys = Input::keys();
    for (Key k : keys) {
        // Enter or Escape ends the edit, and keys left in the copy are then dropped.
        if (!focused_) break;
        HandleKey(k);
    }
    e.Use();
}

void InputField::HandleKey(Key k) {
    switch (k) {
        case Key::Backspace:
            if (!readOnly && edit_.Backspace()) TextChanged(true);
            break;
        case Key::Delete:
            if (!readOnly && edit_.Delete()) TextChanged(true);
            break;
        case Key::Left:
            // A selection collapses to its edge instead of moving by one: with anchor 2 and caret
            // 5, Left goes to 2 and Right to 5.
            SetCaretPosition(edit_.hasSelection() ? std::min(edit_.caret(), edit_.selectionAnchor())
                                                  : edit_.caret() - 1);
            break;
        case Key::Right:
            SetCaretPosition(edit_.hasSelection() ? std::max(edit_.caret(), edit_.selectionAnchor())
                                                  : edit_.caret() + 1);
            break;
        case Key::Home:
            SetCaretPosition(0);
            break;
        case Key::End:
            SetCaretPosition(edit_.length());
            break;
        case Key::Enter: {
            std::string t = edit_.text();
            // Submission is reported before the end of editing. DeactivateInputField reads the
            // text afresh, so onEndEdit carries a change made by an onSubmit listener.
            onSubmit.Invoke(t);
            DeactivateInputField();
            break;
        }
        case Key::Escape:
        case Key::Back: {
            // Cancel: the text before this edit comes back; the key ends here, not at the back handler.
            Input::TakeKey(k);
            std::string before = edit_.text();
            edit_.SetText(originalText_);
            if (edit_.text() != before) TextChanged(true);
            DeactivateInputField();
            break;
        }
        default:
            break;
    }
}

bool InputField::CaretVisible() const {
    if (caretBlinkRate <= 0) return true;
    // Lit for the first half of each period: a rate of 0.85 gives about 1.18 s, of which 0.59 s
    // lit.
    double period = 1.0 / caretBlinkRate;
    return std::fmod(Time::unscaledTime() - blinkStart_, period) < period * 0.5;
}

// Measures the displayed text before index with the label's font settings, then adds the offset
// that alignment gives the line. On false the outputs are not set.
bool InputField::CaretGeometry(int index, float& x, float& top, float& bottom) {
    if (!textComponent) return false;
    RectTransform* rt = textComponent->rectTransform();
    if (!rt) return false;
    const TextLayoutResult& lay = textComponent->layout();
    TextSettings s;
    s.primaryFace = textComponent->font;
    s.bold = textComponent->fontStyle == FontStyle::Bold;
    // The size the layout settled on is preferred, so the measured prefix matches the drawn
    // glyphs; before any layout the component's own size serves.
    s.fontSize = lay.fontSize > 0 ? lay.fontSize : textComponent->fontSize;
    s.lineSpacing = textComponent->lineSpacing;
    s.richText = false;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    std::string prefix = edit_.DisplayPrefix(index, asteriskChar);
    float prefixWidth = prefix.empty() ? 0 : MeasureText(prefix, s, 1e9f).x;
    float lineWidth = lay.lines.empty() ? 0 : lay.lines[0].width;
    float lineHeight = lay.lineHeight > 0 ? lay.lineHeight : float(s.fontSize) * 1.2f;
    Rect r = rt->rect();
    TextAnchor a = textComponent->alignment;
    // Slack in the rect is shared out by alignment. With r.x -100, width 200, a centred line of 80
    // and a prefix of 30, x is -100 + 60 + 30 = -10.
    x = r.x + (r.width - lineWidth) * AlignX(a) + prefixWidth;
    top = r.yMax() - (r.height - lineHeight) * AlignY(a);
    bottom = top - lineHeight;
    return true;
}

int InputField::CaretIndexAt(Vec2 local) {
    int best = edit_.length();
    float bestDist = 1e30f;
    // Tries every gap, including the one after the last character. With carets at 0, 10 and 20, a
    // tap at 14 picks index 1; a tie keeps the lower index. Each step measures a prefix, so this
    // suits taps rather than per-frame use.
    for (int i = 0; i <= edit_.length(); ++i) {
        float x, t, b;
        if (!CaretGeometry(i, x, t, b)) break;
        float d = std::fabs(x - local.x);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

}  // namespace engine::ui
