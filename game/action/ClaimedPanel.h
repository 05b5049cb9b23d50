#pragma once

namespace eng {
class CanvasGroup;
class World;
}  // namespace eng

// Shows or hides a panel that takes the pad and keyboard navigation while
// it is shown (an overlay over a scene where the pad otherwise drives).
class ClaimedPanel {
public:
    static void Show(eng::World& world, eng::CanvasGroup* group, bool shown);
};
