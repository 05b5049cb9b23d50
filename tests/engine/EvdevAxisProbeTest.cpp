#include <gtest/gtest.h>

#include <linux/input.h>

#include "engine/input/EvdevAxisProbe.h"

using eng::EvdevAxisProbe;

// SDL numbers a joystick's axes in code order with the hats left out; a
// wired pad's triggers (Z and RZ) are its axes 2 and 5.
TEST(EvdevAxisProbe, AxesCountTheDevicesCodesInOrderWithoutTheHats) {
    unsigned char present[(ABS_CNT + 7) / 8] = {};
    for (int code : {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ, ABS_HAT0X, ABS_HAT0Y})
        present[code / 8] |= static_cast<unsigned char>(1u << (code % 8));
    struct Case {
        int axis, code;
    };
    for (Case c : {Case{0, ABS_X}, Case{2, ABS_Z}, Case{5, ABS_RZ}, Case{6, -1}, Case{-1, -1}})
        EXPECT_EQ(EvdevAxisProbe::CodeOfAxis(present, ABS_CNT, c.axis), c.code) << c.axis;
}

// Only an event device is asked: SDL's virtual pads and other paths give
// an empty probe, which reads nothing.
TEST(EvdevAxisProbe, AnythingButAnEventDeviceGivesAnEmptyProbe) {
    for (const char* path : {static_cast<const char*>(nullptr), "/dev/null", "/dev/input/event-none", "virtual"}) {
        const EvdevAxisProbe probe = EvdevAxisProbe::Open(path, 2);
        EXPECT_FALSE(probe.valid()) << (path ? path : "no path");
        EXPECT_FALSE(probe.Read().has_value());
    }
}
