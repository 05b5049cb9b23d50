/*
 * Bounds the loop points and the beat at construction, so a player can index a layer anywhere
 * below the loop end without checking. With no layers the loop end is 0, which marks an empty
 * track; a NaN beat becomes 1.
 */
#include "engine/audio/MusicTrack.h"

#include <algorithm>
#include <limits>

namespace eng {

MusicTrack::MusicTrack(std::string name, int sampleRate, std::vector<std::vector<float>> layers, std::size_t loopStart,
                       std::size_t loopEnd, double beatSamples)
    : name_(std::move(name)),
      sampleRate_(std::max(sampleRate, 1)),
      layers_(std::move(layers)),
      loopStart_(loopStart),
      loopEnd_(loopEnd),
      beatSamples_(beatSamples >= 1.0 ? beatSamples : 1.0) {
    std::size_t shortest = layers_.empty() ? 0 : std::numeric_limits<std::size_t>::max();
    for (const auto& l : layers_) shortest = std::min(shortest, l.size());
    loopEnd_ = std::min(loopEnd_, shortest);
    if (loopStart_ >= loopEnd_) loopStart_ = 0;
}

}  // namespace eng
