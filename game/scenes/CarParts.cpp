#include "game/scenes/CarParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

eng::MaterialPtr CarParts::Paint(const std::string& name, eng::Color color, float metallic, float roughness) {
    auto m = std::make_shared<eng::Material>(name);
    m->SetColor("_Color", color);
    m->SetFloat("_MetallicAmount", metallic);
    m->SetFloat("_Roughness", roughness);
    return m;
}

eng::MaterialPtr CarParts::Lamp(const std::string& name, eng::Color color, eng::Color emission) {
    auto m = Paint(name, color, 0.0f, 0.5f);
    m->SetColor("_EmissionColor", emission);
    m->blend = eng::BlendMode::Transparent;
    return m;
}

eng::GameObject& CarParts::Child(eng::GameObject& parent, const std::string& name, eng::Vector3 localPosition) {
    eng::GameObject& child = parent.world().CreateGameObject(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

eng::MeshRenderer& CarParts::Show(eng::GameObject& parent, const std::string& name, eng::MeshPtr mesh,
                                  eng::MaterialPtr material, eng::Vector3 position, eng::Vector3 euler) {
    eng::GameObject& part = Child(parent, name, position);
    part.transform().SetLocalEulerAngles(euler);
    return part.AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
}
