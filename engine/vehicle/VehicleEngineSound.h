#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {

class VehicleController;

// The motor of a VehicleController on the same object, heard as a looping
// clip on an AudioSource of its own. Each frame its pitch follows the car's
// speed as a share of its top speed, raised a little by the throttle, and
// its volume follows the larger of speed and throttle; with no wheel on the
// ground the motor sounds quieter and revs up a little (nothing loads it).
// Both glide toward their targets over `smoothTime`, so gear-less changes
// do not click. A car standing still without throttle, or with its control
// switched off, falls silent and its source stops; the source also stops
// whenever this component or its object is disabled.
class VehicleEngineSound : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float idlePitch = 0.6f;       // at a standstill
    float topSpeedPitch = 1.9f;   // at the controller's top speed
    float throttlePitch = 0.15f;  // added at full throttle
    float idleVolume = 0.12f;     // barely moving
    float fullVolume = 0.45f;     // at top speed or full throttle
    float airborneVolume = 0.5f;  // factor with no wheel grounded
    float airbornePitch = 0.12f;  // added with no wheel grounded and throttle held
    float silentSpeed = 0.3f;     // m/s below which a car without throttle falls silent
    float smoothTime = 0.12f;     // seconds to cover most of a change

    // Pitch and volume the motor is heading for, from the controller's
    // state; the source reaches them over `smoothTime`.
    struct Targets {
        float pitch = 1.0f;
        float volume = 0.0f;
    };
    Targets TargetsFor(const VehicleController& car) const;

    AudioSource* source() const { return source_.get(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    Handle<AudioSource> source_;
    Handle<VehicleController> car_;
};

}  // namespace eng
