/*
 * Fades the brake and reverse lights between idle and lit. Start builds the two light lists from
 * the public renderer arrays, and Update polls the brake once a frame and passes it to both
 * groups. Each light's `lit` flag remembers its current target, so a fade starts on a change and
 * not every frame. The brake lights also read the reverse lights' flag to know when to give way.
 */
#include "game/vehicle/ControlLuces.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/vehicle/CarInputMap.h"
#include "game/vehicle/CarSceneSettings.h"

// Defined here, where CarInputMap is complete, because the unique_ptr member cannot destroy a type
// that is merely declared.
ControlLuces::ControlLuces() = default;
ControlLuces::~ControlLuces() = default;

void ControlLuces::Awake() {
    LuzMarchaAtrasIdle = 0.0f;
    // The scene decides: the garage shows its cars with the brake lights fully on.
    const CarSceneSettings* scene = CarSceneSettings::Find(world());
    LuzFrenoIdle = scene ? scene->brakeLightIdle : CarSceneSettings::kDrivenBrakeLightIdle;
    carInput = std::make_unique<CarInputMap>();
}

void ControlLuces::OnEnable() {
    if (carInput) carInput->Enable();
}

void ControlLuces::OnDisable() {
    if (carInput) carInput->Disable();
}

// Every light starts marked lit, so the first frame fades each to its
// idle level.
void ControlLuces::Start() {
    rb = gameObject().GetComponentInParent<eng::Rigidbody>();
    BF_ASSERT(rb, "ControlLuces: " + gameObject().name() + " is on no car body");
    // Keeps a repeated Start from listing the lights twice.
    luzFreno.clear();
    luzMarchaAtras.clear();
    for (const auto& r : luzFrenoRendererArray) luzFreno.push_back({r, true, {}});
    for (const auto& r : luzMarchaAtrasRendererArray) luzMarchaAtras.push_back({r, true, {}});
}

void ControlLuces::Update() {
    const bool braking = carInput && carInput->Brake().IsPressed();
    // Runs before the reverse lights, so it sees their flags from the previous frame; the brake
    // lights give way one frame after the reverse lights come on.
    UpdateBrakeLights(braking);
    UpdateReverseLights(braking);
}

void ControlLuces::UpdateBrakeLights(bool braking) {
    // The first light speaks for all, since they start alike and meet the same conditions each
    // frame.
    const bool reversing = !luzMarchaAtras.empty() && luzMarchaAtras.front().lit;
    for (Light& light : luzFreno) {
        if (braking && !light.lit && !reversing) {
            light.lit = true;
            FadeLight(light, 1.0f);
        } else if ((reversing || !braking) && light.lit) {
            light.lit = false;
            FadeLight(light, LuzFrenoIdle);
        }
    }
}

void ControlLuces::UpdateReverseLights(bool braking) {
    for (Light& light : luzMarchaAtras) {
        // Speed matters just for switching on. Once lit, the lights stay on until the brake is
        // released, even if the car rises above the threshold again.
        if (braking && !light.lit && ForwardSpeed() < velocidadThresholdMarchaAtras) {
            light.lit = true;
            FadeLight(light, 0.8f);
        } else if (!braking && light.lit) {
            light.lit = false;
            FadeLight(light, LuzMarchaAtrasIdle);
        }
    }
}

void ControlLuces::FadeLight(Light& light, float level) {
    // Two running fades would both write the same alpha.
    light.fade.Kill();
    eng::MeshRenderer* renderer = light.renderer.get();
    if (!BF_ASSERT(renderer, "ControlLuces: a light of " + gameObject().name() + " has no renderer")) return;
    // The renderer's own material, so each light fades alone.
    eng::Material* material = &renderer->material();
    light.fade =
        eng::Tweens::To<float>([material] { return material->color().a; },
                               [material](float a) { material->SetColor("_Color", material->color().WithAlpha(a)); },
                               level, tiempoApagado)
            .SetTarget(renderer);
}

float ControlLuces::ForwardSpeed() const {
    // Without a body the speed is 0, which is not below the default threshold of -0.5.
    const eng::Rigidbody* body = rb.get();
    if (!body) return 0.0f;
    // Measured along this object's own axes, so it must face the way the car does; backing up at 3
    // m/s gives -3.
    return transform().InverseTransformDirection(body->velocity()).z;
}
