#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// The torque the player steers an airborne car with, about the car's own
// axes (x pitch, y yaw, z roll). The stick works one axis at a time: the
// larger of its x and y wins and a tie yaws (or rolls, with the brake
// held), never pitches. Each rate limit only stops adding torque about its
// axis; it never brakes a rotation already under way.
class AirControlRule {
public:
    struct Settings {
        float pitchDPS = 30.0f;
        float rollDPS = 30.0f;
        float yawDPS = 30.0f;
        float maxPitchVelocity = 0.0f;
        float maxRollVelocity = 0.0f;
        float maxYawVelocity = 0.0f;
        // Tilt steering: the curve maps the clamped sideways tilt to roll
        // input; null while tilt steering is off.
        const eng::AnimationCurve* tiltCurve = nullptr;
        float tiltScaler = 0.0f;
    };
    struct Input {
        eng::Vector2 stick;
        bool brakeHeld = false;
        bool rollRightHeld = false;
        bool rollLeftHeld = false;
        float sidewaysAcceleration = 0.0f;  // the device's acceleration x
    };

    // `localAngularVelocity` in radians per second about the car's axes.
    static eng::Vector3 Torque(const Settings& settings, const Input& input, eng::Vector3 localAngularVelocity);
};
