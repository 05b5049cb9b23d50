#pragma once

#include <string_view>

namespace eng {

// A developer's check on what a scene must hold: a link that its builder
// must have made. A failed check names the file, the line and what was
// missing. Debug builds and the sanitized test build stop there, so that
// a wiring fault cannot pass a test or a scripted run; a Release build logs
// it as an error and the caller goes on by its quiet path, since a fault in
// the content must never crash a player's game.
class Assert {
public:
    // Whether a failed check stops the program. The build sets it; tests
    // turn it off to see what a Release build does.
    static bool Fatal();
    static void SetFatal(bool fatal);
    // Reports a failed check; returns only when not fatal.
    static void Fail(const char* file, int line, std::string_view what);
};

}  // namespace eng

// True when `condition` holds; otherwise reports `what` and is false, so
// that `if (!BF_ASSERT(link, "...")) return;` keeps the quiet path of a
// Release build.
#define BF_ASSERT(condition, what) \
    (static_cast<bool>(condition) ? true : (::eng::Assert::Fail(__FILE__, __LINE__, (what)), false))
