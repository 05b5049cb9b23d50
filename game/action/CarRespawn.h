#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

class MinigameManager;
namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace eng

// Takes the car out of the water: a running minigame ends unpaid, a splash, a moment in the water without
// control, the screen covered, the car put at the nearest respawn point,
// and a forced smash onto the spot once the screen clears.
//
// It also keeps the car in the arena: the box from `limiteInferior` to
// `limiteSuperior` is where the car belongs. A car below its floor comes
// back at once; one beyond its sides for `tiempoFueraDelLimite` seconds
// comes back too, the same way as from the water, without the splash. A
// box with no extent (both corners equal) watches nothing.
class CarRespawn : public eng::Component {
public:
    eng::Handle<eng::GameObject> repawnPointsParent;
    float yOffsetRespawn = 3.0f;
    float tiempoEnElAgua = 1.0f;
    eng::Vector3 limiteSuperior;
    eng::Vector3 limiteInferior;
    float tiempoFueraDelLimite = 1.5f;
    std::shared_ptr<const eng::AudioClip> sonidoColision;
    eng::Prefab efectoDeColision;
    eng::Handle<eng::AudioSource> audioSource;
    eng::Handle<eng::Transform> padreDelPrefab;
    float tiempoDeVida = 5.0f;
    float yOffsetSplashInstPosition = 0.0f;
    eng::Handle<MinigameManager> minigameManager;

    void Start() override;
    void FixedUpdate() override;
    void WaterRespawn(eng::Vector3 waterCollisionPosition);
    // Brings a car that left the arena back to the nearest respawn point.
    void OutOfBoundsRespawn();
    // The nearest point; on a tie the one earlier in the hierarchy. Null
    // when there are no respawn points.
    eng::Transform* GetClosestTeleportPoint(eng::Vector3 playerPos) const;
    eng::Routine BeforeCarRespawn(eng::Handle<eng::Transform> target, float tiempoAntesDelRespawn);
    void TeleportToClosestPoint(const eng::Transform& target);
    void instantiateWaterBigSplash(eng::Vector3 waterCollisionPosition);

    bool respawnRunning() const { return corrutinaEnCurso; }
    const std::vector<eng::Handle<eng::Transform>>& respawnPoints() const { return teleportPoints; }

private:
    void SetCarControl(bool enabled);
    // Starts the way back for the scene's car; false when one is running
    // or there is no car.
    // Fails the minigame the car is in, if any.
    void EndMinigame();
    bool BeginRespawn(const char* why);

    float outsideFor_ = 0.0f;

    eng::Handle<eng::GameObject> car;
    std::vector<eng::Handle<eng::Transform>> teleportPoints;
    bool corrutinaEnCurso = false;
};
