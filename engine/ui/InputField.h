#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng {

// A one-line text entry. A click, submit or scripted click gives it focus;
// typed text (the text-input entry point) is appended and backspace takes
// off the last character while it has focus; submit, cancel or a click
// elsewhere ends the entry and raises `onEndEdit`. Control characters and
// line breaks are not taken, and `characterLimit` (in characters, 0 for
// none) is never exceeded, also by SetText. It shows its text in
// `textComponent`, `placeholder` while empty, and a blinking caret while
// focused.
class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    Color caretColor = Color::white();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool isFocused() const { return focused_; }

    bool selectOnPress() const override { return true; }
    // A press on the field edits it, also when it is already selected.
    void OnPointerDown(Vector2) override { focused_ = true; }
    void OnSubmit() override;
    bool OnCancel() override;
    void OnSelect() override { focused_ = true; }
    void OnDeselect() override { EndEdit(); }
    void OnTextInput(std::string_view utf8) override;
    void OnBackspace() override;
    void Start() override { Show(); }

    void Populate(UiMeshBuilder& builder, const UiLayout& layout) override;

private:
    void Assign(std::string text, bool notify);
    void EndEdit();
    void Show();

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace eng
