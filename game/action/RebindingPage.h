#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"
#include "game/vehicle/CarInputMap.h"

namespace eng {
class InputBindingOverrides;
class Text;
}  // namespace eng

// The controls page: every binding of the car's ten actions on the
// keyboard and the pad, as loaded (a composite's parts one by one). Select
// a row and the next key (for a keyboard row) or pad button (for a pad
// row) becomes its control; `cancelKey` (Escape) or the pad's B gives up.
// Keys and pad buttons the game reads itself (Start, Back, B) are never
// taken. A control
// another action already had goes to that action in exchange, and the
// page says so. Every change goes through the input system's binding
// overrides and is saved at once in their file.
class RebindingPage : public eng::Component {
public:
    struct Row {
        std::string label;  // "Drive", "Steer up"
        std::string bindingId;
        bool keyboard = true;
        bool fixed = false;  // a stick: shown, not rebound
    };

    eng::Handle<eng::Text> status;
    // One label per row, in the order of rows(); filled by Refresh.
    std::vector<eng::Handle<eng::Text>> rowTexts;
    eng::Key cancelKey = eng::Key::Escape;

    // The rows show the controls as they answer when the page opens.
    void OnEnable() override { Refresh(); }
    void Update() override;

    const std::vector<Row>& rows() const { return rows_; }
    // "Throttle: N", from the binding as it answers now.
    std::string RowText(std::size_t row) const;
    std::optional<std::size_t> listening() const { return listening_; }
    // What the page says last, in English.
    std::string message() const;

    void Select(std::size_t row);
    void Cancel();
    void Reset(std::size_t row);
    // Resets the row chosen last (the one listening, or just bound).
    void ResetSelected();
    // Every control back to the default: the desktop layout on the keyboard,
    // the asset's own on the pad.
    void ResetAll();
    void ApplyDesktopPreset();
    void ApplyClassicPreset();
    void Refresh();

    RebindingPage();

private:
    void ReadRows();
    std::optional<eng::Key> PressedKey() const;
    std::optional<std::string> PressedPadControl() const;
    void Bind(const std::string& path);
    // The page's line: a pattern and the words it names, translated when
    // shown, so that a change of language rewrites it at once.
    struct Message {
        std::string pattern;
        std::vector<std::string> parts;
    };
    void Say(Message message);
    void Saved(Message done);
    std::string LabelOf(const std::string& bindingId, const std::string& action) const;
    eng::InputBindingOverrides* Overrides() const;

    CarInputMap carInput;
    std::vector<Row> rows_;
    std::optional<std::size_t> listening_;
    std::optional<std::size_t> lastSelected_;
    long listenFrom_ = 0;
    Message message_;
    unsigned catalogRevision_ = 0;
};
