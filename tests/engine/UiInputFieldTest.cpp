/*
 * Feeds typed text, backspaces, clicks, submit and cancel to an input field and checks its text
 * and the events it raises. The fixture wires the field to a text that shows the entry and to a
 * placeholder, and records both events in vectors. Typing goes through the UI system, so it
 * reaches the field only after a click or submit has focused it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

using namespace eng;

namespace {

// The members are initialised in the order declared, and field must stay first because the other
// two are created as its children. The handlers capture this, so the fixture must stay where it
// was built.
struct FieldFixture : UiFixture {
    InputField& field;
    Text& shown;
    GameObject& placeholder;
    std::vector<std::string> changes, ends;

    FieldFixture()
        : field(Box("Name", nullptr, {0, 200}, {500, 80}).AddComponent<InputField>()),
          shown(Box("Shown", &field.gameObject()).AddComponent<Text>()),
          placeholder(Box("Placeholder", &field.gameObject())) {
        field.gameObject().AddComponent<Image>();
        placeholder.AddComponent<Text>().SetText("Escribe tu nombre");
        field.textComponent = &shown;
        field.placeholder = placeholder.GetComponent<Text>();
        field.onValueChanged.Subscribe([this](const std::string& s) { changes.push_back(s); });
        field.onEndEdit.Subscribe([this](const std::string& s) { ends.push_back(s); });
    }
};

}  // namespace

TEST(UiInputField, TakesTypedTextOnlyWhileFocusedAndWithinItsLimit) {
    FieldFixture f;
    f.field.SetCharacterLimit(6);
    f.ui.TextInput("ignored");
    EXPECT_EQ(f.field.text(), "") << "not focused yet";

    f.Click(UiFixture::Centre(f.field.gameObject()));
    ASSERT_TRUE(f.field.isFocused());
    f.ui.TextInput("Pe\x01\n");  // control characters and line breaks are dropped
    f.ui.TextInput("ñón");
    f.ui.TextInput("xyz");  // only one more fits
    // The limit counts characters, not bytes: "Peñón" is five, so only the x of "xyz" fits,
    // although the result takes eight bytes in UTF-8.
    EXPECT_EQ(f.field.text(), "Peñónx");
    EXPECT_EQ(f.shown.text(), "Peñónx");
    EXPECT_FALSE(f.placeholder.activeSelf());
    f.ui.TextInput("more");
    f.ui.Backspace();
    f.ui.Backspace();
    EXPECT_EQ(f.field.text(), "Peñó") << "backspace takes whole characters";
    // Text typed without focus or past the limit raises no change; each backspace raises one.
    EXPECT_EQ(f.changes, (std::vector<std::string>{"Pe", "Peñón", "Peñónx", "Peñón", "Peñó"}));

    f.field.SetText("abcdefghij");
    EXPECT_EQ(f.field.text(), "abcdef") << "the limit holds for code too";
    f.field.SetText("");
    EXPECT_TRUE(f.placeholder.activeSelf());
}

TEST(UiInputField, EntryEndsOnSubmitCancelOrAClickElsewhere) {
    FieldFixture f;
    int clicks = 0;
    f.AddButton("Elsewhere", clicks, nullptr, {0, -200});

    f.ui.ClickByName("Name");
    f.ui.TextInput("a");
    f.ui.Submit();
    EXPECT_FALSE(f.field.isFocused());
    f.ui.TextInput("b");
    EXPECT_EQ(f.field.text(), "a");
    f.ui.Submit();
    EXPECT_TRUE(f.field.isFocused()) << "submit on the selected field edits again";
    f.ui.TextInput("b");
    // Cancel ends the entry but keeps what was typed: the next one continues from "ab".
    f.ui.Cancel();
    EXPECT_FALSE(f.field.isFocused());
    f.Click(UiFixture::Centre(f.field.gameObject()));
    f.ui.TextInput("c");
    // One click does both: it ends the entry and presses the button.
    f.Click(UiFixture::Centre(*f.world.Find("Elsewhere")));
    EXPECT_FALSE(f.field.isFocused());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.ends, (std::vector<std::string>{"a", "ab", "abc"}));
}
