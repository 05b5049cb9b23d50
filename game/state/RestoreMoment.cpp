/*
 * Writes instants as local time with an offset and reads saved ones back within bounds. Read
 * accepts both written forms through Parse, then returns nothing later than now plus the period,
 * logging what it replaces.
 */
#include "game/state/RestoreMoment.h"

#include <optional>

#include "engine/core/Culture.h"
#include "engine/core/IsoDateTime.h"
#include "engine/core/Log.h"

namespace {

std::optional<RestoreMoment::Instant> Parse(const std::string& text) {
    if (auto instant = eng::IsoDateTime::Parse(text)) return instant;
    if (auto local = eng::Culture::Current().ParseDateTime(text)) return eng::WallClock::ToUtc(*local);
    return std::nullopt;
}

}  // namespace

std::string RestoreMoment::Now() { return Text(eng::WallClock::NowUtc()); }

std::string RestoreMoment::Text(Instant moment) {
    // The offset is taken at the moment itself, not now, so a moment beyond a clock change still
    // names the same instant.
    return eng::IsoDateTime::Format(eng::WallClock::ToLocal(moment), eng::WallClock::OffsetAt(moment));
}

RestoreMoment::Instant RestoreMoment::Read(const std::string& text, std::chrono::seconds period) {
    const auto moment = Parse(text);
    if (!moment) {
        eng::Log::Warning("Restore moment \"" + text + "\" is not a date in the current culture; read as passed");
        // The start of the clock's era: long passed, and far enough from
        // any real moment that the countdown's arithmetic cannot overflow.
        return Instant{};
    }
    const Instant latest = eng::WallClock::NowUtc() + period;
    // With a period of 3600 s at 12:00, a moment of 12:40 is returned as it is and one of 15:00
    // becomes 13:00. Past moments have no lower limit.
    if (*moment <= latest) return *moment;
    eng::Log::Warning("Restore moment \"" + text + "\" is further ahead than its period of " +
                      std::to_string(period.count()) + " s; read as " + Text(latest));
    return latest;
}
