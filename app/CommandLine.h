#pragma once

#include <string>
#include <vector>

#include "app/LaunchOptions.h"

// Parses the command line. Errors (an unknown flag, a missing or malformed
// value) are collected in `errors`; the options read so far stay usable.
class CommandLine {
public:
    // The longest game clock a time flag accepts: about eleven days. Beyond
    // it (and for nan or inf) a headless run would never end.
    static constexpr double kMaxSeconds = 1e6;
    // A headless frame from a thousandth of a second to a tenth (10 fps):
    // longer frames would run more physics steps than a frame catches up.
    static constexpr float kMinFrameTime = 0.001f;
    static constexpr float kMaxFrameTime = 0.1f;
    // A window from the smallest the interface is laid out for to the
    // largest texture a GL driver is sure to take.
    static constexpr int kMinWindowWidth = 320, kMinWindowHeight = 240, kMaxWindowSide = 8192;

    static LaunchOptions Parse(const std::vector<std::string>& args, std::vector<std::string>& errors);
    static std::string Usage();
};
