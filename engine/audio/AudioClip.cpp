#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

int CheckedRate(const std::string& name, int sampleRate) {
    if (sampleRate > 0) return sampleRate;
    Log::Warning("Audio clip " + name + " has sample rate " + std::to_string(sampleRate) + "; it stays silent");
    return 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(CheckedRate(name_, sampleRate)), samples_(std::move(samples)) {
    if (sampleRate_ == 0) samples_.clear();
    // A stray NaN would poison a mixer; silence it here once.
    for (float& s : samples_)
        if (!std::isfinite(s)) s = 0.0f;
}

AudioClip::AudioClip(std::string name, int sampleRate, const std::vector<std::int16_t>& samples)
    : AudioClip(std::move(name), sampleRate, [&] {
          std::vector<float> f(samples.size());
          std::transform(samples.begin(), samples.end(), f.begin(),
                         [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
          return f;
      }()) {}

float AudioClip::length() const {
    return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_) : 0.0f;
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    std::vector<std::int16_t> out(samples_.size());
    // The same scale as the way in, so 16-bit input comes back unchanged;
    // a full-scale positive sample lands on the largest code.
    std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
        return static_cast<std::int16_t>(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L));
    });
    return out;
}

}  // namespace eng
