/*
 * Throws an object back when it hits the dome, with a spell of slow motion, a sound and a flash at
 * the point of contact. ApplyForce does the push at once and starts two independent routines, one
 * for the slow motion and one for the flash. Both wait across frames, so they hold handles or
 * check again before touching an object.
 */
#include "game/action/DomoForceApplier.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/action/SlowMotion.h"

namespace {
// The flash lingers this long after its fade-out began, whatever the fade's
// length, so a short fade leaves it invisible for a while.
constexpr float kEffectLingerTime = 4.0f;
}  // namespace

void DomoForceApplier::Awake() {
    auto& source = gameObject().AddComponent<eng::AudioSource>();
    source.SetClip(explosionSound);
    audioSource = &source;
}

void DomoForceApplier::ApplyForce(eng::GameObject* targetObject, eng::Vector3 domeCollisionPosition,
                                  eng::Vector3 normal) {
    // Both checks come before any effect, so a target that cannot be thrown causes no slow motion,
    // sound or flash.
    if (!targetObject) {
        eng::Log::Error("Faltan referencias para el objeto objetivo o la dirección de la fuerza.");
        return;
    }
    auto* body = targetObject->GetComponent<eng::Rigidbody>();
    if (!body) {
        eng::Log::Error("El objeto objetivo no tiene un Rigidbody.");
        return;
    }
    eng::Log::Info("Dome hit: " + targetObject->name() + " thrown back");
    StartCoroutine(SlowMotionEffect());
    // The normal is used as given, so it should have length 1; a length of 2 would double the
    // push.
    body->AddForce(normal * forceMagnitude, eng::ForceMode::Impulse);
    if (explosionSound)
        if (eng::AudioSource* source = audioSource.get()) source->Play();
    if (!collisionEffectPrefab) return;
    eng::GameObject& effect = world().Instantiate(collisionEffectPrefab);
    // LookRotation points the effect's z axis along the normal, and the 90 degrees about x first
    // bring its y axis onto z. The effect's up side therefore faces away from the surface.
    effect.transform().SetPositionAndRotation(
        domeCollisionPosition, eng::Quaternion::LookRotation(normal) * eng::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    StartCoroutine(FadeEffect(&effect));
}

eng::Routine DomoForceApplier::SlowMotionEffect() {
    SlowMotion::Begin(slowMotionScale);
    ++slowMotions_;
    // The pitch follows the time scale so that the sound drags along with the picture; it goes
    // back to 1 at the end.
    if (eng::AudioSource* source = audioSource.get()) source->SetPitch(slowMotionScale);
    co_await eng::WaitForFixedSecondsRealtime{slowMotionDuration};
    --slowMotions_;
    SlowMotion::End();
    if (eng::AudioSource* source = audioSource.get()) source->SetPitch(1.0f);
}

// A slow motion cut short (the scene unloads mid-throw) must not carry over
// into the next scene.
void DomoForceApplier::OnDisable() {
    if (slowMotions_ == 0) return;
    slowMotions_ = 0;
    SlowMotion::End();
}

eng::Routine DomoForceApplier::FadeEffect(eng::Handle<eng::GameObject> effect) {
    auto* renderer = effect ? effect->GetComponent<eng::MeshRenderer>() : nullptr;
    if (!renderer) {
        if (effect) world().Destroy(*effect);
        co_return;
    }
    // The renderer may be destroyed during the fade-in, so it is held by handle and tested before
    // the second fade.
    eng::Handle<eng::MeshRenderer> flash = renderer;
    // Starts from transparent, as the fade runs from the current alpha.
    renderer->material().SetColor(renderer->material().color().WithAlpha(0.0f));
    FadeTo(*renderer, 1.0f, fadeInTime);
    co_await eng::WaitForSeconds{fadeInTime};
    if (!flash) co_return;
    FadeTo(*flash, 0.0f, fadeOutTime);
    // Counted from the start of the fade-out, so one longer than 4 s would be cut off.
    co_await eng::WaitForSeconds{kEffectLingerTime};
    if (effect) world().Destroy(*effect);
}

// The tween is bound to the renderer so that it ends with the effect.
void DomoForceApplier::FadeTo(eng::MeshRenderer& renderer, float alpha, float duration) {
    // Both lambdas keep a reference to this material, so it must outlive the tween.
    eng::Material& material = renderer.material();
    eng::Tweens::To<float>([&material] { return material.color().a; },
                           [&material](float a) { material.SetColor(material.color().WithAlpha(a)); }, alpha, duration)
        .SetTarget(&renderer);
}
