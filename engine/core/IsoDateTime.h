#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The one written form of a moment that every language and machine reads
// alike: ISO 8601 local date and time with its offset from UTC,
// "2027-01-03T16:45:00+01:00". Reading also takes "Z" for UTC.
class IsoDateTime {
public:
    using LocalTime = std::chrono::local_seconds;
    using UtcTime = std::chrono::sys_seconds;

    // `local` is the reading of a clock `offset` ahead of UTC; the offset
    // is written in whole minutes.
    static std::string Format(LocalTime local, std::chrono::seconds offset);
    // The instant the text names; no value when it is not exactly that
    // form or not a real date and time (offsets up to 18 hours).
    static std::optional<UtcTime> Parse(std::string_view text);
};

}  // namespace eng
