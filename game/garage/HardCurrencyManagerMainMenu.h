#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"
#include "game/state/RestoreMoment.h"

class DataController;
namespace eng {
class Image;
class Text;
}  // namespace eng

// The garage's view of the action phase's hard-currency allowance: the
// pickups collected over the allowance (or, once all are collected, the
// farming bonus they earned), the countdown to the restore, and the restore
// itself, which only the garage performs: a new allowance is drawn, the
// counter and the bonus are reset and the next moment is set and saved.
class HardCurrencyManagerMainMenu : public eng::Component {
public:
    int hoursToRestoreHc = 4;
    RestoreMoment::Instant todayRestoreTime{};
    int scFarmingBonusMin = 2;
    int scFarmingBonusMax = 4;  // exclusive
    eng::Handle<eng::Text> timerText;
    eng::Handle<eng::Text> hcScText;
    eng::Handle<eng::Image> hcScImage;
    // 0: the bonus factor's icon; 1: the pickup counter's.
    std::array<eng::Sprite, 2> hcScSprites{};
    int softCurrencyFarmingBonusTemp = 1;
    int hardCurrencyCollectedActionPhaseCurrentTemp = 0;
    int hardCurrencyInActionPhaseMaxTemp = 0;
    eng::Handle<DataController> dataController;

    void Start() override;
    // Shows the countdown; restores and returns true once the moment has come.
    bool HasReachedRestoreTime();

private:
    void ShowCounter(int collected, int max);
    void ShowBonus(int bonus);
    void Check() { HasReachedRestoreTime(); }
};
