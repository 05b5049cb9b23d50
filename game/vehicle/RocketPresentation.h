#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/vehicle/ParticleEffects.h"
#include "game/vehicle/RocketEffects.h"
#include "game/vehicle/VehicleRocket.h"

class AudioManager;

// What a player sees and hears of the rocket car's skills. Beside the
// VehicleRocket on the car's object it listens to the skills' events and
// plays their effects, sounds and camera shakes; the car's physics never
// looks back at them.
class RocketPresentation : public eng::Component {
public:
    RocketEffects effects;
    eng::Handle<AudioManager> audioManager;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void BackFires();

    // The effects, for the parts of the game that look at them.
    const std::vector<ParticleEffects::Effect>& continuousRocketEffects() const { return continuousRocket_; }
    const std::vector<ParticleEffects::Effect>& impulseRocketEffects() const { return impulseRocket_; }
    const std::vector<ParticleEffects::Effect>& contrailEffects() const { return contrails_; }
    ParticleEffects::Effect smashEndEffect() const { return smashEnd_; }

private:
    void ShowJump(VehicleRocket::Jump jump);
    void ShowFlip();
    void ShowSmashStart();
    void ShowSmashLanding();
    void ShowImpulse(VehicleRocket::Impulse impulse);
    void ShowBurn(VehicleRocket::Burn burn);
    void ShowContrails(VehicleRocket::Contrails contrails);
    void CreateRocketEffects();

    eng::Handle<VehicleRocket> rocket_;
    struct Subscriptions {
        int jumped = 0, flip = 0, smashStarted = 0, smashLanded = 0, impulse = 0, burn = 0, contrails = 0;
    } ids_;
    bool lit_ = false;

    ParticleEffects::Effect jump_;
    ParticleEffects::Effect secondJump_;
    ParticleEffects::Effect smashInit_;
    ParticleEffects::Effect smashEnd_;
    std::vector<ParticleEffects::Effect> continuousRocket_;
    std::vector<ParticleEffects::Effect> impulseRocket_;
    std::vector<ParticleEffects::Effect> backFire_;
    std::vector<ParticleEffects::Effect> contrails_;
};
