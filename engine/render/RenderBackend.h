#pragma once

#include <string>

#include "engine/render/RenderFrame.h"
#include "engine/render/RgbaImage.h"

namespace eng {

// Where a render system sends its frames: the OpenGL renderer in a window,
// the null renderer in headless runs and tests.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False for a backend that draws nothing, so that frames are not even
    // gathered for it.
    virtual bool drawsFrames() const = 0;
    virtual void Draw(const RenderFrame& frame) = 0;
    // Gets everything `frame` needs ready (programs, uploads, the driver's
    // own compilation) by drawing it where nobody sees, so that the first
    // frame shown costs what any other does.
    virtual void Prepare(const RenderFrame& frame) { Draw(frame); }
    // The last drawn frame's pixels; false where there are none.
    virtual bool Capture(RgbaImage& out) = 0;
    // A new scene is coming: whatever the backend keeps between frames
    // (off-screen pictures, glow) is wiped so that none of the old scene
    // shows in the new one's first frames.
    virtual void SceneChanged() {}
    // The device that draws, as its driver names it; empty for none.
    virtual std::string deviceName() const { return {}; }
};

}  // namespace eng
