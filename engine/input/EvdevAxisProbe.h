#pragma once

#include <optional>
#include <string>

namespace eng {

// Reads where one axis of a Linux event device stands now, past SDL.
//
// SDL's controller layer takes a trigger that is held as the pad connects
// for at rest from then on: a release that jumps straight back to rest is
// then the value SDL already holds, and no event ever reports it. The
// probe asks the device itself (its absolute axis state) until the trigger
// is seen let go. Axis indices count the device's absolute axes in code
// order, hats left out, as SDL numbers a joystick's axes.
class EvdevAxisProbe {
public:
    // Opens `devicePath` (a /dev/input/event node) for the `axisIndex`-th
    // axis; an empty probe when that is no event device or no such axis.
    static EvdevAxisProbe Open(const char* devicePath, int axisIndex);

    EvdevAxisProbe() = default;
    EvdevAxisProbe(EvdevAxisProbe&& other) noexcept;
    EvdevAxisProbe& operator=(EvdevAxisProbe&& other) noexcept;
    EvdevAxisProbe(const EvdevAxisProbe&) = delete;
    EvdevAxisProbe& operator=(const EvdevAxisProbe&) = delete;
    ~EvdevAxisProbe();

    bool valid() const { return fd_ >= 0; }
    // The axis from its minimum (0) to its maximum (1); none when the
    // device cannot be read.
    std::optional<float> Read() const;

    // The event code of the `axisIndex`-th absolute axis among `present`
    // (a bit per code), hats left out; -1 when there is none.
    static int CodeOfAxis(const unsigned char* present, int codes, int axisIndex);

private:
    int fd_ = -1;
    int code_ = -1;
};

}  // namespace eng
