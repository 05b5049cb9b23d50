/*
 * Turns recorded frame times into quantiles and a line of text, where seconds become milliseconds.
 */
#include "engine/platform/FrameTimeStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

double FrameTimeStats::Quantile(double q) const {
    if (frames_.empty()) return 0.0;
    // A copy, because nth_element reorders it and first() needs the order of arrival.
    std::vector<double> sorted = frames_;
    const auto last = static_cast<double>(sorted.size());
    // Ranks count from 1: with 10 frames, q = 0.95 gives ceil(9.5) = 10, so index 9. The clamp
    // makes q = 0 the smallest time.
    const auto rank = static_cast<std::size_t>(std::clamp(std::ceil(q * last), 1.0, last)) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank), sorted.end());
    return sorted[rank];
}

std::string FrameTimeStats::Summary() const {
    if (frames_.empty()) return "Frame times: no frame was timed";
    const double median = Quantile(0.5);
    char text[200];
    std::snprintf(
        text, sizeof text,
        "Frame times over %zu frames: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms, first %.2f ms (%.1f fps)",
        frames_.size(), median * 1000.0, Quantile(0.95) * 1000.0, Quantile(1.0) * 1000.0, first() * 1000.0,
        median > 0.0 ? 1.0 / median : 0.0);
    return text;
}

}  // namespace eng
