#pragma once

#include "engine/core/Handle.h"
#include "game/startup/TimedRewardOffer.h"
#include "game/state/RestoreMoment.h"

class DataController;
namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// The garage's timed hard-currency offer. While it waits it shows the
// countdown and its button is disabled; once the waiting time is over it
// shows the play icon and the button takes it (placement "1" of the
// rewarded offers), which grants the amount on show, draws the next one
// and starts waiting again. The state and the moment are saved on every
// change, so neither a grant nor a restore is lost.
class HardCurrencyRewardedVideo : public TimedRewardOffer {
public:
    float hoursToRestoreHc = 0.25f;
    RestoreMoment::Instant todayRestoreTime{};
    eng::Handle<eng::Text> timerText;
    eng::Handle<eng::Text> hcRewardValueText;
    eng::Handle<eng::Image> PlayIcon;
    eng::Handle<eng::Button> button;
    eng::Handle<DataController> dataController;

    void Start() override;
    // Shows the countdown; makes the offer available and returns true once
    // the moment has come.
    bool HasReachedRestoreTime();
    void storeRewardedShown() override;
    // Draws the next amount (2, 3, 5 or 10 at 60, 25, 10 and 5 per cent).
    void UpdateHcValueRewardByVr();

private:
    // The waiting time between two offers.
    std::chrono::seconds Period() const;
    void ShowAvailable(bool available);
    void ShowValue(int value);
    void StartChecks();
    void Check();

    int checks_ = 0;
};
