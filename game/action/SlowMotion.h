#pragma once

// The game clock's two changes of pace: slow motion (the time scale and
// the physics step scaled together, so that the simulation keeps its
// resolution, and both put back to exactly 1 and 0.02 s afterwards) and
// the pause (time scale 0, the game's sound held). They stack: a slow
// motion that begins or ends during the pause only changes the scale the
// resume gives back, so the pause holds until the player resumes.
class SlowMotion {
public:
    static constexpr float kNormalFixedStep = 0.02f;

    static void Begin(float timeScale);
    static void End();

    static void Pause();
    static void Resume();
    static bool paused() { return paused_; }
    // The scale the game runs at when not paused.
    static float runningScale() { return scale_; }

private:
    static void Apply();

    static inline float scale_ = 1.0f;
    static inline bool paused_ = false;
};
