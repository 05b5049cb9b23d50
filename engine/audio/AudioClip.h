#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

// A mono sound held in memory as float samples in -1..1. Clips are
// immutable once made and shared between sources (std::shared_ptr<const
// AudioClip>); 16-bit input is converted on the way in. A clip with a
// sample rate that is not positive is empty rather than a division by zero.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    AudioClip(std::string name, int sampleRate, const std::vector<std::int16_t>& samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t sampleCount() const { return samples_.size(); }
    // Length in seconds at pitch 1.
    float length() const;
    std::span<const float> samples() const { return samples_; }

    // Largest absolute sample value.
    float Peak() const;
    // The samples as 16-bit PCM for output devices, clamped to the range.
    std::vector<std::int16_t> ToInt16() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace eng
