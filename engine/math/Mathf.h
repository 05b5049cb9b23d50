/*
 * Stateless float helpers for clamping, interpolation, stepping and comparison, called without a
 * Mathf object.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

// Scalar helpers shared by the engine and the game.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    // Needs lo <= hi, since std::clamp is undefined for reversed limits.
    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of a division by zero. Reversed ends work: a = 20, b = 10, v = 15
    // gives 0.5.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float cur, float target, float maxDelta) {
        return std::fabs(target - cur) <= maxDelta ? target : cur + (target > cur ? maxDelta : -maxDelta);
    }
    // Shortest signed difference between two angles in degrees, in -180..180.
    static float DeltaAngle(float from, float to) {
        // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10
        // gives -340, then 20.
        float d = std::fmod(to - from, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        return d;
    }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-8f);
    }
};

}  // namespace eng
