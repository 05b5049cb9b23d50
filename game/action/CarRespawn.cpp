/*
 * Brings the car back after it touches water or leaves the arena's box. Both ways fail the running
 * minigame first and then call BeginRespawn, which picks the nearest point and starts the
 * BeforeCarRespawn coroutine. The coroutine takes control away, waits, covers the screen, moves
 * the car, uncovers the screen and gives control back. The flag corrutinaEnCurso is up for that
 * whole time, so a second respawn can't start and the bounds check pauses.
 */
#include "game/action/CarRespawn.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/action/MinigameManager.h"
#include "game/camera/CameraShakeManager.h"
#include "game/startup/FadeTransition.h"
#include "game/vehicle/VehicleRocket.h"

namespace {

void CollectActive(const eng::Transform& parent, std::vector<eng::Handle<eng::Transform>>& out) {
    for (eng::Transform* child : parent.children()) {
        // Skipping an inactive child skips everything under it. The walk puts a parent before its
        // children, and this order settles ties in GetClosestTeleportPoint.
        if (!child->gameObject().activeInHierarchy()) continue;
        out.emplace_back(child);
        CollectActive(*child, out);
    }
}

}  // namespace

void CarRespawn::Start() {
    teleportPoints.clear();
    if (const eng::GameObject* parent = repawnPointsParent.get()) CollectActive(parent->transform(), teleportPoints);
}

void CarRespawn::EndMinigame() {
    MinigameManager* minigames = minigameManager.get();
    if (BF_ASSERT(minigames, "CarRespawn: no MinigameManager to fail the running minigame"))
        minigames->EndMinigame(false);
}

void CarRespawn::WaterRespawn(eng::Vector3 waterCollisionPosition) {
    // Even a car already on its way back fails the minigame it is in.
    EndMinigame();
    // BeginRespawn is what sets `car`, so the lines below may use it only after it returns true.
    if (!BeginRespawn("fell into the water")) return;
    if (VehicleRocket* rocket = car->GetComponent<VehicleRocket>()) rocket->carIsInWater = true;
    instantiateWaterBigSplash(waterCollisionPosition);
}

void CarRespawn::OutOfBoundsRespawn() {
    EndMinigame();
    BeginRespawn("left the arena");
}

bool CarRespawn::BeginRespawn(const char* why) {
    if (corrutinaEnCurso) return false;
    VehicleRocket* rocket = world().FindFirst<VehicleRocket>();
    if (!rocket) return false;
    // Raised before the coroutine starts, since the coroutine lowers it as its last step.
    corrutinaEnCurso = true;
    car = &rocket->gameObject();
    // The point is chosen from where the car is now, not from where it has drifted to once the
    // wait is over.
    eng::Handle<eng::Transform> target = GetClosestTeleportPoint(rocket->transform().position());
    if (target)
        eng::Log::Info(std::string("The car ") + why + "; back at " + target->gameObject().name());
    else
        eng::Log::Warning(std::string("CarRespawn: the car ") + why + " and there are no respawn points");
    // With no respawn point the coroutine still runs: the car isn't moved, but it gets its control
    // back and the flag is lowered.
    StartCoroutine(BeforeCarRespawn(target, tiempoEnElAgua));
    return true;
}

// Jumps, domes and the rocket can throw the car over the perimeter; a car
// that falls for ever or sits outside would end the game without saying so.
void CarRespawn::FixedUpdate() {
    const eng::Vector3 lo = limiteInferior, hi = limiteSuperior;
    // A box must have extent on all three axes to be watched; one flat axis switches the check
    // off.
    if (corrutinaEnCurso || !(hi.x > lo.x && hi.y > lo.y && hi.z > lo.z)) return;
    const VehicleRocket* rocket = world().FindFirst<VehicleRocket>();
    if (!rocket) return;
    const eng::Vector3 p = rocket->transform().position();
    // The floor is left out here because falling below it needs no grace time and is tested on its
    // own below.
    const bool outside = p.x < lo.x || p.x > hi.x || p.y > hi.y || p.z < lo.z || p.z > hi.z;
    // The time must be unbroken: one step back inside sets it to zero, so a jump that crosses the
    // edge for 1 s and returns costs nothing with the default of 1.5 s.
    outsideFor_ = outside ? outsideFor_ + eng::Time::fixedDeltaTime() : 0.0f;
    if (p.y < lo.y || outsideFor_ >= tiempoFueraDelLimite) {
        outsideFor_ = 0.0f;
        OutOfBoundsRespawn();
    }
}

