/*
 * Shows a card that lists the controls and a one-line driving hint, and remembers in a small JSON
 * file whether each has done its job. Awake reads the two flags before Start uses them to decide
 * what is on screen. Each Update then handles the keys that open, close or rebind, next the device
 * used last, and last the time the throttle was held. FillColumns rebuilds all the text after a
 * change of language or bindings, and WriteHint alone runs when the player changes device. The
 * flags are saved together when the card is first closed and when the player has driven long
 * enough.
 */
#include "game/action/ControlsCard.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/action/ControlNames.h"
#include "game/action/DesktopControlsPreset.h"

namespace {

// True while a button is held, not only in the frame it goes down, as FollowDevice asks what is in
// use now.
bool AnyButton(const eng::Gamepad& pad) {
    for (int b = 0; b < static_cast<int>(eng::Gamepad::Button::Count); ++b)
        if (pad.IsDown(static_cast<eng::Gamepad::Button>(b))) return true;
    return false;
}

// Stops the group's running tween first; otherwise a card closed while still fading in would have
// two tweens pulling its alpha opposite ways. A group that is gone is skipped.
void Fade(const eng::Handle<eng::CanvasGroup>& group, float alpha, float duration) {
    if (eng::CanvasGroup* g = group.get()) {
        eng::Tweens::Kill(*g);
        eng::Tweens::Fade(*g, alpha, duration);
    }
}

void SetLiteral(const eng::Handle<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.get()) t->SetLiteral(text);
}

std::string Tr(const std::string& english) { return eng::MessageCatalog::Tr(english); }

}  // namespace

void ControlsCard::Awake() { ReadFlags(); }

// The card owns its own CarInputMap, so it is switched on and off with this component.
void ControlsCard::OnEnable() { carInput.Enable(); }

void ControlsCard::OnDisable() { carInput.Disable(); }

// A card already seen gets no fade here and keeps the alpha the scene gave it, so it has to start
// out transparent there.
void ControlsCard::Start() {
    FillColumns();
    if (!cardSeen_) ShowCard();
    hintShown_ = !driven_;
    Fade(hint, hintShown_ ? 1.0f : 0.0f, 0.0f);
}

void ControlsCard::Update() {
    // The columns are put together here, so a change of language rebuilds them.
    if (columnsRevision_ != eng::MessageCatalog::Revision()) FillColumns();
    const eng::InputSystem* input = eng::InputSystem::Current();
    // The preset key is tested before AnyPress, which accepts any key and would close the card
    // instead of rebinding. The else-if chain lets one press do one thing: F1 closes an open card
    // through AnyPress and cannot reopen it in the same frame.
    if (cardShown_ && input && input->GetKeyDown(presetKey)) {
        ApplyDesktopPreset();
    } else if (cardShown_ && !shownThisFrame_ && AnyPress()) {
        HideCard();
    } else if (!cardShown_ && input && input->GetKeyDown(toggleKey)) {
        ShowCard();
    }
    // Cleared after the tests, so a card shown by Start or by an outside call before this Update
    // ignores presses for this one pass only.
    shownThisFrame_ = false;
    FollowDevice();
    TrackDriving();
}

void ControlsCard::ShowCard() {
    cardShown_ = true;
    // The press that brought the card up must not put it away again.
    shownThisFrame_ = true;
    Fade(card, 1.0f, fadeTime);
}

// The card counts as seen when it is first put away, not when it appears, so quitting with it
// still up brings it back on the next run. Later closings write nothing.
void ControlsCard::HideCard() {
    cardShown_ = false;
    Fade(card, 0.0f, fadeTime);
    if (cardSeen_) return;
    cardSeen_ = true;
    WriteFlags();
}

