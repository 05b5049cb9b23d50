#pragma once

#include "engine/core/Component.h"

// The garage's timed reward offer as the rewarded-offer dispatch sees it:
// the start-up layer grants the offer without knowing the garage.
class TimedRewardOffer : public eng::Component {
public:
    // The player has taken the offer: grant it and start waiting again.
    virtual void storeRewardedShown() = 0;
};
