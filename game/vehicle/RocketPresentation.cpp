/*
 * Turns the events of the VehicleRocket on the same object into particles, sounds and camera
 * shakes. Awake finds the rocket, OnEnable subscribes one Show method to each event, and OnDisable
 * takes the subscriptions back by the ids kept in ids_. Start builds the flames, bursts,
 * back-fires and contrails once, and the Show methods then only play or stop them. Jump and smash
 * effects are instead made anew each time they are shown.
 */
#include "game/vehicle/RocketPresentation.h"

#include <algorithm>
#include <span>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraShakeManager.h"

using Shake = CameraShakeManager::ShakeType;
using Jump = VehicleRocket::Jump;
using Impulse = VehicleRocket::Impulse;
using Burn = VehicleRocket::Burn;
using Contrails = VehicleRocket::Contrails;

namespace {
// Play and Stop must name the same sound, or the burn would go on sounding after the flame is out.
constexpr const char* kBurnSound = "Rocket Continuous";
constexpr std::size_t kSpeedContrails = 2;
}  // namespace

void RocketPresentation::Awake() {
    rocket_ = gameObject().GetComponent<VehicleRocket>();
    BF_ASSERT(rocket_, "RocketPresentation: the car " + gameObject().name() + " has no VehicleRocket");
}

void RocketPresentation::OnEnable() {
    VehicleRocket* r = rocket_.get();
    // A car without a rocket has been reported by Awake; here it simply stays silent and still.
    if (!r) return;
    // The callbacks capture this, so each subscription must be undone in OnDisable; an event added
    // here needs its id and its Unsubscribe there too.
    ids_.jumped = r->OnJumped.Subscribe([this](Jump j) { ShowJump(j); });
    ids_.flip = r->OnFlipStarted.Subscribe([this] { ShowFlip(); });
    ids_.smashStarted = r->OnSmashStarted.Subscribe([this] { ShowSmashStart(); });
    ids_.smashLanded = r->OnSmashLanded.Subscribe([this] { ShowSmashLanding(); });
    ids_.impulse = r->OnImpulse.Subscribe([this](Impulse i) { ShowImpulse(i); });
    ids_.burn = r->OnBurnChanged.Subscribe([this](Burn b) { ShowBurn(b); });
    ids_.contrails = r->OnContrailsChanged.Subscribe([this](Contrails c) { ShowContrails(c); });
}

void RocketPresentation::OnDisable() {
    VehicleRocket* r = rocket_.get();
    if (!r) return;
    r->OnJumped.Unsubscribe(ids_.jumped);
    r->OnFlipStarted.Unsubscribe(ids_.flip);
    r->OnSmashStarted.Unsubscribe(ids_.smashStarted);
    r->OnSmashLanded.Unsubscribe(ids_.smashLanded);
    r->OnImpulse.Unsubscribe(ids_.impulse);
    r->OnBurnChanged.Unsubscribe(ids_.burn);
    r->OnContrailsChanged.Unsubscribe(ids_.contrails);
}

void RocketPresentation::Start() {
    // A missing sound list only costs a warning; the particle effects are still created.
    if (!audioManager) eng::Log::Warning("RocketPresentation: no sound list set; the car plays no sounds");
    CreateRocketEffects();
}

void RocketPresentation::ShowJump(Jump jump) {
    const bool first = jump == Jump::First;
    // Each jump has its own handle, so the second jump does not destroy the first one's effect
    // while it may still be playing. Both use the same template and anchor and differ only in
    // scale.
    ParticleEffects::Replace(world(), first ? jump_ : secondJump_, effects.jump, effects.jumpAnchor.get(),
                             first ? effects.jumpScale : effects.secondJumpScale);
    AudioManager::Play(audioManager, first ? "Jump First" : "Jump Second");
    CameraShakeManager::TriggerShake(first ? Shake::JumpFirst : Shake::JumpSecond);
}

