#pragma once

#include <string>

// The text form of the two restore moments of the saved record: a local
// date and time in the general form (short date, a blank, long time).
class RestoreMoment {
public:
    // The current local time in that form.
    static std::string Now();
};
