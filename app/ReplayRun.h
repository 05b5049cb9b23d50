#pragma once

#include <optional>
#include <string>

#include "game/state/ReplayFile.h"

namespace eng {
class InputSystem;
class World;
}  // namespace eng

// A recorded run played back from the command line. It plays in a data
// folder of its own holding a copy of the record the run started from, so
// the player's save, logs and replays stay as they are; that folder goes
// when the replay does.
class ReplayRun {
public:
    ReplayRun() = default;
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;
    ~ReplayRun();

    // Reads the replay and makes its data folder; false with the reason,
    // naming the file, in `error`.
    bool Open(const std::string& path, std::string& error);
    bool open() const { return replay_.has_value(); }
    const std::string& dataDir() const { return dataDir_; }
    double seconds() const { return replay_ ? replay_->seconds : 0.0; }
    // Before the arena is built: the random source as the run had it, and
    // the run's input for the physics steps.
    void Begin(eng::InputSystem& input) const;
    // Prints the car's hash at the end and the run's; 0 when they are the
    // same, 1 (with an error) when the replay ended elsewhere.
    int Finish(const eng::World& world) const;

private:
    std::optional<ReplayFile> replay_;
    std::string path_;
    std::string dataDir_;
};
