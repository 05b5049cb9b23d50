/*
 * Finds the requested non-hat absolute axis of an event device and polls its position by ioctl,
 * leaving queued events unread. Open returns either a probe holding both descriptor and axis code,
 * or an empty one whose Read gives no value. Each open descriptor has one owner: a move hands it
 * over and leaves -1 behind, and the destructor closes what is still held.
 */
#include "engine/input/EvdevAxisProbe.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace eng {
namespace {

constexpr int kFirstHat = ABS_HAT0X;
constexpr int kLastHat = ABS_HAT3Y;

bool Has(const unsigned char* bits, int code) { return (bits[code / 8] >> (code % 8)) & 1; }

}  // namespace

// With codes 0, 1, 16, 17 and 40 present, index 2 gives 40, since 16 and 17 are hats.
int EvdevAxisProbe::CodeOfAxis(const unsigned char* present, int codes, int axisIndex) {
    int index = 0;
    for (int code = 0; code < codes; ++code) {
        if (!Has(present, code) || (code >= kFirstHat && code <= kLastHat)) continue;
        if (index++ == axisIndex) return code;
    }
    return -1;
}

EvdevAxisProbe EvdevAxisProbe::Open(const char* devicePath, int axisIndex) {
    EvdevAxisProbe probe;
    if (!devicePath || std::strncmp(devicePath, "/dev/input/event", 16) != 0 || axisIndex < 0) return probe;
    const int fd = ::open(devicePath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return probe;
    unsigned char present[(ABS_CNT + 7) / 8] = {};
    const int code =
        ::ioctl(fd, EVIOCGBIT(EV_ABS, sizeof present), present) >= 0 ? CodeOfAxis(present, ABS_CNT, axisIndex) : -1;
    // The probe does not own the descriptor yet, so this path must close it itself.
    if (code < 0) {
        ::close(fd);
        return probe;
    }
    probe.fd_ = fd;
    probe.code_ = code;
    return probe;
}

EvdevAxisProbe::EvdevAxisProbe(EvdevAxisProbe&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), code_(other.code_) {}

EvdevAxisProbe& EvdevAxisProbe::operator=(EvdevAxisProbe&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        code_ = other.code_;
    }
    return *this;
}

EvdevAxisProbe::~EvdevAxisProbe() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<float> EvdevAxisProbe::Read() const {
    input_absinfo info{};
    // An empty range is rejected here, which keeps the division below from dividing by zero.
    if (fd_ < 0 || ::ioctl(fd_, EVIOCGABS(code_), &info) < 0 || info.maximum <= info.minimum) return std::nullopt;
    const float span = static_cast<float>(info.maximum - info.minimum);
    // For a range of 0 to 255, a value of 51 reads as 0.2.
    return std::clamp(static_cast<float>(info.value - info.minimum) / span, 0.0f, 1.0f);
}

}  // namespace eng
