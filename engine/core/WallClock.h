#pragma once

#include <chrono>
#include <optional>

namespace eng {

// The device's local date and time (wall clock, in its time zone), for
// moments the player waits for across runs. Tests pin it to a moment.
class WallClock {
public:
    using LocalTime = std::chrono::local_seconds;

    static LocalTime Now();
    // Makes Now() return `moment` until cleared with std::nullopt.
    static void SetForTesting(std::optional<LocalTime> moment);
};

}  // namespace eng
