#pragma once

#include <chrono>
#include <string>

#include "engine/core/WallClock.h"

// The written form of the two restore moments of the saved record: ISO 8601
// local time with its offset from UTC ("2027-01-03T16:45:00+01:00"), which
// means one instant whatever the language, the machine or the time zone
// that reads it. The garage's countdowns compare instants, so a clock that
// goes back or forward an hour changes no wait.
class RestoreMoment {
public:
    using Instant = eng::WallClock::UtcTime;

    // Now, in that form.
    static std::string Now();
    static std::string Text(Instant moment);
    // The instant a saved moment names. Records written before this form
    // hold local time as culture text, read in the current culture. Text
    // that is neither (damaged, or another language's date) reads as a
    // moment already passed, with a warning naming it, so that its timer
    // restores instead of waiting for ever. A moment further ahead than
    // the timer's own `period` (a changed clock, a date read in the wrong
    // culture) reads as now plus that period, with a warning: no wait
    // grows beyond one period.
    static Instant Read(const std::string& text, std::chrono::seconds period);
};
