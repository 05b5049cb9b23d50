#include "game/action/RebindingPage.h"

#include <algorithm>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/MessageCatalog.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Text.h"
#include "game/action/BackPress.h"
#include "game/action/ControlNames.h"
#include "game/action/DesktopControlsPreset.h"
#include "game/vehicle/ReservedKeys.h"

namespace {

// Pad buttons the game reads itself: Start pauses, Back takes the
// multiplier offer, B goes back (it cancels the capture).
constexpr eng::Gamepad::Button kKeptButtons[] = {eng::Gamepad::Button::Start, eng::Gamepad::Button::Select,
                                                 eng::Gamepad::Button::East};

// How far a trigger has to be pulled, on its 0 to 1 travel, to count as a press.
constexpr float kTriggerPressed = 0.5f;

bool Kept(eng::Gamepad::Button button) {
    return std::find(std::begin(kKeptButtons), std::end(kKeptButtons), button) != std::end(kKeptButtons);
}

// Searching backwards from position 0 can match at the very start only, which makes this a prefix
// test.
bool IsKeyboard(const std::string& path) { return path.rfind("<Keyboard>/", 0) == 0; }

// A stick answers with a direction, which no button press can stand for.
bool IsStick(const std::string& path) { return path.size() > 5 && path.compare(path.size() - 5, 5, "Stick") == 0; }

// What a player calls each action, as the controls card does.
std::string Title(const std::string& action) {
    static const std::pair<const char*, const char*> kTitles[] = {{"PitchAndYaw", "Steer"},
                                                                  {"Throttle", "Drive"},
                                                                  {"Brake", "Brake, reverse"},
                                                                  {"Rocket", "Rocket"},
                                                                  {"RocketImpulse", "Rocket impulse"},
                                                                  {"Jump", "Jump"},
                                                                  {"Smash", "Smash"},
                                                                  {"RollRight", "Roll right"},
                                                                  {"RollLeft", "Roll left"},
                                                                  {"Look", "Look around"}};
    for (const auto& [name, title] : kTitles)
        if (action == name) return title;
    return action;
}

}  // namespace

RebindingPage::RebindingPage() { ReadRows(); }

// A row per binding of the car's actions that names a control; the head
// of a composite names none, its parts each get a row.
void RebindingPage::ReadRows() {
    for (eng::InputAction* action : carInput.actions())
        for (const eng::InputBinding& b : action->bindings()) {
            // An empty path has no control to show or replace.
            if (b.isComposite || b.path.empty()) continue;
            const std::string title = Title(action->name());
            // A part adds its own name to the title: the part "up" of PitchAndYaw reads "Steer
            // up", while a plain Throttle binding is just "Drive".
            const std::string label = b.isPartOfComposite ? title + " " + b.name : title;
            // The kind of device is fixed from the path as loaded, so a keyboard row goes on
            // listening for keys whatever it is bound to later.
            rows_.push_back({label, b.id, IsKeyboard(b.path), IsStick(b.path)});
        }
}

// Null when there is no current input system; callers check for it before making a change.
eng::InputBindingOverrides* RebindingPage::Overrides() const {
    eng::InputSystem* input = eng::InputSystem::Current();
    return input ? &input->bindingOverrides() : nullptr;
}

std::string RebindingPage::RowText(std::size_t row) const {
    if (row >= rows_.size()) return {};
    const Row& r = rows_[row];
    const eng::InputBindingOverrides* overrides = Overrides();
    const eng::InputActionAsset* asset = const_cast<CarInputMap&>(carInput).asset();
    const eng::Culture& culture = eng::Culture::Current();
    const std::string label = eng::MessageCatalog::Tr(r.label);
    if (listening_ == row)
        return culture.Format(eng::MessageCatalog::Tr(r.keyboard ? "{0}: press a key..." : "{0}: press a button..."),
                              label);
    if (!overrides || !asset) return label + ": ";
    std::string names = ControlNames::Of(overrides->EffectivePath(*asset, r.bindingId));
    for (const std::string& added : overrides->AddedPaths(r.bindingId)) names += " / " + ControlNames::Of(added);
    names = ControlNames::Translated(names);
    return label + ": " + names;
}

// The press that chose the row (pad A, Enter, a click) is not its new
// control: it reads as let go until it is, and pressing it again on the
// row that listens (A submits the focused row) leaves the capture be.
void RebindingPage::Select(std::size_t row) {
    if (row >= rows_.size() || rows_[row].fixed || listening_ == row) return;
    listening_ = row;
    lastSelected_ = row;
    eng::InputSystem* input = eng::InputSystem::Current();
    listenFrom_ = input ? input->frameCount() + 1 : 0;
    if (input) input->IgnoreHeldControls();
    Say({rows_[row].keyboard ? "Press a key; Escape or B cancels" : "Press a pad button; B or Escape cancels", {}});
}

void RebindingPage::Cancel() {
    listening_.reset();
    Say({"Unchanged", {}});
}

// The capture takes the key it acts on, so that Escape cancels the
// capture without also going back, and a new key does nothing else.
void RebindingPage::Update() {
    // A change of language rewrites the rows, which are put together here.
    if (catalogRevision_ != eng::MessageCatalog::Revision()) Refresh();
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!listening_ || !input || input->frameCount() < listenFrom_) return;
    if (BackPress::Take(cancelKey)) {
        Cancel();
        return;
    }
    if (!rows_[*listening_].keyboard) {
        if (const std::optional<std::string> path = PressedPadControl()) Bind(*path);
    } else if (const std::optional<eng::Key> key = PressedKey()) {
        input->UseKeyDown(*key);
        Bind("<Keyboard>/" + std::string(eng::Keyboard::NameOf(*key)));
    }
}

