#pragma once

#include "engine/core/Component.h"

// The arena's coin multiplier offer as the rewarded-offer dispatch sees it:
// the start-up layer grants the offer without knowing the coin farming.
class CoinMultiplierOffer : public eng::Component {
public:
    // The player has taken the offer: multiply the running series and bank it.
    virtual void MultiplyCoins() = 0;
};
