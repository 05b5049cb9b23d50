#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/state/GhostFile.h"

class MinigameManager;
class RaceMinigame;
class RunRecorder;
namespace eng {
class BackgroundFileWriter;
class CanvasGroup;
class GameObject;
class Material;
class Text;
class Transform;
class World;
}  // namespace eng

// The player's best run of each race course, raced again. A race on a
// course with a best shows that run as a see-through ghost car that
// drives its recorded path step for step (drawn between its steps at the
// frame's time), waits a moment at the finish and fades; at each ring the
// HUD shows the gap to it ("-1.2 s" ahead, "+0.4 s" behind), and the end
// of the race shows the best time and whether it is a new one. A race won
// faster than the best (or the first won) replaces the course's file; a
// slower or lost one leaves it.
//
// The ghost is meshes alone: it touches nothing and nothing reads it, so
// the car drives exactly as it would without it. The player's run is
// recorded after each physics step, on the race clock's grid of steps (a
// slow motion in the race is sampled where its steps cross the grid).
class RaceGhost : public eng::Component {
public:
    // While a replay plays: the ghosts its run had met, by course. The
    // ghosts folder is then neither read nor written; a best set during
    // the replay counts for the rest of it alone.
    std::optional<std::map<int, std::string>> replayGhosts;

    eng::Handle<RaceMinigame> race;
    eng::Handle<MinigameManager> manager;
    eng::Handle<eng::Transform> car;
    eng::Handle<RunRecorder> recorder;
    // The see-through body of the car `car` on wheels `wheels` (template
    // names, the wheels empty for the car's own); none for a car unknown.
    std::function<eng::GameObject*(eng::World& world, const std::string& car, const std::string& wheels)> makeBody;

    eng::Handle<eng::CanvasGroup> racePanel;  // the best time and the gap, while a ghost races
    eng::Handle<eng::Text> bestText;
    eng::Handle<eng::Text> gapText;
    eng::Handle<eng::CanvasGroup> resultPanel;  // the end of a race
    eng::Handle<eng::Text> resultTitle;
    eng::Handle<eng::Text> resultLine;
    float resultSeconds = 4.0f;  // how long the end of a race shows
    float fadeSeconds = 1.0f;    // the ghost's fade, at the finish or the race's end

    RaceGhost();
    ~RaceGhost() override;

    void Start() override;
    void Update() override;
    // Waits for a best still being written.
    void OnDestroy() override;

    // The best the race under way is run against, if any.
    const GhostFile* ghost() const { return ghost_ ? &*ghost_ : nullptr; }
    eng::GameObject* body() const { return body_.get(); }

private:
    void OnRaceStarted();
    void OnRingPassed(int passed);
    void OnEnded(bool success);
    eng::Routine Record(int run);
    // The car's pose at the step under way, once per step.
    void Sample();
    std::optional<GhostFile> LoadBest(int course);
    void NoteForReplay(int course, const std::string& text);
    void KeepBest(double seconds);
    void ReportWriteFailures();
    void ShowGap(double gap);
    void ShowResult(bool won, double seconds, bool newBest);
    void PoseBody(double raceTime);
    eng::Material* BodyLook() const;
    float BodyAlpha() const;
    void SetBodyAlpha(float alpha);
    void CarNames(std::string& carName, std::string& wheels) const;

    std::unique_ptr<eng::BackgroundFileWriter> writer_;
    std::optional<GhostFile> ghost_;
    eng::Handle<eng::GameObject> body_;
    // A best set in this arena, by course: what its next race meets.
    std::map<int, std::string> setHere_;
    GhostFile run_;  // the player's run under way
    bool racing_ = false;
    int runNumber_ = 0;
    int course_ = 0;
    double startTime_ = 0.0;
    long lastStep_ = -1;
    double lastTime_ = 0.0;
    GhostPath::Pose lastPose_;
    float fullAlpha_ = 0.0f;  // the body's own, as it was made
    double fadeFrom_ = -1.0;  // game time the body began to fade after the race, or -1
    double resultUntil_ = -1.0;
};
