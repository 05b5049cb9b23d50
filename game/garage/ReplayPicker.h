#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class NewSceneLoad;
namespace eng {
class Text;
}  // namespace eng

// The REPLAYS window's choice: the chosen run plays in the arena (see
// ReplaySession); a file that cannot be played (removed or damaged since
// the list was made) stays in the garage with the reason logged and a
// line in the window.
class ReplayPicker : public eng::Component {
public:
    eng::Handle<NewSceneLoad> loader;
    eng::Handle<eng::Text> refusalText;

    void Play(const std::string& path);

private:
    bool chosen_ = false;
};
