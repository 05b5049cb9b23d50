#include "engine/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {
#ifdef BF_ASSERTS_FATAL
std::atomic<bool> fatal{true};
#else
std::atomic<bool> fatal{false};
#endif
}  // namespace

bool Assert::Fatal() { return fatal; }

void Assert::SetFatal(bool on) { fatal = on; }

void Assert::Fail(const char* file, int line, std::string_view what) {
    const std::string message =
        "Assertion failed: " + std::string(what) + " (" + file + ":" + std::to_string(line) + ")";
    Log::Error(message);
    if (!fatal) return;
    // The terminal may be silenced; the reason of the stop is not.
    std::fprintf(stderr, "%s\n", Log::Escaped(message).c_str());
    std::abort();
}

}  // namespace eng
