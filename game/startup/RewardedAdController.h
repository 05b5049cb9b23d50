#pragma once

#include <string>

#include "engine/core/Component.h"

// Grants the rewarded offers that the player takes with a button, named by
// a placement text:
//   "1"  the garage's timed hard-currency offer: the scene's offer grants
//        the amount on show, draws the next and starts waiting again, and
//        the offer counts as a rewarded video viewed;
//   "2"  the coin multiplier of the running farming series: the scene's
//        farming manager multiplies and banks it;
//   any other text grants nothing.
// This platform shows no advertisements: the reward is granted within the
// call, with nothing watched and nothing waited for.
class RewardedAdController : public eng::Component {
public:
    void ShowAd(const std::string& adPlacement);
};
