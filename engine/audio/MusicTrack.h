#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A piece of music as MusicPlayer plays it: one or more layers (a bass, the
// drums, a melody, ...) of mono samples at one rate that play in lock step.
// Play starts at sample 0; on reaching `loopEnd` it goes on at `loopStart`
// with the next sample, so the part between repeats without a gap (notes
// that ring over the seam belong folded onto the loop's start: see
// Synth::FoldTail). Beats are `beatSamples` long from sample 0; layers enter
// and leave, and stings start, on beat lines. A loop end past the shortest
// layer is brought back to it, a loop start not before the loop end becomes
// 0, and a beat shorter than one sample becomes one sample.
class MusicTrack {
public:
    MusicTrack(std::string name, int sampleRate, std::vector<std::vector<float>> layers, std::size_t loopStart,
               std::size_t loopEnd, double beatSamples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t layerCount() const { return layers_.size(); }
    std::span<const float> layer(std::size_t index) const { return layers_[index]; }
    std::size_t loopStart() const { return loopStart_; }
    std::size_t loopEnd() const { return loopEnd_; }
    double beatSamples() const { return beatSamples_; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<std::vector<float>> layers_;
    std::size_t loopStart_;
    std::size_t loopEnd_;
    double beatSamples_;
};

}  // namespace eng
