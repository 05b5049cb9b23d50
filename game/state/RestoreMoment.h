#pragma once

#include <string>

#include "engine/core/WallClock.h"

// The text form of the two restore moments of the saved record: the local
// date and time in the current culture's general form (short date, a
// blank, long time), as the garage timers read them back.
class RestoreMoment {
public:
    using LocalTime = eng::WallClock::LocalTime;

    // The current local time in that form.
    static std::string Now();
    static std::string Text(LocalTime moment);
    // A text that is not a moment in the current culture (written under
    // another language, or damaged) reads as a moment already passed, with
    // a warning naming it, so that its timer restores instead of waiting
    // for ever.
    static LocalTime Read(const std::string& text);
};