std::optional<eng::Key> RebindingPage::PressedKey() const {
    const eng::InputSystem* input = eng::InputSystem::Current();
    for (int k = 1; k < static_cast<int>(eng::Key::Count); ++k) {
        const auto key = static_cast<eng::Key>(k);
        const auto kept = ReservedKeys::Keys();
        if (key == cancelKey || std::find(kept.begin(), kept.end(), key) != kept.end()) continue;
        if (input->GetKeyDown(key)) return key;
    }
    return std::nullopt;
}

std::optional<std::string> RebindingPage::PressedPadControl() const {
    const eng::InputSystem* input = eng::InputSystem::Current();
    const auto& now = input->state().gamepads;
    const auto& before = input->previousState().gamepads;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const eng::Gamepad* was = i < before.size() ? &before[i] : nullptr;
        for (int b = 0; b < static_cast<int>(eng::Gamepad::Button::Count); ++b) {
            const auto button = static_cast<eng::Gamepad::Button>(b);
            if (Kept(button)) continue;
            if (now[i].IsDown(button) && !(was && was->IsDown(button)))
                return "<Gamepad>/" + std::string(eng::Gamepad::NameOf(button));
        }
        if (now[i].leftTrigger >= kTriggerPressed && !(was && was->leftTrigger >= kTriggerPressed))
            return std::string("<Gamepad>/leftTrigger");
        if (now[i].rightTrigger >= kTriggerPressed && !(was && was->rightTrigger >= kTriggerPressed))
            return std::string("<Gamepad>/rightTrigger");
    }
    return std::nullopt;
}

void RebindingPage::Bind(const std::string& path) {
    const Row& row = rows_[*listening_];
    listening_.reset();
    eng::InputBindingOverrides* overrides = Overrides();
    const eng::InputActionAsset* asset = carInput.asset();
    std::optional<eng::InputBindingOverrides::Conflict> swapped;
    if (!overrides || !asset || !overrides->Rebind(*asset, row.bindingId, path, &swapped)) {
        Say({"Cannot bind {0}", {ControlNames::Of(path)}});
        return;
    }
    if (swapped)
        Saved({"{0} now on {1}; {2} takes {3}",
               {row.label, ControlNames::Of(path), LabelOf(swapped->id, swapped->action),
                ControlNames::Of(overrides->EffectivePath(*asset, swapped->id))}});
    else
        Saved({"{0} now on {1}", {row.label, ControlNames::Of(path)}});
}

void RebindingPage::Reset(std::size_t row) {
    eng::InputBindingOverrides* overrides = Overrides();
    if (row >= rows_.size() || !overrides) return;
    listening_.reset();
    overrides->Reset(rows_[row].bindingId);
    Saved({"{0} back to its own control", {rows_[row].label}});
}

void RebindingPage::ResetSelected() {
    // The last choice outlives its capture, so this works after a binding or a cancel; before a
    // first Select it does nothing.
    if (lastSelected_) Reset(*lastSelected_);
}

void RebindingPage::ResetAll() {
    eng::InputBindingOverrides* overrides = Overrides();
    const eng::InputActionAsset* asset = carInput.asset();
    if (!overrides || !asset) return;
    listening_.reset();
    overrides->ResetAll();
    DesktopControlsPreset::Apply(*asset, *overrides);
    Saved({"Every control back to the default", {}});
}

void RebindingPage::ApplyDesktopPreset() {
    eng::InputBindingOverrides* overrides = Overrides();
    const eng::InputActionAsset* asset = carInput.asset();
    if (!overrides || !asset) return;
    listening_.reset();
    if (DesktopControlsPreset::Apply(*asset, *overrides)) Saved({"Controls: {0}", {DesktopControlsPreset::kLabel}});
}

// Saved even though it rebinds nothing: the file says the player chose it.
void RebindingPage::ApplyClassicPreset() {
    eng::InputBindingOverrides* overrides = Overrides();
    const eng::InputActionAsset* asset = carInput.asset();
    if (!overrides || !asset) return;
    listening_.reset();
    DesktopControlsPreset::ApplyClassic(*asset, *overrides);
    Saved({"Controls: {0}", {DesktopControlsPreset::kClassicLabel}});
}

// A file that cannot be written leaves the change for this run only.
void RebindingPage::Saved(Message done) {
    std::string error;
    const eng::InputBindingOverrides* overrides = Overrides();
    if (overrides && !overrides->path().empty() && !overrides->Save(error)) {
        eng::Log::Error("Controls not saved: " + error);
        done.pattern += " (not saved)";
    }
    Say(std::move(done));
}

void RebindingPage::Say(Message message) {
    message_ = std::move(message);
    Refresh();
}

std::string RebindingPage::message() const {
    std::vector<eng::Culture::Arg> parts(message_.parts.begin(), message_.parts.end());
    return eng::Culture::Invariant().FormatArgs(message_.pattern, parts);
}

// The row of the binding a swap moved, by the words the page shows it with.
std::string RebindingPage::LabelOf(const std::string& bindingId, const std::string& action) const {
    for (const Row& row : rows_)
        if (row.bindingId == bindingId) return row.label;
    return action;
}

void RebindingPage::Refresh() {
    catalogRevision_ = eng::MessageCatalog::Revision();
    for (std::size_t i = 0; i < rowTexts.size() && i < rows_.size(); ++i)
        if (eng::Text* t = rowTexts[i].get()) t->SetLiteral(RowText(i));
    // Until something is said the label keeps the page's own first line.
    if (eng::Text* t = status.get(); t && !message_.pattern.empty())
        t->SetFormatParts(message_.pattern, message_.parts);
}
