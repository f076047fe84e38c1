// A one-line text field: press to focus, type through text input events, edit with Backspace,
// Delete, the arrows (Shift extends the selection), Home, End and Ctrl+A; Return ends the edit,
// Escape ends it restoring the text it began with. Content types filter what may be typed.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace Engine::UI {

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

class InputField : public Selectable,
                   public IKeyboardHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<Text> textComponent;   // shows the text; its parent (with a RectMask) is the visible area
    Ref<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    Rgba caretColor{0.2f, 0.2f, 0.3f, 1};
    Rgba selectionColor{0.45f, 0.65f, 1.0f, 0.35f};
    float caretWidth = 3.0f;
    bool selectAllOnFocus = true;
    // While focused, an Image target shows its outline in this colour (none: unchanged).
    std::optional<Rgba> focusedBorderColor;

    UiEvent<const std::string&> onValueChanged;  // every change of the text
    UiEvent<const std::string&> onEndEdit;       // focus lost, Return or Escape
    UiEvent<const std::string&> onSubmit;        // Return only, before onEndEdit

    const std::string& text() const { return utf8; }
    // Sets the text as typed would be: filtered by the content type and cut at the limit.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Positions in characters (code points), 0 before the first.
    int caretPosition() const { return caret; }
    void SetCaretPosition(int position);
    int selectionAnchorPosition() const { return anchor; }
    int selectionFocusPosition() const { return caret; }
    bool HasSelection() const { return anchor != caret; }
    void SelectAll();
    int CharacterCount() const { return static_cast<int>(chars.size()); }

    // Whether the character may go in at `position` of `current` for the content type.
    static bool IsValidChar(ContentType type, const std::u32string& current, int position, char32_t c);
    // A decimal comma becomes a point in a DecimalNumber field; everything else stays as typed.
    static char32_t Normalized(ContentType type, char32_t c);

    // Horizontal position of the caret before character i, in the text's local units from its left edge.
    float CharacterX(int index) const;
    float scrollOffset() const { return scroll; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override { dragSelecting = false; }
    void OnKey(const KeyEvent& key) override;
    void OnTextInput(std::string_view utf8Text) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    bool SelectsOnPress() const override { return true; }
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Replace(std::u32string value, bool notify);
    void DeleteSelection();
    void Insert(char32_t c);
    void MoveCaret(int position, bool extend);
    int IndexAt(glm::vec2 screenPoint) const;
    void Refresh();  // the text component, placeholder and scroll follow the text and caret
    void EndEdit(bool submitted);

    std::u32string chars;
    std::string utf8;
    std::string originalText;
    int caret = 0;
    int anchor = 0;
    float scroll = 0;
    bool focused = false;
    bool dragSelecting = false;
    bool focusedAtPress = false;
    std::optional<Rgba> restingBorderColor;
};

}  // namespace Engine::UI