void RocketPresentation::ShowFlip() { AudioManager::Play(audioManager, "Flip"); }

void RocketPresentation::ShowSmashStart() {
    AudioManager::Play(audioManager, "Smash Init");
    // The start and the landing share an anchor but not a handle, so the landing effect leaves
    // this one to finish.
    ParticleEffects::Replace(world(), smashInit_, effects.smashInit, effects.smashAnchor.get(), effects.smashScale);
}

void RocketPresentation::ShowSmashLanding() {
    AudioManager::Play(audioManager, "Smash End");
    CameraShakeManager::TriggerShake(Shake::SmashEnd);
    // smashEnd_ is replaced at each landing, so an effect fetched earlier through smashEndEffect()
    // refers to a destroyed object by then.
    ParticleEffects::Replace(world(), smashEnd_, effects.smashEnd, effects.smashAnchor.get(), effects.smashScale);
}

// Only an impulse that pushes the car shakes the camera.
void RocketPresentation::ShowImpulse(Impulse impulse) {
    // The burst and the sound answer every impulse event, whatever its value; just the shake
    // depends on it.
    ParticleEffects::PlayAll(impulseRocket_);
    if (impulse == Impulse::Fired) CameraShakeManager::TriggerShake(Shake::RocketImpulse);
    AudioManager::Play(audioManager, "Rocket Impulse");
}

// The flames and their sound follow the burn in and out; running dry and
// letting go of the button are the same going out.
void RocketPresentation::ShowBurn(Burn burn) {
    const bool burning = burn == Burn::Burning;
    // Only a change between burning and not burning gets through. Going from one unlit state to
    // another would otherwise stop the flames and the sound again, and a repeated Burning would
    // restart them.
    if (burning == lit_) return;
    lit_ = burning;
    if (burning) {
        ParticleEffects::PlayAll(continuousRocket_);
        AudioManager::Play(audioManager, kBurnSound);
    } else {
        ParticleEffects::StopAll(continuousRocket_);
        AudioManager::Stop(audioManager, kBurnSound);
    }
}

void RocketPresentation::ShowContrails(Contrails contrails) {
    switch (contrails) {
        case Contrails::Off: ParticleEffects::StopAll(contrails_); break;
        case Contrails::Speed:
            // Speed plays the contrails of the first two anchors, so the order of contrailAnchors
            // matters. The min keeps first() within the list: with one contrail it plays that one,
            // with none it plays nothing.
            ParticleEffects::PlayAll(std::span(contrails_).first(std::min(kSpeedContrails, contrails_.size())));
            break;
        case Contrails::All: ParticleEffects::PlayAll(contrails_); break;
    }
}

void RocketPresentation::CreateRocketEffects() {
    continuousRocket_.clear();
    impulseRocket_.clear();
    backFire_.clear();
    // Every anchor adds one entry to each of the three lists, even when its handle is empty, so
    // index i means the same nozzle in all of them and in rocketAnchors.
    for (const auto& point : effects.rocketAnchors) {
        continuousRocket_.push_back(
            ParticleEffects::Create(world(), effects.continuousRocket, point.get(), effects.rocketScale));
        impulseRocket_.push_back(
            ParticleEffects::Create(world(), effects.impulseRocket, point.get(), effects.rocketScale));
        backFire_.push_back(ParticleEffects::Create(world(), effects.backFire, point.get(), effects.rocketScale));
    }
    contrails_.clear();
    // Contrails have no scale setting of their own; 1 keeps the template's particle sizes.
    for (const auto& point : effects.contrailAnchors)
        contrails_.push_back(ParticleEffects::Create(world(), effects.contrail, point.get(), 1.0f));
}

// None of the events subscribed above leads here; the caller chooses the moment, and before Start
// the list is empty and nothing plays.
void RocketPresentation::BackFires() { ParticleEffects::PlayAll(backFire_); }
