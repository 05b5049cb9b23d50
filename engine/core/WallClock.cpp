/*
 * Gives the current time as a UTC instant or a local reading, from one pinned value or else the
 * system clock. The pin holds either form, and the other is derived through the zone's offset, so
 * setting or clearing a pin of one kind also drops the other kind. An installed zone function
 * takes precedence over the device's zone.
 */
#include "engine/core/WallClock.h"

#include <ctime>
#include <variant>

namespace eng {
namespace {

using namespace std::chrono;

std::variant<std::monostate, WallClock::LocalTime, WallClock::UtcTime> g_pinned;
WallClock::Zone g_zone;

seconds DeviceOffsetAt(WallClock::UtcTime instant) {
    const std::time_t t = system_clock::to_time_t(instant);
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds east of UTC in force at this instant, daylight saving included.
    return seconds{local.tm_gmtoff};
}

}  // namespace

WallClock::UtcTime WallClock::NowUtc() {
    if (const auto* utc = std::get_if<UtcTime>(&g_pinned)) return *utc;
    if (const auto* local = std::get_if<LocalTime>(&g_pinned)) return ToUtc(*local);
    return time_point_cast<seconds>(system_clock::now());
}

WallClock::LocalTime WallClock::Now() {
    if (const auto* local = std::get_if<LocalTime>(&g_pinned)) return *local;
    return ToLocal(NowUtc());
}

seconds WallClock::OffsetAt(UtcTime instant) { return g_zone ? g_zone(instant) : DeviceOffsetAt(instant); }

WallClock::LocalTime WallClock::ToLocal(UtcTime instant) {
    return LocalTime{instant.time_since_epoch() + OffsetAt(instant)};
}

WallClock::UtcTime WallClock::ToUtc(LocalTime moment) {
    // Zones change their offset at most once within a day: the offsets a
    // day either side are the only candidates. A candidate fits when the
    // instant it gives has that offset itself.
    const UtcTime asIfUtc{moment.time_since_epoch()};
    const seconds before = OffsetAt(asIfUtc - days{1});
    const seconds after = OffsetAt(asIfUtc + days{1});
    const bool beforeFits = OffsetAt(asIfUtc - before) == before;
    const bool afterFits = OffsetAt(asIfUtc - after) == after;
    // If clocks go from +2 h to +1 h at 01:00 UTC, local 02:30 fits 00:30 and 01:30 UTC; the
    // larger offset picks 00:30.
    if (beforeFits && afterFits) return asIfUtc - std::max(before, after);  // the earlier instant
    if (afterFits) return asIfUtc - after;
    // Neither fits a skipped reading: going from +1 h to +2 h at 01:00 UTC, 02:30 becomes 01:30
    // UTC, shown as 03:30.
    return asIfUtc - before;
}

void WallClock::SetForTesting(std::optional<LocalTime> moment) {
    if (moment)
        g_pinned = *moment;
    else
        g_pinned = std::monostate{};
}

void WallClock::SetUtcForTesting(std::optional<UtcTime> instant) {
    if (instant)
        g_pinned = *instant;
    else
        g_pinned = std::monostate{};
}

void WallClock::SetZoneForTesting(Zone zone) { g_zone = std::move(zone); }

}  // namespace eng
