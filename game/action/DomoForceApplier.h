#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
class MeshRenderer;
}  // namespace eng

// Throws the car back from the arena's domes: an impulse along the contact
// normal, a moment of slow motion with the explosion heard at the slowed
// pitch, and a flash at the point of impact that fades away. The car calls
// the first one of the scene when it hits a "Domo" collider.
class DomoForceApplier : public eng::Component {
public:
    float forceMagnitude = 500.0f;
    std::shared_ptr<const eng::AudioClip> explosionSound;  // optional
    float slowMotionDuration = 2.0f;                       // real seconds
    float slowMotionScale = 0.2f;                          // also the explosion's pitch
    eng::Prefab collisionEffectPrefab;
    float fadeInTime = 0.05f;
    float fadeOutTime = 2.0f;
    eng::Handle<eng::AudioSource> audioSource;

    void Awake() override;
    void OnDisable() override;

    void ApplyForce(eng::GameObject* targetObject, eng::Vector3 domeCollisionPosition, eng::Vector3 normal);
    eng::Routine SlowMotionEffect();
    eng::Routine FadeEffect(eng::Handle<eng::GameObject> effect);

private:
    void FadeTo(eng::MeshRenderer& renderer, float alpha, float duration);

    int slowMotions_ = 0;  // slow motions under way
};