// The card's rows: each action with its controls on both devices, then
// the keys the game itself reads.
void ControlsCard::FillColumns() {
    using Device = ControlNames::Device;
    struct Row {
        const char* label;
        eng::InputAction& action;
    };
    const Row rows[] = {{"Drive", carInput.Throttle()},
                        {"Brake, reverse", carInput.Brake()},
                        {"Steer, air pitch and yaw", carInput.PitchAndYaw()},
                        {"Jump (again + direction: flip)", carInput.Jump()},
                        {"Smash down (in the air)", carInput.Smash()},
                        {"Rocket (hold)", carInput.Rocket()},
                        {"Rocket impulse", carInput.RocketImpulse()},
                        {"Roll left", carInput.RollLeft()},
                        {"Roll right", carInput.RollRight()},
                        {"Look around", carInput.Look()}};
    // Stored so that Update does not rebuild the text again until the catalog's revision moves on.
    columnsRevision_ = eng::MessageCatalog::Revision();
    std::string actions, keys, pad;
    for (const Row& row : rows) {
        // Each pass adds exactly one line to all three strings. The columns are separate texts, so
        // an action without a control needs its "-" to keep the rows below it level.
        actions += Tr(row.label) + "\n";
        const std::string k = ControlNames::For(row.action, Device::Keyboard);
        const std::string p = ControlNames::For(row.action, Device::Gamepad);
        keys += (k.empty() ? "-" : ControlNames::Translated(k)) + "\n";
        pad += (p.empty() ? "-" : ControlNames::Translated(p)) + "\n";
    }
    // The handbrake is the named axis "Jump" (Space, and the pad's A beside
    // the jump); the camera and the reset have their pad buttons.
    for (const char* label : {"Handbrake", "Camera", "Back on the wheels", "Pause"}) actions += Tr(label) + "\n";
    // The fixed rows add five lines to each column, after the ten bound ones: 15 in all. A row
    // added here needs its line in all three strings, and the last line has no line break.
    actions += Tr("This card");
    keys += Tr("Space") + "\nC\n" + Tr("Enter") + "\nP\nF1";
    for (const char* path :
         {"<Gamepad>/buttonSouth", "<Gamepad>/rightStickPress", "<Gamepad>/leftStickPress", "<Gamepad>/start"})
        pad += Tr(ControlNames::Of(path)) + "\n";
    pad += "-";
    // The columns are put together from translated lines.
    SetLiteral(actionColumn, actions);
    SetLiteral(keyboardColumn, keys);
    SetLiteral(padColumn, pad);
    if (eng::Text* t = presetOffer.get())
        t->SetFormat("{0}: {1}", ControlNames::Of("<Keyboard>/f2"), Tr(DesktopControlsPreset::kLabel));
    WriteHint();
}

// The hint names the controls of the device the player used last.
void ControlsCard::WriteHint() {
    using Device = ControlNames::Device;
    const Device device = padLast_ ? Device::Gamepad : Device::Keyboard;
    eng::Text* hint = hintText.get();
    if (!BF_ASSERT(hint, "ControlsCard: no hint text")) return;
    // The first control of each is enough for a line.
    const auto first = [](const std::string& names) { return Tr(names.substr(0, names.find(" / "))); };
    // Of "W / Up arrow" only "W" is kept. A name without the separator is kept whole, because find
    // gives npos and substr then runs to the end.
    const std::string drive = first(ControlNames::For(carInput.Throttle(), device));
    const std::string jump = first(ControlNames::For(carInput.Jump(), device));
    if (padLast_)
        hint->SetFormat("Hold {0} to drive   {1} jumps   {2} pauses", drive, jump,
                        Tr(ControlNames::Of("<Gamepad>/start")));
    else
        hint->SetFormat("Hold {0} to drive   {1} jumps   {2} shows the controls", drive, jump,
                        ControlNames::Of("<Keyboard>/f1"));
}

