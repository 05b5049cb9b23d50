#include "game/state/RestoreMoment.h"

#include "engine/core/Culture.h"
#include "engine/core/Log.h"

std::string RestoreMoment::Now() { return Text(eng::WallClock::Now()); }

std::string RestoreMoment::Text(LocalTime moment) { return eng::Culture::Current().FormatDateTime(moment); }

RestoreMoment::LocalTime RestoreMoment::Read(const std::string& text) {
    if (auto moment = eng::Culture::Current().ParseDateTime(text)) return *moment;
    eng::Log::Warning("Restore moment \"" + text + "\" is not a date in the current culture; read as passed");
    // The start of the clock's era: long passed, and far enough from any
    // real moment that the countdown's arithmetic cannot overflow.
    return LocalTime{};
}
