#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/InputRecording.h"
#include "game/state/ReplayFile.h"

namespace eng {
class Transform;
}  // namespace eng

// Records a run in the arena for its replay: from the arena's first
// physics step to its end (the way back to the garage, or the game
// closing), the car's input per step, with the record the run started
// from and the random source as it stood before the arena was built. The
// run goes to the replays folder when the arena goes.
class RunRecorder : public eng::Component {
public:
    // Off while a replay plays from the command line: a replay records
    // nothing (one watched from the garage is seen through ReplaySession).
    static bool enabled;

    std::string randomState;  // set by the scene before it builds anything
    eng::Handle<eng::Transform> car;
    std::function<std::uint64_t(const eng::Transform&)> carHash;

    // The ghost a race of the run met on `course`, as its file's text,
    // kept with the replay so that it races there too; the first one of
    // each course counts.
    void NoteGhost(int course, const std::string& text) { ghosts_.emplace(course, text); }
    // The run took the coin series' multiplier offer, in a frame: kept by
    // the steps the input holds so far, where its replay takes it again.
    void NoteMultiplied() {
        if (active_) actions_.multiplied.push_back(input_.steps());
    }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // A change of the rocket or handbrake toggle on the settings page
    // counts from the next step.
    void NoteHandling();
    // ... and so does a rebinding, on the CONTROLS page or the controls card.
    void NoteBindings();

    eng::InputRecording input_;
    std::map<int, std::string> ghosts_;
    ReplayFile::FrameActions actions_;
    nlohmann::ordered_json startRecord_;
    double startTime_ = 0.0;
    int bindingsRevision_ = 0;
    std::string lastHash_;
    bool garageModels_ = false;
    bool active_ = false;
};
