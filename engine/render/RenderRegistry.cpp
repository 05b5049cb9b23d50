/*
 * Keeps the lists of what a world shows up to date as components come and go, with two ways of
 * storing them. Renderers and particle systems carry their own index in registrySlot_, so removal
 * takes the same time however long the list is, while the other lists are searched and keep their
 * order. Either way, adding a listed item again or removing an unlisted one changes nothing.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace eng {
namespace {

// The few cameras, lights and environments keep their order, which picks
// the one that wins a tie.
template <class T>
void Append(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void EraseInOrder(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

}  // namespace

RenderRegistry& RenderRegistry::Of(World& world) {
    if (auto* registry = world.GetSystem<RenderRegistry>()) return *registry;
    return world.AddSystem<RenderRegistry>();
}

template <class T>
void RenderRegistry::Insert(std::vector<T*>& list, T& item) {
    if (item.registrySlot_ != T::kUnlisted) return;
    item.registrySlot_ = list.size();
    list.push_back(&item);
}

template <class T>
void RenderRegistry::Erase(std::vector<T*>& list, T& item) {
    // From A, B, C, erasing A moves C into slot 0 and leaves C, B. If the item is itself the last,
    // it is written over itself, so its slot may be set to kUnlisted only after the moved item's
    // slot has been stored.
    const std::size_t slot = item.registrySlot_;
    if (slot >= list.size() || list[slot] != &item) return;
    T* last = list.back();
    list[slot] = last;
    last->registrySlot_ = slot;
    list.pop_back();
    item.registrySlot_ = T::kUnlisted;
}

void RenderRegistry::Add(MeshRenderer& renderer) { Insert(renderers_, renderer); }
void RenderRegistry::Remove(MeshRenderer& renderer) { Erase(renderers_, renderer); }
void RenderRegistry::Add(ParticleSystem& system) { Insert(particleSystems_, system); }
void RenderRegistry::Remove(ParticleSystem& system) { Erase(particleSystems_, system); }
void RenderRegistry::Add(Camera& camera) { Append(cameras_, camera); }
void RenderRegistry::Remove(Camera& camera) { EraseInOrder(cameras_, camera); }
void RenderRegistry::Add(Light& light) { Append(lights_, light); }
void RenderRegistry::Remove(Light& light) { EraseInOrder(lights_, light); }
void RenderRegistry::Add(Environment& environment) { Append(environments_, environment); }
void RenderRegistry::Remove(Environment& environment) { EraseInOrder(environments_, environment); }

}  // namespace eng
