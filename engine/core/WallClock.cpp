/*
 * Reads the system clock and rebuilds it as local time in whole seconds, unless a pinned moment
 * takes its place.
 */
#include "engine/core/WallClock.h"

#include <ctime>

namespace eng {
namespace {
std::optional<WallClock::LocalTime> g_pinned;
}  // namespace

WallClock::LocalTime WallClock::Now() {
    if (g_pinned) return *g_pinned;
    using namespace std::chrono;
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 1 mean February 2024.
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

void WallClock::SetForTesting(std::optional<LocalTime> moment) { g_pinned = moment; }

}  // namespace eng
