#pragma once

#include <string>
#include <vector>

namespace eng {

// The wall-clock durations of a windowed run's frames, from the start of
// one frame to the start of the next, summarised at the end of the run.
class FrameTimeStats {
public:
    void Add(double seconds) { frames_.push_back(seconds); }
    std::size_t count() const { return frames_.size(); }

    // The frame time below which the fraction `q` (0..1) of the frames lie,
    // in seconds, by the nearest-rank rule; 0 with no frames.
    double Quantile(double q) const;
    // The first frame's time: the one that meets whatever was not ready
    // before the window showed (shaders, uploads); 0 with no frames.
    double first() const { return frames_.empty() ? 0.0 : frames_.front(); }
    // "Frame times over N frames: median X ms, 95th percentile Y ms,
    // worst Z ms, first W ms (F fps)", or a note that no frame was timed.
    std::string Summary() const;

private:
    std::vector<double> frames_;
};

}  // namespace eng
