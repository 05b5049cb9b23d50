#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"
#include "game/vehicle/CarInputMap.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

// The controls on screen. On the first start of the action phase a card
// lists every action with its keyboard and pad controls, named from the
// bindings as loaded, and offers the desktop layout on `presetKey` (F2),
// which rebinds at once and keeps the card up to show it; any other key
// or bound pad press puts it away, and
// `toggleKey` (F1) brings it back at any time. Until the player has driven
// (held the throttle for `drivenAfter` seconds) a one-line hint on the HUD
// says how to drive, with the controls of the device used last. What has been seen is remembered across runs in
// `flagFile` in the data folder; a file that cannot be read counts as
// nothing seen, one that cannot be written is logged.
class ControlsCard : public eng::Component {
public:
    eng::Handle<eng::CanvasGroup> card;
    eng::Handle<eng::Text> actionColumn;
    eng::Handle<eng::Text> keyboardColumn;
    eng::Handle<eng::Text> padColumn;
    eng::Handle<eng::CanvasGroup> hint;
    eng::Handle<eng::Text> hintText;
    eng::Handle<eng::Text> presetOffer;
    eng::Key toggleKey = eng::Key::F1;
    eng::Key presetKey = eng::Key::F2;
    float drivenAfter = 1.0f;
    float fadeTime = 0.25f;
    std::string flagFile = "first-run.json";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void ShowCard();
    void HideCard();
    bool cardShown() const { return cardShown_; }
    bool hintShown() const { return hintShown_; }

private:
    unsigned columnsRevision_ = 0;
    void FillColumns();
    void WriteHint();
    void FollowDevice();
    void ApplyDesktopPreset();
    bool AnyPress();
    void TrackDriving();
    void ReadFlags();
    void WriteFlags() const;
    std::string FlagPath() const;

    CarInputMap carInput;
    bool cardSeen_ = false;
    bool driven_ = false;
    bool cardShown_ = false;
    bool hintShown_ = false;
    bool shownThisFrame_ = false;
    bool padLast_ = false;
    float throttleHeld_ = 0.0f;
};
