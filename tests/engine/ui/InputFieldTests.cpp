// The input field through the real input path: focusing by a press, typing through text events,
// editing keys, content-type filtering, the character limit and the end-of-edit events.
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/TouchKeyboard.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Checks which characters, keys and clicks an input field accepts and which events it raises for
// them. The table test calls the static character filter directly, without a world or a field. The
// remaining tests share a fixture with an integer field that starts as "8", whose listeners append
// the reported texts to changes, ends and submits. Typing and clicks are fed as platform events
// and take effect when the world steps, so a test compares texts and lists after that.
struct CharCase {
    ContentType type;
    std::u32string current;
    int position;
    char32_t c;
    bool valid;
};

TEST(InputFieldValidation, ContentTypesFilterCharacters) {
    using C = ContentType;
    // Each row gives the text already there, the index the character would go in at, and the
    // verdict. A minus passes only at index 0 of a number that has none, and a digit may not go
    // before an existing minus, so '5' at 0 of "-12" is refused.
    const CharCase cases[] = {
        {C::IntegerNumber, U"12", 2, U'3', true},   {C::IntegerNumber, U"12", 2, U'a', false},
        {C::IntegerNumber, U"12", 0, U'-', true},   {C::IntegerNumber, U"12", 1, U'-', false},
        {C::IntegerNumber, U"-12", 0, U'-', false}, {C::IntegerNumber, U"-12", 0, U'5', false},
        {C::IntegerNumber, U"12", 1, U'.', false},  {C::DecimalNumber, U"12", 1, U'.', true},
        {C::DecimalNumber, U"1.2", 3, U'.', false}, {C::DecimalNumber, U"", 0, U'e', false},
        {C::DecimalNumber, U"", 0, U'-', true},     {C::Standard, U"ab", 1, U'Z', true},
        {C::Standard, U"ab", 1, U'\n', false},      {C::Standard, U"", 0, U'\u00e9', true},
    };
    for (const CharCase& c : cases)
        EXPECT_EQ(InputField::IsValidChar(c.type, c.current, c.position, c.c), c.valid)
            << "type " << static_cast<int>(c.type) << " char " << static_cast<unsigned>(c.c) << " at "
            << c.position;
}

class InputFieldTest : public Testing::UiFixture {
protected:
    Canvas* canvas = PlainCanvas();
    // Declared after canvas because members initialise in that order and Make parents the field to
    // it.
    InputField* field = Make(ContentType::IntegerNumber, "8", {270, 600});
    std::vector<std::string> changes, ends, submits;

    // The pivot goes to the middle before the final position is set, so `centre` is the field's
    // middle. A field at {270, 600} covers x 20 to 520 and y 535 to 665, which leaves room for a
    // second one at y 300 and a free corner at {10, 10}.
    InputField* Make(ContentType type, const std::string& text, glm::vec2 centre) {
        InputField* f = UiBuilder::InputField(canvas->transform(), "Number", type, text);
        f->rectTransform()->Place({0, 0}, {500, 130}, centre);
        f->rectTransform()->SetPivot({0.5f, 0.5f});
        f->rectTransform()->SetAnchoredPosition(centre);
        return f;
    }
    void Record(InputField* f) {
        f->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        f->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        f->onSubmit.AddListener([this](const std::string& t) { submits.push_back(t); });
    }
    void SetUp() override {
        Record(field);
        world.Step();
    }
};

