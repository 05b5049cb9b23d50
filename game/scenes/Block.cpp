/*
 * Builds one object whose collider and mesh take the same size, so changing that field keeps both
 * in step.
 */
#include "game/scenes/Block.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

eng::GameObject& Block::Build(eng::World& world) const {
    eng::GameObject& block = world.CreateGameObject(name);
    if (parent) block.transform().SetParent(&parent->transform(), false);
    block.transform().SetLocalPosition(position);
    block.transform().SetLocalEulerAngles(euler);
    block.AddComponent<eng::BoxCollider>(size);
    // The size goes into the mesh, leaving the transform's scale untouched.
    block.AddComponent<eng::MeshRenderer>(eng::MeshBuilder::Box(size), look);
    return block;
}
