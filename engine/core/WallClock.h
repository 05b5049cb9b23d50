#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace eng {

// The device's date and time, for moments the player waits for across
// runs: the instant (UTC) that countdowns compare, and the local reading of
// the device's time zone that a saved moment is written in. Tests pin both
// the moment and the zone, so no test depends on the machine's clock or
// time zone.
class WallClock {
public:
    using LocalTime = std::chrono::local_seconds;
    using UtcTime = std::chrono::sys_seconds;
    // A time zone as the offset of its local time from UTC at an instant
    // (+3600 s for UTC+01:00).
    using Zone = std::function<std::chrono::seconds(UtcTime)>;

    static UtcTime NowUtc();
    static LocalTime Now();

    // The zone's offset at an instant.
    static std::chrono::seconds OffsetAt(UtcTime instant);
    static LocalTime ToLocal(UtcTime instant);
    // The instant a local reading stands for. A reading the clocks show
    // twice (when they go back) is its first pass; one they skip (when
    // they go forward) is read with the offset from before the change.
    static UtcTime ToUtc(LocalTime moment);

    // Makes Now() return `moment` (and NowUtc() its instant) until cleared
    // with std::nullopt.
    static void SetForTesting(std::optional<LocalTime> moment);
    // Makes NowUtc() return `instant` (and Now() its local reading).
    static void SetUtcForTesting(std::optional<UtcTime> instant);
    // Replaces the device's time zone until cleared with an empty Zone.
    static void SetZoneForTesting(Zone zone);
};

}  // namespace eng
