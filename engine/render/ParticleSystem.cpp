/*
 * Simulates particles on the CPU and works out the position, velocity, colour and size at which
 * each is drawn. LateUpdate passes the frame's delta time to Simulate, which moves and retires
 * live particles, then, while emitting_ is set, sends due bursts and the steady rate through Emit
 * to Spawn. Particles are stored in main.simulationSpace, so forces are converted into that space
 * and the World functions convert back out. Every random draw advances random_, so changing the
 * number or order of draws in Spawn changes every later particle.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {
constexpr float kGravity = 9.81f;
std::atomic<std::uint32_t> g_systemsMade{0};
}  // namespace

// Each system draws from its own sequence, seeded by creation order, so a
// run repeats exactly.
ParticleSystem::ParticleSystem() : random_(0x9E3779B9u ^ (++g_systemsMade * 2654435761u)) {
    // Zero would stay zero through the shifts and xors of Random01, making every draw 0.
    if (random_ == 0) random_ = 1;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // A system already emitting keeps its clock and its fired bursts; only a stopped one
        // starts a new cycle.
        if (ps->emitting_) continue;
        ps->emitting_ = true;
        ps->time_ = 0.0f;
        ps->rateCarry_ = 0.0f;
        ps->burstFired_.assign(ps->emission.bursts.size(), false);
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->emitting_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::OnEnable() {
    RenderRegistry::Of(world()).Add(*this);
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    emitting_ = false;
    particles_.clear();
    if (auto* registry = world().GetSystem<RenderRegistry>()) registry->Remove(*this);
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Ageing comes first, so particles spawned in this step stay at their birth position and age 0
    // until the next.
    Age(dt);
    if (emitting_) EmitOverTime(dt);
}

void ParticleSystem::Age(float dt) {
    const Vector3 gravity = GravityStep(dt);
    // Added to positions only, never to p.velocity, where it would build up step after step.
    const Vector3 extra = ExtraVelocity() * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity;
        p.position += p.velocity * dt + extra;
    }
    // Survivors have age below lifetime, which keeps the age / lifetime ratio used for colour and
    // size under 1.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// The render quality's share of particles thins rates and bursts alike; a
// burst keeps at least one particle, so no effect vanishes.
int ParticleSystem::ScaledBurst(int count, float density) {
    if (count <= 0 || density >= 1.0f) return count;
    // A count of 10 at density 0.25 gives 2.5, rounded to 3; a count of 3 at 0.1 rounds to 0 and
    // is raised to 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(count) * density)));
}

float ParticleSystem::Density() const {
    const RenderSystem* render = world().GetSystem<RenderSystem>();
    return render ? std::clamp(render->quality().particleDensity, 0.0f, 1.0f) : 1.0f;
}

void ParticleSystem::EmitOverTime(float dt) {
    time_ += dt;
    if (emission.enabled) {
        const float density = Density();
        // The burst list may have changed length since Play; added entries start unfired.
        burstFired_.resize(emission.bursts.size(), false);
        for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
            const Burst& b = emission.bursts[i];
            // Tested before the wrap below, so a burst late in the cycle still fires when a step
            // overshoots the duration.
            if (!burstFired_[i] && b.time <= time_) {
                burstFired_[i] = true;
                Emit(ScaledBurst(b.count, density));
            }
        }
        // The fraction carries over between steps: at rate 10, full density and dt 0.25, the first
        // step makes 2.5, spawns 2 and keeps 0.5; the next reaches 3 and spawns 3.
        rateCarry_ += std::max(emission.rateOverTime, 0.0f) * density * dt;
        const int due = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(due);
        Emit(due);
    }
    if (time_ >= main.duration) {
        if (!main.loop) {
            emitting_ = false;
            return;
        }
        // Keeps the overshoot: with a duration of 5, 5.25 becomes 0.25. The floor avoids fmod by
        // zero, which gives NaN.
        time_ = std::fmod(time_, std::max(main.duration, 1e-3f));
        burstFired_.assign(emission.bursts.size(), false);
    }
}

void ParticleSystem::Spawn() {
    // At the cap the request is dropped, not queued for later.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Vector3 position, direction = Vector3::forward();
    const float turn = 2.0f * Mathf::PI * Random01();
    if (shape.shape == Shape::Cone) {
        // The square root spreads starts evenly over the disc: a draw of 0.25 gives reach 0.5, and
        // that inner half of the radius holds a quarter of the area.
        const float reach = std::sqrt(Random01());
        const Vector3 radial{std::cos(turn), std::sin(turn), 0.0f};
        position = radial * (shape.radius * reach);
        // Tilt grows with reach, so the centre flies straight ahead and the rim at the full angle.
        const float tilt = shape.angle * Mathf::Deg2Rad * reach;
        direction = radial * std::sin(tilt) + Vector3::forward() * std::cos(tilt);
    } else if (shape.shape == Shape::Sphere) {
        // Uniform heights cover a sphere's surface evenly; the max guards the root against
        // rounding below zero.
        const float y = 2.0f * Random01() - 1.0f, ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        direction = {ring * std::cos(turn), y, ring * std::sin(turn)};
        position = direction * (shape.radius * Random01());
    }
    Particle p;
    p.lifetime = std::max(Pick(main.startLifetime), 1e-3f);
    p.size = Pick(main.startSize);
    p.color = main.startColor;
    p.position = position;
    p.velocity = direction * Pick(main.startSpeed);
    if (main.simulationSpace == Space::World) {
        // Converted once at birth, so later movement of the object leaves these particles behind.
        p.position = transform().TransformPoint(p.position);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    particles_.push_back(p);
}

Vector3 ParticleSystem::GravityStep(float dt) const {
    const Vector3 down = Vector3::down() * (kGravity * main.gravityModifier * dt);
    // Local particles need world down in the object's frame, so they still fall downwards when it
    // is turned.
    return main.simulationSpace == Space::World ? down : transform().InverseTransformDirection(down);
}

Vector3 ParticleSystem::ExtraVelocity() const {
    if (!velocityOverLifetime.enabled) return {};
    const Vector3 v{velocityOverLifetime.x, velocityOverLifetime.y, velocityOverLifetime.z};
    if (velocityOverLifetime.space == main.simulationSpace) return v;
    return velocityOverLifetime.space == Space::Local ? transform().TransformDirection(v)
                                                      : transform().InverseTransformDirection(v);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == Space::World ? p.position : transform().TransformPoint(p.position);
}

Vector3 ParticleSystem::WorldVelocity(const Particle& p) const {
    const Vector3 v = p.velocity;
    const Vector3 world = main.simulationSpace == Space::World ? v : transform().TransformDirection(v);
    if (!velocityOverLifetime.enabled) return world;
    // Age keeps this out of p.velocity, so it is added here to give the true motion.
    const Vector3 extra = ExtraVelocity();
    return world + (main.simulationSpace == Space::World ? extra : transform().TransformDirection(extra));
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.color;
    const Color k = Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, p.age / p.lifetime);
    return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.size;
    return p.size * Mathf::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, p.age / p.lifetime);
}

float ParticleSystem::Random01() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

}  // namespace eng