eng::Transform* CarRespawn::GetClosestTeleportPoint(eng::Vector3 playerPos) const {
    eng::Transform* closest = nullptr;
    float best = 0.0f;
    for (const auto& handle : teleportPoints) {
        eng::Transform* point = handle.get();
        if (!point) continue;
        const float d = eng::Vector3::Distance(point->position(), playerPos);
        // The strict comparison keeps the earlier point on a tie.
        if (!closest || d < best) {
            closest = point;
            best = d;
        }
    }
    return closest;
}

eng::Routine CarRespawn::BeforeCarRespawn(eng::Handle<eng::Transform> target, float tiempoAntesDelRespawn) {
    SetCarControl(false);
    co_await eng::WaitForFixedSeconds{tiempoAntesDelRespawn};
    FadeTransition* fader = FadeTransition::Instance();
    if (fader) fader->FadeIn();
    // Waits out the fade so that the jump to the respawn point happens behind the covered screen.
    // Without a fader there is nothing to wait for.
    co_await eng::WaitForFixedSeconds{fader ? fader->fadeDuration : 0.0f};
    // Target, car and fader are looked up again after the waits, as the scene may have changed
    // meanwhile.
    if (const eng::Transform* point = target.get()) TeleportToClosestPoint(*point);
    if (VehicleRocket* rocket = car ? car->GetComponent<VehicleRocket>() : nullptr) rocket->carIsInWater = false;
    if ((fader = FadeTransition::Instance())) fader->FadeOut();
    co_await eng::WaitForFixedSeconds{0.5f};
    SetCarControl(true);
    // Set only once the skills are enabled again by the line before.
    if (VehicleRocket* rocket = car ? car->GetComponent<VehicleRocket>() : nullptr) rocket->isSmashBeingForced = true;
    corrutinaEnCurso = false;
}

// Only the linear velocity is cleared: a car that tumbled in keeps its
// spin, which the forced smash then straightens.
void CarRespawn::TeleportToClosestPoint(const eng::Transform& target) {
    eng::GameObject* carObject = car.get();
    if (!carObject) return;
    if (auto* body = carObject->GetComponent<eng::Rigidbody>()) body->SetVelocity(eng::Vector3::zero());
    // The offset drops the car in from above: with the default of 3, a point at height 2 puts it
    // at 5.
    carObject->transform().SetPositionAndRotation(target.position() + eng::Vector3::up() * yOffsetRespawn,
                                                  target.rotation());
}

void CarRespawn::instantiateWaterBigSplash(eng::Vector3 waterCollisionPosition) {
    if (sonidoColision)
        if (eng::AudioSource* source = audioSource.get()) {
            source->SetClip(sonidoColision);
            source->Play();
        }
    // Sound, shake and splash don't depend on each other; a missing clip or prefab drops only its
    // own part.
    CameraShakeManager::TriggerShake(CameraShakeManager::ShakeType::Water);
    if (!efectoDeColision) return;
    eng::GameObject& splash = world().Instantiate(efectoDeColision);
    splash.transform().SetPosition(waterCollisionPosition + eng::Vector3::up() * yOffsetSplashInstPosition);
    // Parented after it is placed, keeping its world position, so the container's own offset
    // doesn't shift the splash.
    splash.transform().SetParent(padreDelPrefab.get(), /*worldPositionStays=*/true);
    world().Destroy(splash, tiempoDeVida);
}

void CarRespawn::SetCarControl(bool enabled) {
    eng::GameObject* carObject = car.get();
    if (!carObject) return;
    if (auto* rocket = carObject->GetComponent<VehicleRocket>()) rocket->areSkillsEnabled = enabled;
    if (auto* controller = carObject->GetComponent<eng::VehicleController>())
        controller->vehicleControlEnabled = enabled;
}
