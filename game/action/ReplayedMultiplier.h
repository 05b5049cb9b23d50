#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SoftCurrencyFarmingManager;

// While a replay plays: takes the coin series' multiplier offer where its
// run took it, through the farming manager's own call (so the sound, the
// banking and the HUD follow as they did). The run took it in a frame,
// after the steps its input then held; the replay takes it as the next
// step begins, before anything of that step runs, so the coins it banks
// are the run's at every frame rate and speed. One taken after the run's
// last step is taken once the replay's input has ended.
class ReplayedMultiplier : public eng::Component {
public:
    std::vector<long> steps;  // as the replay keeps them, in order
    eng::Handle<SoftCurrencyFarmingManager> farming;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void TakeUpTo(long played);

    std::size_t next_ = 0;
    int subscription_ = -1;
    bool started_ = false;
};
