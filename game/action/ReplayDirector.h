#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CameraSwitcher;
class EscapeSceneLoad;
class FreeFlyCamera;
namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng

// The arena while a kept run is watched (ReplaySession): the run's input
// drives the car step for step from the first physics step, and the
// watcher steers the playback. P (or the pad's Start) pauses, 1 to 4 set
// 0.5x, 1x, 2x and 4x (the pad's shoulders one speed down or up), F (or
// the pad's Y) switches between the chase camera and a free camera,
// Escape (or B) goes back to the garage. A speed changes how many physics
// steps run per real second, never the steps themselves, so the run ends
// on the same car at every speed. At the run's last step the playback
// stops, says where the car ended ("Replay ended: car hash H (the run
// ended on R)") and, a moment later, goes back to the garage; leaving
// the arena gives the player's own record back.
class ReplayDirector : public eng::Component {
public:
    static constexpr std::array<float, 4> kSpeeds{0.5f, 1.0f, 2.0f, 4.0f};

    eng::Handle<eng::Transform> car;
    std::function<std::uint64_t(const eng::Transform&)> carHash;
    eng::Handle<EscapeSceneLoad> way;
    eng::Handle<CameraSwitcher> cameras;
    eng::Handle<FreeFlyCamera> freeCamera;
    eng::Handle<eng::Text> clockText;
    eng::Handle<eng::Text> speedText;
    float endHold = 2.0f;  // real seconds the last moment stays on screen

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // One of kSpeeds, by index; a change is logged ("Replay at 4x").
    void SetSpeed(int index);
    void TogglePause();
    void ToggleFreeCamera();
    void Leave();
    float speed() const { return kSpeeds[static_cast<std::size_t>(speedIndex_)]; }
    bool paused() const { return paused_; }
    bool ended() const { return ended_; }
    bool freeCameraOn() const { return freeOn_; }

private:
    void ReadControls();
    void ShowStrip();
    void ReportEnd();
    void StandDown();
    eng::GameObject* ChaseCamera() const;

    int speedIndex_ = 1;
    bool paused_ = false;
    bool ended_ = false;
    bool reported_ = false;
    bool freeOn_ = false;
    bool leaving_ = false;
    double startTime_ = 0.0;
    float heldFor_ = 0.0f;
};
