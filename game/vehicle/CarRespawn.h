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
class CarRespawn : public eng::Component {
public:
    eng::Handle<eng::GameObject> repawnPointsParent;
    float yOffsetRespawn = 3.0f;
    float tiempoEnElAgua = 1.0f;
    eng::Vector3 limiteSuperior;
    eng::Vector3 limiteInferior;
    std::shared_ptr<const eng::AudioClip> sonidoColision;
    eng::Prefab efectoDeColision;
    eng::Handle<eng::AudioSource> audioSource;
    eng::Handle<eng::Transform> padreDelPrefab;
    float tiempoDeVida = 5.0f;
    float yOffsetSplashInstPosition = 0.0f;
    eng::Handle<MinigameManager> minigameManager;

    void Start() override;
    void WaterRespawn(eng::Vector3 waterCollisionPosition);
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

    eng::Handle<eng::GameObject> car;
    std::vector<eng::Handle<eng::Transform>> teleportPoints;
    bool corrutinaEnCurso = false;
};
