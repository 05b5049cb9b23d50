/*
 * Plays a kept run back through the input system and sets the pace by writing the world clock's
 * playback rate. Controls and the end of the input change flags and a speed index; Update turns
 * these into one rate each frame, with leaving first, then ended or paused, then the chosen speed.
 * FixedUpdate notices that the input has run out, Update holds the last moment on screen, and
 * LateUpdate reports the result. Every way out meets in StandDown, which waits for the scene
 * loader to say it is leaving.
 */
#include "game/action/ReplayDirector.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/action/BackPress.h"
#include "game/camera/CameraSwitcher.h"
#include "game/camera/FreeFlyCamera.h"
#include "game/startup/EscapeSceneLoad.h"
#include "game/state/DataController.h"
#include "game/state/ReplaySession.h"

namespace {

using Pad = eng::Gamepad::Button;

}  // namespace

void ReplayDirector::Start() {
    const ReplayFile* replay = ReplaySession::replay();
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!replay || !input) return;
    input->Replay(replay->input);
    // The strip's clock counts from here, so time the world had already run before the replay is
    // left out of it.
    startTime_ = world().clock().fixedTime;
    ShowStrip();
}

// Inside the step that took the run's last input: no step after it runs,
// so the car stands where the run left it.
void ReplayDirector::FixedUpdate() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (ended_ || !input) return;
    if (input->replaying()) return;
    ended_ = true;
    // Set here as well as in Update, because more physics steps could otherwise follow within the
    // same frame. Update then holds the rate at 0 through ended_.
    world().clock().playbackRate = 0.0f;
}

// Controls are read before the rate is worked out, so a pause or a new speed counts in the frame
// of its key press.
void ReplayDirector::Update() {
    ReadControls();
    if (const EscapeSceneLoad* back = way.get(); back && back->leaving() && !leaving_) StandDown();
    // Leaving outranks the rest: a watcher who goes back while paused at 4x gets a rate of 1, not
    // 0 or 4, and the fade can run.
    world().clock().playbackRate = leaving_ ? 1.0f : ended_ || paused_ ? 0.0f : speed();
    // Wall time, since the game clock stands still at rate 0 and would never reach endHold.
    if (ended_) heldFor_ += world().clock().wallDeltaTime;
    if (ended_ && heldFor_ >= endHold) Leave();
    ShowStrip();
}

void ReplayDirector::ReadControls() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return;
    if (input->GetKeyDown(eng::Key::P) || input->GetPadButtonDown(Pad::Start)) TogglePause();
    // Relies on the digit keys having consecutive codes: i = 2 reads Digit3 and picks kSpeeds[2],
    // which is 2x.
    for (int i = 0; i < static_cast<int>(kSpeeds.size()); ++i)
        if (input->GetKeyDown(static_cast<eng::Key>(static_cast<int>(eng::Key::Digit1) + i))) SetSpeed(i);
    // No check for the ends is needed here: at index 0 this asks for -1, which SetSpeed turns
    // away.
    if (input->GetPadButtonDown(Pad::LeftShoulder)) SetSpeed(speedIndex_ - 1);
    if (input->GetPadButtonDown(Pad::RightShoulder)) SetSpeed(speedIndex_ + 1);
    if (input->GetKeyDown(eng::Key::F) || input->GetPadButtonDown(Pad::North)) ToggleFreeCamera();
}

// After every Update, so a back press a menu has used does not also leave.
void ReplayDirector::LateUpdate() {
    if (BackPress::Take()) Leave();
    // ended_ stays true until the arena goes, so reported_ is what keeps the report to a single
    // one.
    if (ended_ && !reported_) ReportEnd();
}

