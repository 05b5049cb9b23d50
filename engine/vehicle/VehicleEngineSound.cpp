/*
 * Turns a car's speed, throttle and ground contact into the pitch and volume of a looping sound.
 * Awake creates the source silent, and each Update asks TargetsFor where the sound should be
 * heading, then moves the source part of the way. The source itself holds the smoothed values
 * between frames, so nothing else should write its pitch or volume.
 */
#include "engine/vehicle/VehicleEngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/vehicle/VehicleController.h"

namespace eng {
namespace {
// Below this the motor counts as silent and its voice is released.
constexpr float kAudible = 0.005f;
}  // namespace

void VehicleEngineSound::Awake() {
    car_ = gameObject().GetComponent<VehicleController>();
    AudioSource& source = gameObject().AddComponent<AudioSource>();
    source.SetLoop(true);
    source.SetVolume(0.0f);
    source.SetPitch(idlePitch);
    source_ = &source;
}

VehicleEngineSound::Targets VehicleEngineSound::TargetsFor(const VehicleController& car) const {
    const float speed = std::fabs(car.speed());
    const float throttle = car.vehicleControlEnabled ? std::fabs(car.throttleInput()) : 0.0f;
    const bool airborne = car.groundedWheelCount() == 0;
    const float share = Mathf::Clamp01(speed / std::max(1.0f, car.maxSpeedForward));
    Targets t;
    // With the default settings, half of top speed and full throttle give 1.25 + 0.15 = 1.40, or
    // 1.52 in the air.
    t.pitch = Mathf::Lerp(idlePitch, topSpeedPitch, share) + throttlePitch * throttle +
              (airborne ? airbornePitch * throttle : 0.0f);
    // The pitch is already set and the volume stays 0, so a motor falling silent still glides in
    // pitch.
    if (!car.vehicleControlEnabled || (throttle == 0.0f && speed < silentSpeed)) return t;
    t.volume =
        Mathf::Lerp(idleVolume, fullVolume, std::max(share, throttle * 0.6f)) * (airborne ? airborneVolume : 1.0f);
    return t;
}

void VehicleEngineSound::Update() {
    AudioSource* source = source_.get();
    const VehicleController* car = car_.get();
    if (!source || !car || !clip) return;
    if (source->clip() != clip) source->SetClip(clip);
    const Targets target = TargetsFor(*car);
    const float dt = Time::deltaTime();
    // Covers about 95% of the gap in `smoothTime`, since exp(-3) is about 0.05, whatever the frame
    // rate.
    const float k = smoothTime > 0.0f ? 1.0f - std::exp(-3.0f * dt / smoothTime) : 1.0f;
    const float volume = source->volume() + (target.volume - source->volume()) * k;
    source->SetPitch(source->pitch() + (target.pitch - source->pitch()) * k);
    // The glide only approaches zero, so the last bit is cut off to let the source stop.
    source->SetVolume(volume < kAudible && target.volume == 0.0f ? 0.0f : volume);
    const bool audible = source->volume() > 0.0f;
    if (audible && !source->isPlaying()) source->Play();
    if (!audible && source->isPlaying()) source->Stop();
}

void VehicleEngineSound::OnDisable() {
    if (AudioSource* source = source_.get()) source->Stop();
}

}  // namespace eng
