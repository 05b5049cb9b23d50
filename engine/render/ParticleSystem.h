#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace eng {

// An effect made of many short-lived billboards. Its settings come in
// modules; the simulation is plain CPU code, so it runs the same with or
// without a GPU (headless tests read its states).
//
// States: emitting while it still spawns particles (from Play until Stop,
// or until a non-looping system's duration ends); playing while it is
// emitting or any of its particles is alive. Stop only ends emission: live
// particles play out their lifetime. Play, Stop and Clear act on the
// particle systems of child objects too unless told otherwise. A system
// whose object is deactivated stops and loses its particles. Rates and
// bursts are thinned by the render quality's particle density (a burst
// keeps at least one); Emit spawns exactly what it is asked.
class ParticleSystem : public Component {
public:
    enum class Shape { Point, Cone, Sphere };
    enum class Space { Local, World };

    // A value picked at random between min and max for each particle.
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
        Range(float v = 0.0f) : min(v), max(v) {}  // NOLINT: a constant reads naturally
        Range(float lo, float hi) : min(lo), max(hi) {}
    };
    struct Burst {
        float time = 0.0f;
        int count = 10;
    };
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        Range startLifetime = 2.0f;
        Range startSpeed = 5.0f;
        Range startSize = 0.5f;
        Color startColor = Color::white();
        float gravityModifier = 0.0f;
        Space simulationSpace = Space::Local;
        int maxParticles = 500;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;   // each fires once per cycle at its time
    };
    // Where particles start and which way they fly: a cone opens around
    // the local +z axis from a disc of `radius`; a sphere throws outward.
    struct ShapeModule {
        Shape shape = Shape::Cone;
        float angle = 25.0f;
        float radius = 0.2f;
    };
    // A constant velocity added to every particle's own.
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        float x = 0.0f, y = 0.0f, z = 0.0f;
        Space space = Space::Local;
    };
    // Multiplies the start colour, from `start` at birth to `end` at death.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white();
        Color end = Color::white().WithAlpha(0.0f);
    };
    // Multiplies the start size, from `start` at birth to `end` at death.
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1.0f;
        float end = 0.0f;
    };
    struct RendererModule {
        BlendMode blend = BlendMode::Additive;
        // Stretches each billboard along its velocity by this many seconds
        // of travel (sparks, streaks); 0 keeps them round.
        float velocityScale = 0.0f;
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };

    ParticleSystem();

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RendererModule renderer;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Spawns `count` particles now, emitting or not.
    void Emit(int count);

    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !isPlaying(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Advances this system alone by `dt` seconds; the engine calls it once
    // a frame with the game's delta time.
    void Simulate(float dt);

    const std::vector<Particle>& particles() const { return particles_; }
    Vector3 WorldPosition(const Particle& p) const;
    Vector3 WorldVelocity(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class RenderRegistry;
    static constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);

    std::vector<ParticleSystem*> Family(bool withChildren);
    void Age(float dt);
    void EmitOverTime(float dt);
    static int ScaledBurst(int count, float density);
    float Density() const;
    void Spawn();
    float Random01();
    float Pick(Range r) { return r.min + (r.max - r.min) * Random01(); }
    Vector3 GravityStep(float dt) const;
    Vector3 ExtraVelocity() const;

    std::vector<Particle> particles_;
    std::vector<bool> burstFired_;
    bool emitting_ = false;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    std::uint32_t random_;
    std::size_t registrySlot_ = kUnlisted;
};

}  // namespace eng
