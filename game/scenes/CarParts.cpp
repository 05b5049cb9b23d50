/*
 * Creates named child objects and gives them a mesh, a material and a place relative to their
 * parent. Show builds on Child and returns the new renderer, so a caller can keep hold of it, as
 * the car's lights do.
 */
#include "game/scenes/CarParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/Paint.h"

eng::MaterialPtr CarParts::Lamp(const std::string& name, eng::Color color, eng::Color emission) {
    // Blending has to be transparent, or a change of the colour's alpha would not show as a fade.
    return Paint{
        .name = name, .color = color, .roughness = 0.5f, .emission = emission, .blend = eng::BlendMode::Transparent}
        .Make();
}

eng::GameObject& CarParts::Child(eng::GameObject& parent, const std::string& name, eng::Vector3 localPosition) {
    eng::GameObject& child = parent.world().CreateGameObject(name);
    child.transform().SetParent(&parent.transform(), false);
    // Set after parenting, so the position is an offset from the parent and not a place in the
    // world.
    child.transform().SetLocalPosition(localPosition);
    return child;
}

eng::MeshRenderer& CarParts::Show(eng::GameObject& parent, const std::string& name, eng::MeshPtr mesh,
                                  eng::MaterialPtr material, eng::Vector3 position, eng::Vector3 euler) {
    eng::GameObject& part = Child(parent, name, position);
    part.transform().SetLocalEulerAngles(euler);
    return part.AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
}
