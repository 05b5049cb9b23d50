#pragma once

#include <cstdint>

namespace eng {

// The world's clock of changes to transforms and layers. Every change
// takes a tick later than all before it, so a stamp taken from it tells
// whether anything changed since, whatever changed in between. Changes that
// reach a watched transform (see Transform::Watch) are remembered apart,
// so that a system keeping something derived from the watched ones finds
// out with one comparison that nothing of theirs changed.
class ChangeClock {
public:
    std::uint64_t Tick(bool watched) {
        ++now_;
        if (watched) lastWatched_ = now_;
        return now_;
    }
    std::uint64_t lastWatchedChange() const { return lastWatched_; }

private:
    std::uint64_t now_ = 0;
    std::uint64_t lastWatched_ = 0;
};

}  // namespace eng
