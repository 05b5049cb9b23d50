#pragma once

namespace eng {

// The clock of a world. Game time is scaled by `timeScale`; unscaled and
// real time are not. In headless runs "real" time is the sum of the frame
// times the runner feeds in, so that runs are reproducible.
struct Clock {
    double time = 0.0;             // game time at the start of this frame's update
    double fixedTime = 0.0;        // game time of the latest physics step
    double unscaledTime = 0.0;     // real time at the start of this frame
    float deltaTime = 0.0f;        // scaled time of this frame (fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;  // physics step, changeable at run time (slow motion)
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame counts as this long
    int maxStepsPerFrame = 8;              // physics steps beyond this are dropped
    long frameCount = 0;
    bool inFixedStep = false;
};

// Static reads and writes of the current world's clock, for component code.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static long frameCount();
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float step);
};

}  // namespace eng
