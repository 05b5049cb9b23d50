#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

// The sun's shadow box: an orthographic view along the light, centred
// half the shadow distance ahead of the camera.
Matrix4x4 ShadowMatrix(const RenderFrame& frame) {
    const float range = std::max(frame.sun.shadowDistance, 1.0f) * 0.5f;
    const Vector3 dir = frame.sun.direction.normalized();
    // Snapping the centre to whole shadow-map texels keeps shadow edges
    // from crawling while the camera moves.
    const float texel = 2.0f * range / static_cast<float>(std::max(frame.quality.shadowMapSize, 1));
    Vector3 centre = frame.cameraPosition + frame.cameraForward * range;
    centre = {std::round(centre.x / texel) * texel, std::round(centre.y / texel) * texel,
              std::round(centre.z / texel) * texel};
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Matrix4x4 view = Matrix4x4::LookAt(centre - dir * (range * 3.0f), centre, up);
    return Matrix4x4::Orthographic(-range, range, -range, range, 0.1f, range * 6.0f) * view;
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// A scene of user interface alone (a loading screen) needs no camera; one
// with renderers or particles to show and no camera has lost it.
bool HasSceneToShow(World& world) {
    const RenderRegistry* registry = world.GetSystem<RenderRegistry>();
    return registry && (!registry->renderers().empty() || !registry->particleSystems().empty());
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

void RenderSystem::EndFrame(World& world) {
    // The interface lays out for the window's size in frames left undrawn
    // too (those before a screenshot), as it does in those it draws.
    if (UiSystem* ui = world.GetSystem<UiSystem>()) ui->SetScreenSize(Screen::width(), Screen::height());
    if (!drawing_ || !backend_->drawsFrames()) return;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    Collect(world, frame_, Screen::width(), Screen::height());
    if (!frame_.hasCamera && !warnedNoCamera_ && HasSceneToShow(world)) {
        Log::Warning("No camera is active in this scene; only the user interface is drawn");
        warnedNoCamera_ = true;
    }
    backend_->Draw(frame_);
    lastSubmitCpuSeconds_ = ThreadCpuSeconds() - cpuStart;
    lastSubmitSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The second unseen frame, with nothing left to compile, tells the dynamic
// resolution where to start, so that the first frame shown is already
// drawn at a size the machine keeps up with; a third at that size makes
// its targets before the first frame shown needs them. A scene of user
// interface alone (the start-up) has no 3D to get ready and starts at once.
void RenderSystem::Prepare(World& world) {
    if (!backend_->drawsFrames()) return;
    Collect(world, frame_, Screen::width(), Screen::height());
    if (!frame_.hasCamera) return;
    backend_->Prepare(frame_);
    if (!dynamicSettings_) return;
    if (!dynamic_) dynamic_.emplace(*dynamicSettings_, quality_.renderScale);
    const auto start = std::chrono::steady_clock::now();
    backend_->Prepare(frame_);
    if (!dynamic_->Calibrate(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count())) return;
    LogScale(quality_.renderScale, "a frame drawn unseen");
    frame_.quality.renderScale = quality_.renderScale;
    backend_->Prepare(frame_);
}

void RenderSystem::LogScale(float before, const char* measured) {
    quality_.renderScale = dynamic_->scale();
    char text[160];
    std::snprintf(text, sizeof text, "Render scale %.2f (was %.2f; %s %.1f ms)", quality_.renderScale, before, measured,
                  dynamic_->lastPercentile() * 1000.0);
    Log::Info(text);
}

void RenderSystem::SceneUnloading(World&) {
    warnedNoCamera_ = false;
    backend_->SceneChanged();
}

void RenderSystem::ChooseQuality(std::string_view commandLine, std::string_view stored) {
    const RenderQuality::Choice choice = RenderQuality::Choose(commandLine, stored, backend_->deviceName());
    SetQuality(RenderQuality::For(choice.level));
    Log::Info(std::string("Render quality: ") + RenderQuality::Name(choice.level) + " (" + choice.reason + ")");
}

// A new quality brings its own scale, which the dynamic resolution starts
// again from.
void RenderSystem::SetQuality(const RenderQuality& quality) {
    quality_ = quality;
    dynamic_.reset();
}

void RenderSystem::EnableDynamicResolution(const DynamicResolution::Settings& settings) {
    dynamicSettings_ = settings;
    dynamic_.reset();
}

void RenderSystem::ReportFrameTime(double seconds) {
    if (!dynamicSettings_ || !backend_->drawsFrames()) return;
    if (!dynamic_) dynamic_.emplace(*dynamicSettings_, quality_.renderScale);
    if (!dynamic_->Add(seconds)) return;
    const std::string measured =
        "95th percentile of the last " + std::to_string(dynamic_->settings().framesPerDecision) + " frames";
    LogScale(quality_.renderScale, measured.c_str());
}

void RenderSystem::Collect(World& world, RenderFrame& frame, int width, int height) const {
    frame.Clear();
    frame.width = width;
    frame.height = height;
    frame.quality = quality_;
    frame.ui = uiSource_ ? uiSource_() : nullptr;
    const RenderRegistry* registry = world.GetSystem<RenderRegistry>();
    if (!registry) return;
    CollectLighting(*registry, frame);
    Camera* camera = Camera::MainOf(world);
    if (!camera) return;
    frame.hasCamera = true;
    frame.view = camera->worldToCameraMatrix();
    frame.projection =
        camera->projectionMatrix(height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f);
    frame.cameraPosition = camera->transform().position();
    frame.cameraForward = camera->transform().forward();
    frame.farPlane = camera->farClipPlane;
    if (frame.sun.present && frame.sun.shadows) frame.sun.shadowMatrix = ShadowMatrix(frame);
    if (const Bloom* bloom = camera->gameObject().GetComponent<Bloom>(); bloom && bloom->enabled()) {
        frame.bloom = {true, bloom->thresholdLinear(), bloom->softKnee(), bloom->intensity(), bloom->radius()};
    }
    CollectRenderers(*registry, frame);
    CollectParticles(*registry, frame);
}

void RenderSystem::CollectLighting(const RenderRegistry& registry, RenderFrame& frame) const {
    if (const Light* light = registry.sun()) {
        frame.sun.present = true;
        frame.sun.direction = light->transform().forward();
        frame.sun.color = light->color;
        frame.sun.intensity = light->intensity;
        // A quality level with a shadow map size of 0 turns shadows off here, which also spares
        // the shadow matrix and the caster list.
        frame.sun.shadows = light->shadows && quality_.shadowMapSize > 0;
        frame.sun.shadowStrength = light->shadowStrength;
        frame.sun.shadowDistance = light->shadowDistance;
    }
    const Environment* env = registry.environment();
    frame.sky = env ? env->sky : SkySettings{};
}

void RenderSystem::CollectRenderers(const RenderRegistry& registry, RenderFrame& frame) const {
    const Frustum view(frame.projection * frame.view);
    const bool shadows = frame.sun.present && frame.sun.shadows;
    const Frustum shadowBox(shadows ? frame.sun.shadowMatrix : Matrix4x4::identity());
    for (const MeshRenderer* r : registry.renderers()) {
        if (!r->mesh || !r->sharedMaterial() || r->mesh->indices().empty()) continue;
        const Transform& t = r->transform();
        RenderFrame::Item item;
        item.mesh = r->mesh.get();
        item.material = r->sharedMaterial().get();
        item.model = t.localToWorldMatrix();
        const Vector3 centre = item.model.MultiplyPoint(item.mesh->boundsCenter());
        const float radius = item.mesh->boundsRadius() * MaxAbs(t.lossyScale());
        item.distance = Vector3::Distance(centre, frame.cameraPosition);
        item.order = r->drawOrder;
        const Mesh* far = r->farMesh && !r->farMesh->indices().empty() ? r->farMesh.get() : nullptr;
        const bool opaque = item.material->blend == BlendMode::Opaque;
        const bool bigEnough = radius >= quality_.smallestShadowCaster * item.distance;
        if (shadows && opaque && r->castShadows && bigEnough && shadowBox.Contains(centre, radius)) {
            // A shadow is blurred over texels wider than the detail the
            // near mesh adds, so it is cast by the coarser mesh at any
            // distance.
            frame.shadowCasters.push_back(item);
            if (far) frame.shadowCasters.back().mesh = far;
        }
        if (far && item.distance > r->farDistance) item.mesh = far;
        if (view.Contains(centre, radius)) (opaque ? frame.opaque : frame.transparent).push_back(item);
    }
    SortAndBatch(frame);
}

// Opaque items sharing a material, a mesh and a draw order make one draw,
// and the draws go by order, then nearest first, so that what lies behind
// fails the depth test before it is shaded; shadow casters need only share
// a mesh. See-through surfaces
// keep their far-to-near order, so only neighbours batch.
void RenderSystem::SortAndBatch(RenderFrame& frame) {
    using Item = RenderFrame::Item;
    auto byMaterialMeshDistance = [](const Item& a, const Item& b) {
        return std::tie(a.order, a.material, a.mesh, a.distance) < std::tie(b.order, b.material, b.mesh, b.distance);
    };
    std::sort(frame.opaque.begin(), frame.opaque.end(), byMaterialMeshDistance);
    GroupRuns(frame.opaque, frame.opaqueBatches, true);
    std::sort(frame.opaqueBatches.begin(), frame.opaqueBatches.end(),
              [&](const RenderFrame::Batch& a, const RenderFrame::Batch& b) {
                  const Item& x = frame.opaque[a.first];
                  const Item& y = frame.opaque[b.first];
                  return std::tie(x.order, x.distance) < std::tie(y.order, y.distance);
              });
    std::sort(frame.shadowCasters.begin(), frame.shadowCasters.end(),
              [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
    GroupRuns(frame.shadowCasters, frame.shadowBatches, false);
    std::sort(frame.transparent.begin(), frame.transparent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    GroupRuns(frame.transparent, frame.transparentBatches, true);
}

void RenderSystem::GroupRuns(const std::vector<RenderFrame::Item>& items, std::vector<RenderFrame::Batch>& batches,
                             bool sameMaterial) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool joins =
            !batches.empty() && items[i].mesh == items[i - 1].mesh &&
            (!sameMaterial || (items[i].material == items[i - 1].material && items[i].order == items[i - 1].order));
        if (joins)
            ++batches.back().count;
        else
            batches.push_back({i, 1});
    }
}

void RenderSystem::CollectParticles(const RenderRegistry& registry, RenderFrame& frame) const {
    for (const ParticleSystem* ps : registry.particleSystems()) {
        if (ps->particles().empty()) continue;
        RenderFrame::ParticleBatch batch{ps->renderer.blend, frame.particles.size(), ps->particles().size()};
        for (const ParticleSystem::Particle& p : ps->particles()) {
            RenderFrame::ParticleInstance inst;
            inst.position = ps->WorldPosition(p);
            inst.size = ps->CurrentSize(p);
            inst.color = ps->CurrentColor(p);
            if (ps->renderer.velocityScale > 0.0f)
                inst.stretch = ps->WorldVelocity(p) * (ps->renderer.velocityScale * 0.5f);
            frame.particles.push_back(inst);
        }
        frame.particleBatches.push_back(batch);
    }
}

}  // namespace eng
