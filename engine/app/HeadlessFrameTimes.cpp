#include "engine/app/HeadlessFrameTimes.h"

namespace eng {

HeadlessFrameTimes HeadlessFrameTimes::Fixed(float seconds) {
    HeadlessFrameTimes times;
    times.fixed_ = seconds;
    return times;
}

HeadlessFrameTimes HeadlessFrameTimes::Jittered(unsigned seed) {
    HeadlessFrameTimes times;
    times.jitter_.emplace(seed);
    return times;
}

// The standard distributions differ between libraries; scaling the
// generator's own output keeps the sequence the same everywhere.
float HeadlessFrameTimes::Next() {
    if (!jitter_) return fixed_;
    const double unit = static_cast<double>((*jitter_)()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(kShortest + unit * (kLongest - kShortest));
}

}  // namespace eng
