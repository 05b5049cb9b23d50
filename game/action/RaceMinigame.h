#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/action/RingCourseMinigame.h"

class AudioManager;

// The minigame of a course of rings to drive through before the clock
// runs out. Only one ring stands at a time: passing it bursts it, leaves a
// dissolve where it stood and puts the next in place; the last ring has a
// template of its own and passing it completes the minigame.
//
// Nothing of a play waits on a clock of its own except the delayed removal
// of its rings and dissolves, so a play cut short leaves nothing that could
// act on the next one.
class RaceMinigame : public RingCourseMinigame {
public:
    std::vector<eng::Vector3> checkpointPositionsL0, checkpointPositionsL1, checkpointPositionsL2,
        checkpointPositionsL3, checkpointPositionsL4, checkpointPositionsL5, checkpointPositionsL6;
    eng::Handle<AudioManager> audioManager;
    // Raised once a race has begun (its course in place), and as each ring
    // is passed, with the count so far: the ghost of the best run races
    // along.
    eng::Event<> started;
    eng::Event<int> ringPassed;

    void StartMinigame() override;

    // The course of a layout (0 to 6).
    std::vector<eng::Vector3>& CourseOfLayout(int layout);

protected:
    void OnRingPassed(int passed) override { ringPassed.Invoke(passed); }
    // A chime for each ring, a fanfare for the finish.
    void OnRingsPlaced(bool finished) override;
};
