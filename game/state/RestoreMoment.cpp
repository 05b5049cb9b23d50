#include "game/state/RestoreMoment.h"

#include <ctime>

std::string RestoreMoment::Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // The invariant culture's general form, month first with a 24-hour clock.
    std::size_t n = std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return std::string(text, n);
}
