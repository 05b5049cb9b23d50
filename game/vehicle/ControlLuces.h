#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

class CarInputMap;
namespace eng {
class MeshRenderer;
class Rigidbody;
}  // namespace eng

// The car's brake and reverse lights: each light's material fades to its
// lit or idle level by the brake input and the car's direction of travel.
// The brake lights give way to the reverse lights while the car backs up.
class ControlLuces : public eng::Component {
public:
    ControlLuces();
    ~ControlLuces() override;

    std::vector<eng::Handle<eng::MeshRenderer>> luzFrenoRendererArray;
    std::vector<eng::Handle<eng::MeshRenderer>> luzMarchaAtrasRendererArray;
    float tiempoApagado = 0.2f;
    // Forward speed (m/s along the car's z) below which braking reverses.
    float velocidadThresholdMarchaAtras = -0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    float brakeIdleLevel() const { return LuzFrenoIdle; }

private:
    struct Light {
        eng::Handle<eng::MeshRenderer> renderer;
        bool lit = false;
        eng::TweenHandle fade;
    };
    void UpdateBrakeLights(bool braking);
    void UpdateReverseLights(bool braking);
    void FadeLight(Light& light, float level);
    float ForwardSpeed() const;

    std::vector<Light> luzFreno;
    std::vector<Light> luzMarchaAtras;
    float LuzFrenoIdle = 0.3f;
    float LuzMarchaAtrasIdle = 0.0f;
    eng::Handle<eng::Rigidbody> rb;
    std::unique_ptr<CarInputMap> carInput;
};
