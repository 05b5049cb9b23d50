#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/state/ReplayFile.h"

// While a replay plays: the rocket and handbrake toggles are the run's, as
// it had them at each step, whatever the watcher's settings say, so that
// its recorded buttons drive the car as they did. A change the run made
// on the settings page counts from the step it counted from in the run.
// The watcher's settings decide again once the arena goes.
class ReplayedHandling : public eng::Component {
public:
    std::vector<ReplayFile::HandlingChange> changes;  // as the replay keeps them, in order

    void Start() override;
    void OnDestroy() override;

private:
    void ApplyAt(long played);

    int subscription_ = -1;
};
