/*
 * Gathers everything a replay needs while the run goes on and writes it out when the arena is
 * destroyed. Start takes the opening state and has the input system fill input_; LateUpdate adds
 * changed settings and bindings and refreshes the car's hash. OnDestroy stops the recording, moves
 * the gathered data into a ReplayFile and hands it to the archive. active_ ties these together:
 * unless Start got through, the other two do nothing.
 */
#include "game/action/RunRecorder.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/state/AccessibilityOptions.h"
#include "game/state/DataController.h"
#include "game/state/ReplayArchive.h"
#include "game/state/ReplayFile.h"
#include "game/state/ReplaySession.h"
#include "game/state/RestoreMoment.h"

bool RunRecorder::enabled = true;

void RunRecorder::Start() {
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!enabled || ReplaySession::playing() || !input || !DataController::instance) return;
    // Taken now, before the run's coins and wins change the record.
    startRecord_ = DataController::instance->gameData.ToJson();
    garageModels_ = static_cast<bool>(DataController::instance->CarPrefabSelected);
    startTime_ = world().clock().fixedTime;
    // The input system writes into this member from here on, so OnDestroy has to detach it before
    // input_ is moved away.
    input->Record(&input_);
    active_ = true;
    // Entries at step 0 give the state the run began with, and Note relies on them: it reads
    // back() of a list that must not be empty.
    actions_.handling.push_back({0, AccessibilityOptions::handling()});
    actions_.bindings.push_back({0, input->bindingOverrides().entries()});
    bindingsRevision_ = input->bindingOverrides().revision();
}

// Read after every frame, so that the file holds the car as the run left
// it even when the car goes before the recorder does.
void RunRecorder::LateUpdate() {
    if (active_) NoteHandling();
    if (active_) NoteBindings();
    const eng::Transform* t = car.get();
    if (!active_ || !t || !carHash) return;
    char text[17];
    // Same format as ReplayDirector uses, since the two hashes are compared as text.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(carHash(*t)));
    lastHash_ = text;
}

namespace {
// `now` from `step` on, in place of the latest change when that was made
// since the same step.
template <typename Change, typename Value>
void Note(std::vector<Change>& changes, Value Change::*value, long step, const Value& now) {
    // Two changes with 120 steps recorded leave one entry for step 120, holding the second value;
    // a change at 121 adds another.
    if (changes.back().*value == now) return;
    if (changes.back().step == step)
        changes.back().*value = now;
    else
        changes.push_back({step, now});
}
}  // namespace

void RunRecorder::NoteHandling() {
    Note(actions_.handling, &ReplayFile::HandlingChange::handling, input_.steps(), AccessibilityOptions::handling());
}

void RunRecorder::NoteBindings() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    // The revision spares copying and comparing the whole set of bindings in frames where none
    // changed.
    if (!input || input->bindingOverrides().revision() == bindingsRevision_) return;
    bindingsRevision_ = input->bindingOverrides().revision();
    Note(actions_.bindings, &ReplayFile::BindingsChange::entries, input_.steps(), input->bindingOverrides().entries());
}

void RunRecorder::OnDestroy() {
    if (!active_) return;
    active_ = false;
    if (eng::InputSystem* input = eng::InputSystem::Current()) input->Record(nullptr);
    // A run that ended before its first physics step has nothing to play back, so no file is made.
    if (input_.steps() == 0) return;
    ReplayFile replay;
    replay.recordedAt = RestoreMoment::Now();
    replay.randomState = randomState;
    replay.startRecord = startRecord_;
    replay.seconds = world().clock().fixedTime - startTime_;
    replay.carHash = lastHash_;
    replay.garageModels = garageModels_;
    if (DataController::instance) {
        const ReplayFile::Earnings earned = replay.EarnedBy(DataController::instance->gameData.progressData);
        replay.coinsEarned = earned.coins;
        replay.minigamesWon = earned.minigames;
    }
    replay.input = std::move(input_);
    replay.ghosts = std::move(ghosts_);
    replay.actions = std::move(actions_);
    std::string error;
    const std::string path = ReplayArchive::Keep(replay, error);
    // An empty path is how Keep reports failure, with the reason in error.
    if (path.empty())
        eng::Log::Warning("The run was not kept as a replay: " + error);
    else
        eng::Log::Info("Run kept as a replay: " + path);
}
