#pragma once

#include <string>
#include <vector>

#include "app/LaunchOptions.h"

// Parses the command line. Errors (an unknown flag, a missing or malformed
// value) are collected in `errors`; the options read so far stay usable.
class CommandLine {
public:
    static LaunchOptions Parse(const std::vector<std::string>& args, std::vector<std::string>& errors);
    static std::string Usage();
};
