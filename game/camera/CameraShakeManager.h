#pragma once

#include <optional>

#include "engine/core/Handle.h"

class VehicleCameraShake;

// The registry through which any part of the game shakes the follow
// camera by a named kind of event. Each kind has a fixed duration and
// intensity. With no live camera registered a shake is refused with the
// warning "Camera controller not registered!".
class CameraShakeManager {
public:
    enum class ShakeType {
        SmashInit = 0,
        SmashEnd = 1,
        RocketImpulse = 2,
        CollisionMin = 3,
        CollisionMedium = 4,
        CollisionMax = 5,
        JumpFirst = 6,
        JumpSecond = 7,
        Water = 8,
    };
    struct Shake {
        float duration = 0.0f;
        float intensity = 0.0f;
    };

    CameraShakeManager() = delete;

    static void RegisterController(VehicleCameraShake* controller);
    // A kind's intensity, times the player's shake strength.
    static void TriggerShake(ShakeType shakeType);
    // The player's shake strength: 0 keeps the camera still, 1 (the
    // default) shakes it as designed. Held to [0, 1].
    static float strength();
    static void SetStrength(float strength);
    // The shake a kind stands for; none for a value outside the table.
    static std::optional<Shake> Lookup(ShakeType shakeType);

private:
    // A controller destroyed since it registered reads as none.
    static eng::Handle<VehicleCameraShake> _controller;
    static bool _initialized;
    static float _strength;
};