void ReplayDirector::ReportEnd() {
    reported_ = true;
    const ReplayFile* replay = ReplaySession::replay();
    const eng::Transform* t = car.get();
    // Sixteen hex digits and the terminator. The text stays "none" without a car or a hash
    // function, which then counts as a mismatch with a recorded hash.
    char hash[17] = "none";
    if (t && carHash) std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(carHash(*t)));
    const std::string run = replay ? replay->carHash : "";
    const std::string line = std::string("Replay ended: car hash ") + hash + " (the run ended on " + run + ")";
    if (run == hash)
        eng::Log::Info(line);
    else
        eng::Log::Warning(line + ": the replay went otherwise than its run");
    const DataController* data = DataController::instance;
    if (!replay || !data) return;
    bool sameCoins = true;
    // CoinsLine gives both the text to log and, through sameCoins, whether the coins agree with
    // the run's.
    const std::string coins = replay->CoinsLine(data->gameData.progressData, sameCoins);
    if (sameCoins)
        eng::Log::Info(coins);
    else
        eng::Log::Warning(coins + ": the replay went otherwise than its run");
}

void ReplayDirector::SetSpeed(int index) {
    // speed() indexes kSpeeds without a check, so speedIndex_ must stay within it; this test is
    // what keeps it there.
    if (index < 0 || index >= static_cast<int>(kSpeeds.size()) || index == speedIndex_) return;
    speedIndex_ = index;
    char line[32];
    std::snprintf(line, sizeof line, "Replay at %gx", static_cast<double>(speed()));
    eng::Log::Info(line);
}

void ReplayDirector::TogglePause() { paused_ = !paused_; }

eng::GameObject* ReplayDirector::ChaseCamera() const {
    const CameraSwitcher* s = cameras.get();
    if (!s || s->currentCameraIndex < 0 || s->currentCameraIndex >= static_cast<int>(s->cameras.size())) return nullptr;
    return s->cameras[static_cast<std::size_t>(s->currentCameraIndex)].get();
}

// The free camera starts where the chase camera stood, and hands back to
// it the same way.
void ReplayDirector::ToggleFreeCamera() {
    FreeFlyCamera* free = freeCamera.get();
    eng::GameObject* chase = ChaseCamera();
    // Both cameras are needed before anything changes; otherwise freeOn_ could say one thing and
    // the active camera another.
    if (!free || !chase) return;
    freeOn_ = !freeOn_;
    if (freeOn_) free->StartFrom(chase->transform());
    chase->SetActive(!freeOn_);
    free->gameObject().SetActive(freeOn_);
}

// GoBack comes first because StandDown does nothing until the loader reports that it is leaving.
void ReplayDirector::Leave() {
    if (EscapeSceneLoad* back = way.get()) back->GoBack();
    StandDown();
}

// The way out (Escape, B, the HUD's garage button, the run's end) fades
// on the game clock, so the world runs again while it does: without the
// car, which the run no longer drives.
void ReplayDirector::StandDown() {
    const EscapeSceneLoad* back = way.get();
    if (leaving_ || !back || !back->leaving()) return;
    leaving_ = true;
    world().clock().playbackRate = 1.0f;
    if (eng::Transform* t = car.get()) t->gameObject().SetActive(false);
}

void ReplayDirector::OnDestroy() {
    // A pause or the run's end leaves the rate at 0, so it is put back whichever way the arena
    // goes.
    world().clock().playbackRate = 1.0f;
    ReplaySession::Leave();
}

void ReplayDirector::ShowStrip() {
    const ReplayFile* replay = ReplaySession::replay();
    if (eng::Text* c = clockText.get(); c && replay)
        c->SetLiteral(ReplayFile::ClockText(world().clock().fixedTime - startTime_) + " / " +
                      ReplayFile::ClockText(replay->seconds));
    eng::Text* s = speedText.get();
    if (!s) return;
    // The end is tested before the pause, as in Update, so a replay that is both shows END.
    if (ended_)
        s->SetText("END");
    else if (paused_)
        s->SetText("PAUSED");
    else
        s->SetFormat("{0}x", speed());
}
