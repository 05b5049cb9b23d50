#pragma once

namespace eng {

// The clock of a world. Game time is scaled by `timeScale`; unscaled and
// real time are not. In headless runs "real" time is the sum of the frame
// times the runner feeds in, so that runs are reproducible. Physics steps
// fall at fixed points of real time whatever the frame rate, so the game
// time of every step, and all that happens in it, is the same at 10 fps
// as at 100.
struct Clock {
    double time = 0.0;       // game time at the start of this frame's update
    double fixedTime = 0.0;  // game time of the latest physics step
    // Real time of the latest physics step: each step stands for its game
    // seconds over the time scale, so that slow motion, which scales the
    // step with the time scale, keeps 0.02 real seconds per step.
    double fixedUnscaledTime = 0.0;
    long fixedStepCount = 0;
    double unscaledTime = 0.0;  // real time at the start of this frame
    float deltaTime = 0.0f;     // scaled time of this frame (fixed step inside FixedUpdate)
    float unscaledDeltaTime = 0.0f;
    // How fast the whole world runs against the frames' real time: a
    // replay watched at 4x runs four times the physics steps per real
    // second, the same steps in the same order; 0 holds everything still.
    // Real time, unscaled time and the steps all follow it; only
    // wallDeltaTime keeps the frame's own length, for what the watcher
    // moves (a free camera).
    float playbackRate = 1.0f;
    float wallDeltaTime = 0.0f;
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
