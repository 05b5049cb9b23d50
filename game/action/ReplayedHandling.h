#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/state/ReplayFile.h"

// While a replay plays: the rocket and handbrake toggles and the control
// bindings are the run's, as it had them at each step, whatever the
// watcher's settings and rebindings say, so that its recorded keys and
// buttons drive the car as they did. A change the run made on the settings
// page or a rebinding counts from the step it counted from in the run. The
// watcher's own decide again once the arena goes (a replay without the
// bindings keeps the watcher's throughout).
class ReplayedHandling : public eng::Component {
public:
    // As the replay keeps them, in order.
    std::vector<ReplayFile::HandlingChange> changes;
    std::vector<ReplayFile::BindingsChange> bindings;

    void Start() override;
    void OnDestroy() override;

private:
    void ApplyAt(long played);

    int subscription_ = -1;
    const ReplayFile::BindingsChange* applied_ = nullptr;
};
