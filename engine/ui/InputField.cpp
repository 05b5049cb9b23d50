/*
 * Holds the text of a one-line field and its editing focus. Typing, backspace, the setters and a
 * changed limit all go through Assign, which cleans the text, stores it, updates the labels and
 * then notifies. Focus ends in EndEdit, whether by submit, cancel or deselection. Populate adds
 * the caret on top of what Selectable draws.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

constexpr float kBlinkPeriod = 1.0f;  // seconds of real time, caret on for the first half
constexpr float kCaretWidth = 2.0f;

// Rejects the control ranges below 0x20, 0x7F and 0x80 to 0x9F.
bool Printable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

// Keeps the printable characters, at most `limit` of them (0: all).
std::string Clean(std::string_view utf8, int limit) {
    std::string out;
    int count = 0;
    for (char32_t c : Utf8::Decode(utf8)) {
        if (!Printable(c)) continue;
        // Only kept characters count: with a limit of 3, "a", a line break and "bcd" give "abc".
        if (limit > 0 && count >= limit) break;
        Utf8::Append(out, c);
        ++count;
    }
    return out;
}

}  // namespace

void InputField::Assign(std::string text, bool notify) {
    std::string next = Clean(text, characterLimit_);
    // Compared after cleaning, so typing past the limit or entering only control characters raises
    // no event.
    if (next == text_) return;
    text_ = std::move(next);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) { Assign(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Assign(text_, true);
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->SetText(text_);
    if (Text* p = placeholder.get()) p->gameObject().SetActive(text_.empty());
}

void InputField::OnSubmit() {
    EventSystem* ev = events();
    if (!ev) return;
    if (focused_) {
        // A submit toggles: it ends a running edit, or resumes one on a field that stayed selected
        // after its last edit ended.
        EndEdit();
    } else if (ev->selected() == this) {
        focused_ = true;
    } else {
        ev->SetSelected(this);
    }
}

bool InputField::OnCancel() {
    if (!focused_) return false;
    EndEdit();
    return true;
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the event, so a listener that causes a deselection does not raise onEndEdit a
    // second time.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_) return;
    Assign(text_ + std::string(utf8), true);
}

void InputField::OnBackspace() {
    if (!focused_ || text_.empty()) return;
    Assign(text_.substr(0, Utf8::DropLast(text_)), true);
}

void InputField::Populate(UiMeshBuilder& builder, const UiLayout& layout) {
    Selectable::Populate(builder, layout);  // the focus frame
    Text* t = textComponent.get();
    if (!focused_ || !IsInteractable() || !t || !t->isActiveAndEnabled()) return;
    if (std::fmod(static_cast<float>(Time::realtimeSinceStartup()), kBlinkPeriod) >= kBlinkPeriod * 0.5f) return;
    UiLayout textLayout = RectTransform::LayoutOf(t->gameObject());
    TextLayout::Result laid = t->Layout(textLayout.rect);
    Affine2D own = builder.transform();
    builder.SetTransform(textLayout.toScreen);
    // Descent is negative, so the caret starts below the baseline: ascent 24 and descent -6 make
    // it 30 units tall. It is placed in the text's own space, hence the transform swapped in above
    // and restored below.
    builder.AddRect({laid.endX + 1.0f, laid.endBaseline + laid.descent, kCaretWidth, laid.ascent - laid.descent},
                    caretColor);
    builder.SetTransform(own);
}

}  // namespace eng
