#pragma once

#include <string>

// The text form of the two restore moments of the saved record: the local
// date and time in the current culture's general form (short date, a
// blank, long time), as the garage timers read them back.
class RestoreMoment {
public:
    // The current local time in that form.
    static std::string Now();
};
