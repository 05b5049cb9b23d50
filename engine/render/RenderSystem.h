#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/WorldSystem.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace eng {

class RenderRegistry;
struct UiDrawList;

// Draws the world once a frame, at the end of it: the main camera's view of
// every active mesh renderer and particle system, lit by the sun, under the
// scene's sky, with the camera's bloom, then the user interface on top.
// What there is to draw comes from the world's render registry, kept as
// components are enabled and disabled. With a backend that draws nothing
// it does no work at all.
class RenderSystem : public WorldSystem {
public:
    using UiSource = std::function<const UiDrawList*()>;

    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);

    void EndFrame(World& world) override;
    // Draws the world's current view once where nobody sees it, so that
    // what the first frame needs is ready before it is shown; a world with
    // no camera has nothing to get ready.
    void Prepare(World& world);
    void SceneUnloading(World&) override;

    // Where the user interface's triangles come from each frame.
    void SetUiSource(UiSource source) { uiSource_ = std::move(source); }
    // Frames can be simulated without being drawn (a screenshot is taken
    // only of the frame it names).
    void SetDrawing(bool drawing) { drawing_ = drawing; }

    const RenderQuality& quality() const { return quality_; }
    void SetQuality(const RenderQuality& quality);
    // From now on the 3D scene's render scale follows the frame times
    // reported below (see DynamicResolution), starting from the quality's
    // own scale; each change is logged. Only the picture changes: nothing
    // the world simulates reads the scale.
    void EnableDynamicResolution(const DynamicResolution::Settings& settings);
    // A shown frame's wall time, in seconds, from its start to its swap.
    void ReportFrameTime(double seconds);
    // Sets the quality the command line asked for, else the stored
    // setting, else the one that suits the backend's device (see
    // RenderQuality::Choose), and logs which and why.
    void ChooseQuality(std::string_view commandLine, std::string_view stored);

    // Gathers what the world shows into `frame`, for a `width` x `height`
    // target.
    void Collect(World& world, RenderFrame& frame, int width, int height) const;

    RenderBackend& backend() { return *backend_; }
    const RenderFrame& lastFrame() const { return frame_; }
    // Wall time spent gathering and submitting the last drawn frame; with
    // a software GPU this includes waiting for it to finish passes.
    double lastSubmitSeconds() const { return lastSubmitSeconds_; }
    // CPU time of the calling thread over the same span: the renderer's
    // own cost, without any wait for the GPU.
    double lastSubmitCpuSeconds() const { return lastSubmitCpuSeconds_; }

private:
    void CollectRenderers(const RenderRegistry& registry, RenderFrame& frame) const;
    void CollectParticles(const RenderRegistry& registry, RenderFrame& frame) const;
    void CollectLighting(const RenderRegistry& registry, RenderFrame& frame) const;
    void LogScale(float before, const char* measured);
    static void SortAndBatch(RenderFrame& frame);
    static void GroupRuns(const std::vector<RenderFrame::Item>& items, std::vector<RenderFrame::Batch>& batches,
                          bool sameMaterial);

    std::unique_ptr<RenderBackend> backend_;
    UiSource uiSource_;
    RenderFrame frame_;
    RenderQuality quality_;
    std::optional<DynamicResolution::Settings> dynamicSettings_;
    std::optional<DynamicResolution> dynamic_;
    bool drawing_ = true;
    bool warnedNoCamera_ = false;
    double lastSubmitSeconds_ = 0.0;
    double lastSubmitCpuSeconds_ = 0.0;
};

}  // namespace eng
