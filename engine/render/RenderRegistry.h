#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace eng {

class Camera;
class Environment;
class Light;
class MeshRenderer;
class ParticleSystem;
class World;

// What a world shows: its mesh renderers, particle systems, cameras, suns
// and environments, each listed while it is active and enabled. The
// components join in OnEnable and leave in OnDisable (which destruction
// and scene unloads also call), so drawing a frame never searches the
// world's objects. Renderers and particle systems are listed in no
// particular order; cameras, lights and environments in the order they
// were enabled.
class RenderRegistry : public WorldSystem {
public:
    // The world's registry, made on first use.
    static RenderRegistry& Of(World& world);

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Environment& environment);
    void Remove(Environment& environment);

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The sun: the enabled light enabled first, or null.
    const Light* sun() const { return lights_.empty() ? nullptr : lights_.front(); }
    // The sky: the enabled environment enabled first, or null.
    const Environment* environment() const { return environments_.empty() ? nullptr : environments_.front(); }

private:
    // Many renderers come and go (pickups, effects): each keeps its place
    // in the list, so that leaving moves the last one into it instead of
    // searching.
    template <class T>
    static void Insert(std::vector<T*>& list, T& item);
    template <class T>
    static void Erase(std::vector<T*>& list, T& item);

    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Environment*> environments_;
};

}  // namespace eng
