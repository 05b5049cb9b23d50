#pragma once

#include <span>

namespace eng {

// Sound made as it is played (music mixed on the fly, say): an output
// device asks the stream for its next samples, mono in -1..1, in blocks,
// from the device's own thread. Render must return quickly and must not
// wait on the main thread for long: the device plays what it got, and a
// stream that falls behind is heard as a gap.
class AudioStream {
public:
    virtual ~AudioStream() = default;

    virtual int sampleRate() const = 0;
    // Fills all of `out` (silence where there is nothing to play).
    virtual void Render(std::span<float> out) = 0;
};

}  // namespace eng
