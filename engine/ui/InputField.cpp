// Editing, filtering, focus and caret placement of the input field, and drawing of its caret.
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/TouchKeyboard.h"

namespace Engine::UI {

// Keeps the text as code points in `chars` with a UTF-8 copy in `utf8`, plus a caret and an anchor
// whose gap is the selection. Typing and deleting build a new string, move the caret and pass the
// string to Replace, which clamps both positions, lets Refresh update the visible components and
// then notifies. Focus begins in ActivateInputField and normally finishes in EndEdit, which raises
// the closing events. InputCaret reads the same positions when it draws, using CharacterX to turn
// an index into a distance.
bool InputField::IsValidChar(ContentType type, const std::u32string& current, int position, char32_t c) {
    if (c < 0x20 || c == 0x7F) return false;  // control characters never go into a one-line field
    if (type == ContentType::Standard) return true;
    bool startsWithMinus = !current.empty() && current[0] == U'-';
    // Nothing may go in front of a leading minus sign.
    if (position == 0 && startsWithMinus) return false;
    if (c >= U'0' && c <= U'9') return true;
    // With "12" in the field a minus is accepted at position 0 and refused at 1 or 2.
    if (c == U'-') return position == 0 && !startsWithMinus;
    if (c == U'.' && type == ContentType::DecimalNumber) return current.find(U'.') == std::u32string::npos;
    return false;
}

// Many keyboards offer a comma as the decimal separator; it means the same as the point.
char32_t InputField::Normalized(ContentType type, char32_t c) {
    return type == ContentType::DecimalNumber && c == U',' ? U'.' : c;
}

void InputField::SetText(const std::string& value) {
    std::u32string filtered;
    // Each character is judged against what has been accepted so far. In a DecimalNumber field
    // "1,2.3" becomes "1.23": the comma turns into the point, and the second point is dropped.
    for (char32_t typed : DecodeUtf8(value)) {
        const char32_t c = Normalized(contentType, typed);
        if (characterLimit > 0 && static_cast<int>(filtered.size()) >= characterLimit) break;
        if (IsValidChar(contentType, filtered, static_cast<int>(filtered.size()), c)) filtered += c;
    }
    Replace(std::move(filtered), true);
}

// Takes the string as given, without the content filter or the limit, and raises no event.
void InputField::SetTextWithoutNotify(const std::string& value) {
    Replace(DecodeUtf8(value), false);
}

// The comparison comes first because the move empties `value`. Listeners run last, so they see the
// new text with a caret already inside it: a caret at 8 lands on 4 when the text shrinks to four
// characters.
void InputField::Replace(std::u32string value, bool notify) {
    bool changed = value != chars;
    chars = std::move(value);
    utf8 = EncodeUtf8(chars);
    int count = CharacterCount();
    caret = std::clamp(caret, 0, count);
    anchor = std::clamp(anchor, 0, count);
    Refresh();
    if (changed && notify) onValueChanged.Invoke(utf8);
}

void InputField::ActivateInputField() {
    // A repeated call must not get past here, or `originalText` would be overwritten with
    // half-edited text and Escape would restore that.
    if (focused) return;
    focused = true;
    originalText = utf8;
    if (selectAllOnFocus)
        SelectAll();
    else
        MoveCaret(CharacterCount(), false);
    TouchKeyboard::Open();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    if (gameObject()->IsDestroyPending()) {  // going away with its screen: nobody to tell
        focused = false;
        TouchKeyboard::Close();
        return;
    }
    EndEdit(false);
}

// `focused` is cleared before anything else, so a deselection that follows finds
// DeactivateInputField returning early and onEndEdit is not raised twice. The selection collapses
// onto the caret.
void InputField::EndEdit(bool submitted) {
    focused = false;
    dragSelecting = false;
    anchor = caret;
    TouchKeyboard::Close();
    Refresh();
    if (submitted) onSubmit.Invoke(utf8);
    onEndEdit.Invoke(utf8);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    // Ends a running edit when the field is switched off, which also closes the touch keyboard.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetCaretPosition(int position) {
    MoveCaret(position, false);
}

void InputField::SelectAll() {
    anchor = 0;
    caret = CharacterCount();
    Refresh();
}

// With `extend` the anchor stays put and the selection stretches to the new caret. Positions
// outside the text are clamped, so callers may pass caret - 1 at the start or caret + 1 at the
// end.
void InputField::MoveCaret(int position, bool extend) {
    caret = std::clamp(position, 0, CharacterCount());
    if (!extend) anchor = caret;
    Refresh();
}

void InputField::DeleteSelection() {
    if (!HasSelection()) return;
    // The anchor may lie on either side of the caret. With anchor 5 and caret 2, "abcdef" becomes
    // "abf" and both end at 2.
    int from = std::min(anchor, caret), to = std::max(anchor, caret);
    std::u32string next = chars;
    next.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    // Set before Replace, whose Refresh scrolls to the caret and whose listeners may read it.
    caret = anchor = from;
    Replace(std::move(next), true);
}

void InputField::Insert(char32_t typed) {
    const char32_t c = Normalized(contentType, typed);
    int from = std::min(anchor, caret), to = std::max(anchor, caret);
    // The limit and the filter are tested with the selection already taken out, so a full field
    // still accepts a replacement: at limit 5, typing 9 over the "34" of "12345" gives "1295". A
    // refused character leaves both the text and the selection untouched.
    std::u32string without = chars;
    without.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    if (characterLimit > 0 && static_cast<int>(without.size()) >= characterLimit) return;
    if (!IsValidChar(contentType, without, from, c)) return;
    without.insert(without.begin() + from, c);
    caret = anchor = from + 1;
    Replace(std::move(without), true);
}

void InputField::OnTextInput(std::string_view utf8Text) {
    if (!focused || !IsInteractable()) return;
    // Characters go in one at a time, so a refused one is skipped while the rest still enter.
    for (char32_t c : DecodeUtf8(utf8Text)) Insert(c);
}

void InputField::OnKey(const KeyEvent& key) {
    if (!focused || !IsInteractable()) return;
    bool shift = key.modifiers.shift;
    int count = CharacterCount();
    switch (key.key) {
        case Key::Backspace:
            if (HasSelection()) {
                DeleteSelection();
            } else if (caret > 0) {
                // With nothing selected, the character before the caret is selected first: a caret
                // at 3 puts the anchor at 2, and index 2 is erased. Delete does the same on the
                // other side.
                anchor = caret - 1;
                DeleteSelection();
            }
            break;
        case Key::Delete:
            if (HasSelection()) {
                DeleteSelection();
            } else if (caret < count) {
                anchor = caret + 1;
                DeleteSelection();
            }
            break;
        case Key::Left:
            // Without Shift, an arrow drops the selection and stops at its edge on that side
            // instead of moving one step further.
            if (HasSelection() && !shift)
                MoveCaret(std::min(anchor, caret), false);
            else
                MoveCaret(caret - 1, shift);
            break;
        case Key::Right:
            if (HasSelection() && !shift)
                MoveCaret(std::max(anchor, caret), false);
            else
                MoveCaret(caret + 1, shift);
            break;
        case Key::Home:
            MoveCaret(0, shift);
            break;
        case Key::End:
            MoveCaret(count, shift);
            break;
        case Key::A:
            if (key.modifiers.ctrl) SelectAll();
            break;
        case Key::Return:
            EndEdit(true);
            if (EventSystem* es = EventSystem::current();
                es && es->currentSelectedGameObject() == gameObject())
                es->SetSelectedGameObject(nullptr);
            break;
        case Key::Escape:
            // Restored before EndEdit, so onEndEdit receives the original text and not the
            // abandoned one.
            Replace(DecodeUtf8(originalText), true);
            EndEdit(false);
            if (EventSystem* es = EventSystem::current();
                es && es->currentSelectedGameObject() == gameObject())
                es->SetSelectedGameObject(nullptr);
            break;
        default:
            break;
    }
}

float InputField::CharacterX(int index) const {
    Text* t = textComponent.Get();
    if (!t || index <= 0) return 0;
    // Measures the whole prefix as one string. An index past the end gives the full width.
    std::u32string prefix = chars.substr(0, static_cast<size_t>(std::min(index, CharacterCount())));
    return MeasureText(EncodeUtf8(prefix), t->fontSize, t->DrawsBold()).width;
}

int InputField::IndexAt(glm::vec2 screenPoint) const {
    Text* t = textComponent.Get();
    if (!t) return CharacterCount();
    glm::vec2 local(t->rectTransform()->worldToLocalMatrix() * glm::vec4(screenPoint, 0, 1));
    // CharacterX counts from the left edge of the text, so the rectangle's own x is taken off
    // first.
    float x = local.x - t->rectTransform()->rect().x;
    int best = 0;
    float bestDistance = 1e30f;
    // Tries the gap before each character and the one after the last. With gaps at 0, 10 and 22, x
    // = 15 is nearest to 10 and gives index 1; on a tie the left gap wins.
    for (int i = 0; i <= CharacterCount(); ++i) {
        float d = std::abs(CharacterX(i) - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void InputField::OnPointerDown(PointerEventData& data) {
    // Must be read before the base call, since the press itself can focus the field and would then
    // look like a later press.
    focusedAtPress = focused;
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    // The first press focuses (and may select all); later presses place the caret.
    if (focusedAtPress) MoveCaret(IndexAt(data.position), false);
}

void InputField::OnBeginDrag(PointerEventData& data) {
    if (!focusedAtPress || !focused) {
        // Not editing yet: the drag belongs to whatever scrolls around the field.
        Transform* parent = transform()->parent();
        data.pointerDrag =
            ExecuteEvents::GetEventHandler<IBeginDragHandler>(parent ? parent->gameObject() : nullptr);
        return;
    }
    dragSelecting = true;
}

void InputField::OnDrag(PointerEventData& data) {
    // The anchor stays where the press put it, so dragging selects from there to the pointer.
    if (dragSelecting) MoveCaret(IndexAt(data.position), true);
}

void InputField::Refresh() {
    Text* t = textComponent.Get();
    if (t) {
        t->richText = false;
        t->text = utf8;
        // Keep the caret inside the visible area, scrolling the text sideways.
        float visible = 0;
        if (auto* area = t->rectTransform()->parentRectTransform()) visible = area->rect().width;
        float caretX = CharacterX(caret);
        float margin = caretWidth + 2;
        // With 100 visible and a margin of 5, a caret at 120 moves the scroll from 0 to 25,
        // leaving the caret at 95.
        if (caretX - scroll > visible - margin) scroll = caretX - visible + margin;
        if (caretX - scroll < 0) scroll = caretX;
        float textWidth = CharacterX(CharacterCount());
        // Brings the text back after deletions: once it fits, the upper bound is 0 and the scroll
        // returns to the start.
        scroll = std::clamp(scroll, 0.0f, std::max(0.0f, textWidth - visible + margin));
        glm::vec2 position = t->rectTransform()->anchoredPosition();
        if (position.x != -scroll) t->rectTransform()->SetAnchoredPosition({-scroll, position.y});
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(chars.empty());
    if (auto* frame = dynamic_cast<Image*>(targetGraphic.Get()); frame && focusedBorderColor) {
        // Captured once, before the first overwrite; captured again during focus, it would hold
        // the focus colour and the outline would never go back.
        if (!restingBorderColor) restingBorderColor = frame->borderColor;
        frame->borderColor = focused ? *focusedBorderColor : *restingBorderColor;
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // A field that stops being interactable during an edit is closed here, and onEndEdit is still
    // raised.
    if (!IsInteractable() && focused) DeactivateInputField();
}

void InputCaret::Populate(UiDrawContext& context) const {
    InputField* f = field.Get();
    if (!f || !f->isFocused()) return;
    Text* t = f->textComponent.Get();
    if (!t) return;
    Rect area = rectTransform()->rect();
    float lineHeight = LineHeight(t->fontSize, t->DrawsBold());
    float y = area.center().y - lineHeight * 0.5f;
    auto draw = [&](float x0, float x1, Rgba c) {
        FramePlacement p = context.Place(Rect{area.x + x0, y, x1 - x0, lineHeight});
        UiRect r;
        r.rect = p.rect;
        r.color = c;
        r.rotation = p.rotation;
        r.cornerRadius = 1.5f * p.scale;
        context.Add(r);
    };
    if (f->HasSelection()) {
        // The anchor can lie right of the caret, hence the min and max below. The highlight is
        // added before the caret so that the caret stays on top.
        float a = f->CharacterX(f->selectionAnchorPosition()), b = f->CharacterX(f->selectionFocusPosition());
        draw(std::min(a, b), std::max(a, b), f->selectionColor);
    }
    float x = f->CharacterX(f->caretPosition());
    // Centred on the gap between characters: x = 50 with width 3 spans 48.5 to 51.5.
    draw(x - f->caretWidth * 0.5f, x + f->caretWidth * 0.5f, f->caretColor);
}

}  // namespace Engine::UI
