#pragma once

#include <string>

#include "engine/render/RgbaImage.h"
#include "engine/render/RenderFrame.h"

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
    // The last drawn frame's pixels; false where there are none.
    virtual bool Capture(RgbaImage& out) = 0;
    // The device that draws, as its driver names it; empty for none.
    virtual std::string deviceName() const { return {}; }
};

}  // namespace eng