// The press selects the old "8", so the first digit replaces it and changes starts with "1", not
// "81". One text event is taken character by character, with one change for each accepted digit.
TEST_F(InputFieldTest, APressFocusesAndTypingReplacesTheSelectedTextKeepingOnlyDigits) {
    Click(CentreOf(field));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), field->gameObject());
    EXPECT_TRUE(TouchKeyboard::isOpen);
    Type("12a3");
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "123"})) << "the rejected letter changes nothing";
    EXPECT_EQ(field->caretPosition(), 3);

    PressKey(Engine::Key::Return);
    EXPECT_EQ(submits, (std::vector<std::string>{"123"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"123"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(TouchKeyboard::isOpen);
}

TEST_F(InputFieldTest, EditingKeysMoveTheCaretAndSelection) {
    field->contentType = ContentType::Standard;
    Click(CentreOf(field));
    Type("hello");
    PressKey(Engine::Key::Backspace);
    EXPECT_EQ(field->text(), "hell");
    PressKey(Engine::Key::Left);
    PressKey(Engine::Key::Left);
    // Two steps left from the end of "hell" put the caret at 2, so Delete takes the 'l' after it
    // and the caret stays.
    PressKey(Engine::Key::Delete);
    EXPECT_EQ(field->text(), "hel");
    EXPECT_EQ(field->caretPosition(), 2);
    PressKey(Engine::Key::Home);
    // Shift extends the selection from index 0 over "he", which the typed J then replaces, leaving
    // "Jl".
    PressKey(Engine::Key::Right, {.shift = true});
    PressKey(Engine::Key::Right, {.shift = true});
    EXPECT_TRUE(field->HasSelection());
    Type("J");
    EXPECT_EQ(field->text(), "Jl");
    PressKey(Engine::Key::A, {.ctrl = true});
    PressKey(Engine::Key::Backspace);
    EXPECT_EQ(field->text(), "");
    PressKey(Engine::Key::Backspace);  // nothing left to delete: no change, no event
    EXPECT_EQ(changes, (std::vector<std::string>{"h", "he", "hel", "hell", "hello", "hell", "hel", "Jl", ""}))
        << "typing over a selection is one change";
}

TEST_F(InputFieldTest, KeysAndTextOfOneFrameCountEachInTheOrderTheyCame) {
    field->contentType = ContentType::Standard;
    Click(CentreOf(field));
    Type("hello");
    // Three quick BackSpaces within one frame.
    for (int i = 0; i < 3; ++i) {
        // Fed directly because PressKey steps the world after each key, and these presses must
        // share one frame.
        Input::Feed(KeyEvent{Key::Backspace, true});
        Input::Feed(KeyEvent{Key::Backspace, false});
    }
    world.Step();
    EXPECT_EQ(field->text(), "he");
    // Typed, taken back and typed again within one frame.
    Input::Feed(TextInputEvent{"x"});
    // Order decides the result: x, BackSpace, y on "he" gives "hey", while all text first would
    // give "hex" and the key first "hxy".
    Input::Feed(KeyEvent{Key::Backspace, true});
    Input::Feed(KeyEvent{Key::Backspace, false});
    Input::Feed(TextInputEvent{"y"});
    world.Step();
    EXPECT_EQ(field->text(), "hey");
    // Text typed with Return in one frame lands before the edit ends.
    Input::Feed(TextInputEvent{"!"});
    Input::Feed(KeyEvent{Key::Return, true});
    world.Step();
    EXPECT_EQ(ends, (std::vector<std::string>{"hey!"}));
}

TEST_F(InputFieldTest, EscapeRestoresTheTextTheEditBeganWith) {
    Click(CentreOf(field));
    Type("42");
    // Escape ends the edit without a submit, and the end event carries the restored text, not
    // "42".
    PressKey(Engine::Key::Escape);
    EXPECT_EQ(field->text(), "8");
    EXPECT_EQ(ends, (std::vector<std::string>{"8"}));
    EXPECT_TRUE(submits.empty());
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    Click(CentreOf(field));
    Type("5");
    Click({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"5"}));
}

TEST_F(InputFieldTest, PressingAnotherFieldMovesTheFocus) {
    InputField* other = Make(ContentType::Standard, "", {270, 300});
    world.Step();
    Click(CentreOf(field));
    Click(CentreOf(other));
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    Type("x");
    EXPECT_EQ(other->text(), "x");
    EXPECT_EQ(field->text(), "8");
}

TEST_F(InputFieldTest, APressInAFocusedFieldPutsTheCaretWhereItLands) {
    field->contentType = ContentType::Standard;
    Click(CentreOf(field));
    Type("hello");
    RectTransform* textRt = field->textComponent->rectTransform();
    auto corners = textRt->GetWorldCorners();
    // CharacterX(2) is the offset of the gap after "he" from the text's left edge, and can be
    // added to the corner unscaled because the canvas has no scaling. The extra pixel is too
    // little to reach the next gap.
    glm::vec2 betweenEAndL{corners[0].x + field->CharacterX(2) + 1, CentreOf(textRt).y};
    Click(betweenEAndL);
    EXPECT_EQ(field->caretPosition(), 2);
    EXPECT_FALSE(field->HasSelection());
}

TEST_F(InputFieldTest, TheCharacterLimitCutsTypingAndSetText) {
    field->contentType = ContentType::Standard;
    field->characterLimit = 3;
    Click(CentreOf(field));
    // The selected "8" is replaced first, so it uses up none of the three places.
    Type("abcdef");
    EXPECT_EQ(field->text(), "abc");
    field->SetText("12345");
    EXPECT_EQ(field->text(), "123");
}

TEST_F(InputFieldTest, SetTextFiltersByContentTypeAndNotifiesOnlyOnChange) {
    field->SetText("4x2");
    EXPECT_EQ(field->text(), "42");
    field->SetText("42");
    EXPECT_EQ(changes, (std::vector<std::string>{"42"}));
    field->SetTextWithoutNotify("7");
    EXPECT_EQ(changes.size(), 1u);
}

// The starting "8" hides the placeholder, and SetText shows it at once, with no frame in between.
TEST_F(InputFieldTest, APlaceholderShowsOnlyWhileEmpty) {
    EXPECT_FALSE(field->placeholder->enabled());
    field->SetText("");
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(InputFieldTest, ANotInteractableFieldTakesNoFocus) {
    field->SetInteractable(false);
    Click(CentreOf(field));
    Type("1");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "8");
}

}  // namespace
