#include "game/state/RestoreMoment.h"

#include "engine/core/Culture.h"
#include "engine/core/WallClock.h"

std::string RestoreMoment::Now() { return eng::Culture::Current().FormatDateTime(eng::WallClock::Now()); }
