#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// What a shell command printed on its standard output, with its exit
// status (-1 when it did not exit normally). Header-only, for the test
// programs that run scripts and tools.
struct CommandOutput {
    int status = -1;
    std::string output;
};

inline CommandOutput RunCommand(const std::string& command) {
    CommandOutput r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> chunk{};
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) r.output.append(chunk.data(), n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}
