#pragma once

namespace eng {

class World;

// An engine service that rides the frame loop (input, physics, tweens,
// audio, rendering). The world calls the hooks of its systems in the order
// they were added, at the points its frame order names.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Start of the frame, before any component code: input is latched here.
    virtual void BeginFrame(World&) {}
    // The start of one physics step, before the components' FixedUpdate:
    // the step's input is latched here.
    virtual void BeginFixedStep(World&) {}
    // One physics step, after the components' FixedUpdate.
    virtual void FixedStep(World&, float /*step*/) {}
    // After Update, invocations and routines, before LateUpdate.
    virtual void AfterUpdate(World&) {}
    // After LateUpdate: draw, play, present.
    virtual void EndFrame(World&) {}
    // The scene's objects are about to be destroyed for a scene load.
    virtual void SceneUnloading(World&) {}
};

}  // namespace eng
