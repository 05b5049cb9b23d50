#pragma once

// Slow motion on the engine's clock: the time scale and the physics step
// scaled together, so that the simulation keeps its resolution, and both
// put back to exactly 1 and 0.02 s afterwards.
class SlowMotion {
public:
    static constexpr float kNormalFixedStep = 0.02f;

    static void Begin(float timeScale);
    static void End();
};
