#pragma once

#include <string>

#include "engine/core/Handle.h"

namespace eng {
class Text;
}  // namespace eng

// Writes a HUD text reached through a handle. A label the scene did not set
// (or that is gone) is skipped, so a HUD without a panel still runs.
class HudLabel {
public:
    static void Set(const eng::Handle<eng::Text>& label, std::string text);
};