void ControlsCard::FollowDevice() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return;
    // Starts from the last device, so a frame without input changes nothing. The pads are looked
    // at after the keyboard and win when both are in use.
    bool pad = padLast_;
    if (input->state().keyboard.AnyKeyDown()) pad = false;
    // The sticks are compared by squared length: 0.25 means half deflection. A stick resting at
    // 0.3 gives 0.09 and does not switch the hint.
    for (const eng::Gamepad& g : input->state().gamepads)
        if (g.leftTrigger > 0.5f || g.rightTrigger > 0.5f || g.leftStick.sqrMagnitude() > 0.25f ||
            g.rightStick.sqrMagnitude() > 0.25f || AnyButton(g))
            pad = true;
    if (pad == padLast_) return;
    padLast_ = pad;
    WriteHint();
}

// The rebinding reaches this card's own actions (and the car's) when they
// are next enabled, which is why the card's are enabled again here.
void ControlsCard::ApplyDesktopPreset() {
    eng::InputSystem* input = eng::InputSystem::Current();
    const eng::InputActionAsset* asset = carInput.asset();
    if (!input || !asset || !DesktopControlsPreset::Apply(*asset, input->bindingOverrides())) return;
    // With no path there is no file to save to. A failed save is only logged, and the new layout
    // still holds for this run.
    std::string error;
    if (!input->bindingOverrides().path().empty() && !input->bindingOverrides().Save(error))
        eng::Log::Error("Controls not saved: " + error);
    // Comes before FillColumns so that the card is written from the bindings now in force.
    carInput.Disable();
    carInput.Enable();
    FillColumns();
}

// Any key, or any press of a control bound to the car.
bool ControlsCard::AnyPress() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (input)
        for (int k = 1; k < static_cast<int>(eng::Key::Count); ++k)
            if (input->GetKeyDown(static_cast<eng::Key>(k))) return true;
    // Only actions of type Button count on the pad; a moved stick bound to an action of another
    // type leaves the card up.
    for (const eng::InputAction* action : carInput.actions())
        if (action->type() == eng::InputAction::Type::Button && action->triggered()) return true;
    return false;
}

void ControlsCard::TrackDriving() {
    if (!hintShown_) return;
    // Adds up separate presses and is not reset on release: with `drivenAfter` at 1.0, three holds
    // of 0.4 s reach 1.2 and are enough. Clearing hintShown_ below makes this happen once.
    if (carInput.Throttle().IsInProgress()) throttleHeld_ += eng::Time::deltaTime();
    if (throttleHeld_ < drivenAfter) return;
    hintShown_ = false;
    driven_ = true;
    Fade(hint, 0.0f, fadeTime * 2.0f);
    WriteFlags();
}

std::string ControlsCard::FlagPath() const { return eng::Paths::persistentDataPath() + "/" + flagFile; }

void ControlsCard::ReadFlags() {
    std::ifstream in(FlagPath());
    // No file is the normal first run, so both flags stay false without a warning.
    if (!in) return;
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and ends in the same warning as a valid file of another shape.
    const nlohmann::json flags = nlohmann::json::parse(in, nullptr, false);
    if (!flags.is_object()) {
        eng::Log::Warning("ControlsCard: " + FlagPath() + " is unreadable; showing the controls again");
        return;
    }
    // A missing entry or one of another type reads as false; the type test comes first because
    // get<bool> throws on, say, a number.
    auto flag = [&flags](const char* name) {
        const auto it = flags.find(name);
        return it != flags.end() && it->is_boolean() && it->get<bool>();
    };
    cardSeen_ = flag("controlsCardSeen");
    driven_ = flag("hasDriven");
}

void ControlsCard::WriteFlags() const {
    // Both flags go out each time, as the file is replaced whole and the other flag would be lost.
    const nlohmann::json flags{{"controlsCardSeen", cardSeen_}, {"hasDriven", driven_}};
    std::string error;
    if (!eng::AtomicFile::Write(FlagPath(), flags.dump(2) + "\n", error))
        eng::Log::Warning("ControlsCard: cannot remember the controls seen: " + error);
}
