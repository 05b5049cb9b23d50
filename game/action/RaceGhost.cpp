/*
 * Records the car's pose on an even time grid while a race runs and replays the stored best run of
 * the same course as a see-through body. The race's start event loads that best, builds the body
 * and starts the recording coroutine; ring events store times and show the gap; the end event
 * decides whether the new run replaces the best. Update then poses or fades the body each frame.
 * All of them share startTime_ as the zero of race time and racing_ as the gate.
 */
#include "game/action/RaceGhost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/action/MinigameManager.h"
#include "game/action/RaceMinigame.h"
#include "game/action/RunRecorder.h"

namespace {
constexpr const char* kClone = "(Clone)";
// The two poses of one step are one: a step's race time is a sum of the
// same fixed steps, off the grid by rounding alone.
constexpr double kSameTime = 1e-6;
constexpr eng::Color kAhead{0.42f, 0.92f, 0.48f, 1.0f};
constexpr eng::Color kBehind{1.0f, 0.45f, 0.32f, 1.0f};
constexpr eng::Color kEven{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color kGold{1.0f, 0.80f, 0.22f, 1.0f};

// Strips the suffix only at the very end, and once: "Rim(Clone)" gives "Rim", while "Rim(Clone)2"
// stays whole.
std::string WithoutClone(std::string name) {
    const std::size_t at = name.rfind(kClone);
    if (at != std::string::npos && at + std::char_traits<char>::length(kClone) == name.size()) name.resize(at);
    return name;
}

// As the log writes times, in every language: "5.52 s".
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

void SetAlpha(eng::CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}
}  // namespace

RaceGhost::RaceGhost() = default;
RaceGhost::~RaceGhost() = default;

void RaceGhost::Start() {
    // The subscribers capture a handle, not `this`, and look it up at each event, so an event that
    // comes when it no longer resolves does nothing.
    const eng::Handle<RaceGhost> self(this);
    if (RaceMinigame* r = race.get()) {
        r->started.Subscribe([self] {
            if (RaceGhost* g = self.get()) g->OnRaceStarted();
        });
        r->ringPassed.Subscribe([self](int passed) {
            if (RaceGhost* g = self.get()) g->OnRingPassed(passed);
        });
    }
    if (MinigameManager* m = manager.get())
        m->ended.Subscribe([self](bool success) {
            if (RaceGhost* g = self.get()) g->OnEnded(success);
        });
}

void RaceGhost::OnRaceStarted() {
    const RaceMinigame* r = race.get();
    if (!r || !car.get()) return;
    racing_ = true;
    course_ = RaceMinigame::LayoutOf(r->timesCompleted);
    startTime_ = world().clock().fixedTime;
    run_ = GhostFile{};
    run_.course = course_;
    // The step's length at normal speed, even for a race begun in slow
    // motion, which shortens the steps.
    run_.step = world().clock().fixedDeltaTime / world().clock().timeScale;
    CarNames(run_.car, run_.wheels);
    // No step has the count -1, so the Sample below is taken even when the previous race was last
    // sampled in this same step.
    lastStep_ = -1;
    // A new race can begin while the last ghost is still fading; its body goes before another is
    // made.
    if (eng::GameObject* old = body_.get()) world().Destroy(*old);
    body_.reset();
    fadeFrom_ = -1.0;
    ghost_ = LoadBest(course_);
    if (ghost_)
        eng::Log::Info("Racing the ghost of race course " + std::to_string(course_) + ": " + Seconds(ghost_->seconds));
    if (ghost_ && makeBody) body_ = makeBody(world(), ghost_->car, ghost_->wheels);
    // Read before PoseBody first writes an alpha: every later fade is a fraction of this value, so
    // reading it afterwards could take a faded one for the full one.
    fullAlpha_ = BodyAlpha();
    PoseBody(0.0);
    if (ghost_ && bestText.get()) bestText->SetFormat("BEST {0:F2} s", ghost_->seconds);
    if (gapText.get()) gapText->SetLiteral("");
    SetAlpha(racePanel.get(), ghost_ ? 1.0f : 0.0f);
    // Puts the starting pose at race time 0 as entry 0 of the path, on which the grid in Sample
    // counts.
    Sample();
    // The raised number ends a Record loop left from an earlier race, which would otherwise see
    // racing_ true again and go on.
    StartCoroutine(Record(++runNumber_));
}

// Needs `car` to resolve, which OnRaceStarted checks first. `wheels` stays empty unless the
// pivot's first child has the clone suffix.
void RaceGhost::CarNames(std::string& carName, std::string& wheels) const {
    const eng::Transform* t = car.get();
    carName = WithoutClone(t->gameObject().name());
    wheels.clear();
    // Wheels fitted from a template carry its name; a car's own are parts.
    if (const eng::Transform* pivot = t->Find("Pivot FL Wheel"); pivot && pivot->childCount() > 0) {
        const std::string fitted = pivot->GetChild(0)->gameObject().name();
        if (fitted != WithoutClone(fitted)) wheels = WithoutClone(fitted);
    }
}

eng::Routine RaceGhost::Record(int run) {
    while (racing_ && run == runNumber_) {
        Sample();
        co_await eng::WaitForFixedUpdate{};
    }
}

void RaceGhost::Sample() {
    const eng::Transform* t = car.get();
    const eng::Clock& clock = world().clock();
    // A step is sampled once, whoever asks first. A path that reaches kMaxSteps stops growing, and
    // OnEnded then does not count the run as won.
    if (!racing_ || !t || clock.fixedStepCount == lastStep_ || run_.path.size() >= GhostFile::kMaxSteps) return;
    lastStep_ = clock.fixedStepCount;
    const double now = clock.fixedTime - startTime_;
    const GhostPath::Pose pose{t->position(), t->rotation()};
    // Every grid time this step reached, the pose there between this
    // step's and the last (one pose a step, at the step, but in slow motion).
    for (double at = static_cast<double>(run_.path.size()) * run_.step; at <= now + kSameTime;
         at = static_cast<double>(run_.path.size()) * run_.step) {
        // In slow motion a grid time can fall between two steps. With a grid of 0.02 s and steps
        // of 0.006 s, grid time 0.02 lies between 0.018 and 0.024, so u is 0.002 / 0.006, a third
        // of the way from the last pose to this one.
        const double span = now - lastTime_;
        const auto u = static_cast<float>(span > kSameTime ? (at - lastTime_) / span : 1.0);
        run_.path.Add(run_.path.empty() || u >= 1.0f
                          ? pose
                          : GhostPath::Pose{eng::Vector3::Lerp(lastPose_.position, pose.position, u),
                                            eng::Quaternion::Slerp(lastPose_.rotation, pose.rotation, u)});
    }
    // Kept even when the step added no pose, and only after the loop, which still needs the
    // previous step's values.
    lastTime_ = now;
    lastPose_ = pose;
}

void RaceGhost::OnRingPassed(int passed) {
    if (!racing_) return;
    // The last ring may end the race within this step, before Record runs again; sampling here
    // keeps that step in the path.
    Sample();
    const double now = world().clock().fixedTime - startTime_;
    run_.rings.push_back(now);
    // `passed` counts from 1, so ring 1 is compared with rings[0]. Passing at 12.4 s where the
    // ghost took 13.6 s gives -1.2, ahead.
    if (ghost_ && passed >= 1 && static_cast<std::size_t>(passed) <= ghost_->rings.size())
        ShowGap(now - ghost_->rings[static_cast<std::size_t>(passed) - 1]);
}

void RaceGhost::ShowGap(double gap) {
    eng::Text* text = gapText.get();
    if (!text) return;
    // Rounded before the sign is looked at, so that a gap of -0.04 shows as an even "0.0 s" and
    // not as a coloured "-0.0 s".
    const double tenths = std::round(gap * 10.0) / 10.0;
    if (tenths == 0.0) {
        text->SetFormat("{0:F1} s", 0.0);
        text->SetColor(kEven);
    } else {
        text->SetFormat(tenths < 0.0 ? "{0:F1} s" : "+{0:F1} s", tenths);
        text->SetColor(tenths < 0.0 ? kAhead : kBehind);
    }
}

void RaceGhost::OnEnded(bool success) {
    if (!racing_) return;
    racing_ = false;
    const RaceMinigame* r = race.get();
    // A win needs a time for every ring and a path that did not fill up.
    const bool won = success && r && static_cast<int>(run_.rings.size()) == r->collectableTotals &&
                     run_.path.size() < GhostFile::kMaxSteps;
    // The run's time is that of its last ring, not the moment this event arrives. An equal time
    // does not replace the best.
    const double seconds = won ? run_.rings.back() : 0.0;
    const bool newBest = won && (!ghost_ || seconds < ghost_->seconds);
    if (newBest) KeepBest(seconds);
    // ghost_ is still the old best here, since KeepBest leaves it alone; the next race picks up
    // the new one through LoadBest.
    ShowResult(won, seconds, newBest);
    SetAlpha(racePanel.get(), 0.0f);
    fadeFrom_ = world().clock().time;
}

void RaceGhost::KeepBest(double seconds) {
    run_.seconds = seconds;
    const std::string text = run_.ToText();
    // Kept in memory first, so the next race here need not wait for the file, and a replay, which
    // returns below, still meets its new best.
    setHere_[course_] = text;
    eng::Log::Info("New best on race course " + std::to_string(course_) + ": " + Seconds(seconds) +
                   (ghost_ ? " (was " + Seconds(ghost_->seconds) + ")" : ""));
    if (replayGhosts) return;
    // Off the frame: the file is flushed to the disk on the writer's thread.
    if (!writer_) writer_ = std::make_unique<eng::BackgroundFileWriter>();
    writer_->Write(GhostFile::PathOf(course_), text);
    eng::Log::Info("Best run kept as the ghost " + GhostFile::PathOf(course_));
}

void RaceGhost::OnDestroy() { writer_.reset(); }

void RaceGhost::ReportWriteFailures() {
    if (!writer_ || !writer_->hasFailures()) return;
    for (const std::string& failure : writer_->TakeFailures())
        eng::Log::Warning("The best run was not kept as a ghost: " + failure);
}

// A best set here wins over the replay's ghosts, and those over the file. While a replay plays, a
// course it has no ghost for gets none, without a look at the folder.
std::optional<GhostFile> RaceGhost::LoadBest(int course) {
    std::string error;
    if (const auto here = setHere_.find(course); here != setHere_.end()) return GhostFile::Parse(here->second, error);
    if (replayGhosts) {
        const auto kept = replayGhosts->find(course);
        if (kept == replayGhosts->end()) return std::nullopt;
        auto ghost = GhostFile::Parse(kept->second, error);
        if (!ghost)
            eng::Log::Warning("The replay's ghost of race course " + std::to_string(course) + " not used: " + error);
        return ghost;
    }
    const std::string path = GhostFile::PathOf(course);
    auto ghost = GhostFile::Read(path, error);
    // A file that names another course is refused, as its path would not fit these rings; the
    // reason goes into the warning below.
    if (ghost && ghost->course != course) {
        error = "it is the ghost of race course " + std::to_string(ghost->course);
        ghost.reset();
    }
    if (!ghost) {
        if (!error.empty()) eng::Log::Warning("Ghost " + path + " not used: " + error + "; the race runs without one");
        return std::nullopt;
    }
    NoteForReplay(course, ghost->ToText());
    return ghost;
}

void RaceGhost::NoteForReplay(int course, const std::string& text) {
    if (RunRecorder* r = recorder.get()) r->NoteGhost(course, text);
}

void RaceGhost::ShowResult(bool won, double seconds, bool newBest) {
    eng::Text* title = resultTitle.get();
    eng::Text* line = resultLine.get();
    if (!title || !line) return;
    if (!won && !ghost_) return;
    if (newBest) {
        title->SetText("NEW BEST!");
        title->SetColor(kGold);
        line->SetFormat("TIME {0:F2} s", seconds);
    } else {
        // ghost_ is set in this branch: a win without one is a new best, and a loss without one
        // has returned above.
        title->SetFormat(won ? "TIME {0:F2} s" : "BEST {0:F2} s", won ? seconds : ghost_->seconds);
        title->SetColor(kEven);
        if (won)
            line->SetFormat("BEST {0:F2} s", ghost_->seconds);
        else
            line->SetLiteral("");
    }
    SetAlpha(resultPanel.get(), 1.0f);
    resultUntil_ = world().clock().time + resultSeconds;
}

void RaceGhost::Update() {
    ReportWriteFailures();
    const double now = world().clock().time;
    if (resultUntil_ >= 0.0) {
        const double left = resultUntil_ - now;
        // Full until the last fadeSeconds, then down to 0: with 4 s shown and a fade of 1 s, it is
        // at half after 3.5 s.
        SetAlpha(resultPanel.get(), static_cast<float>(std::clamp(left / fadeSeconds, 0.0, 1.0)));
        if (left <= 0.0) resultUntil_ = -1.0;
    }
    if (!body_.get()) return;
    if (racing_ || fadeFrom_ < 0.0) {
        PoseBody(now - startTime_);
        return;
    }
    // The race is over: the ghost fades where it stands.
    const float alpha = fullAlpha_ * static_cast<float>(1.0 - (now - fadeFrom_) / fadeSeconds);
    if (alpha > 0.0f) {
        // A ghost that finished first may already be partly faded; the smaller alpha keeps it from
        // brightening again when the race ends.
        SetBodyAlpha(std::min(alpha, BodyAlpha()));
        return;
    }
    world().Destroy(*body_.get());
    body_.reset();
}

// Along its path to the finish, then a moment there, fading.
void RaceGhost::PoseBody(double raceTime) {
    eng::GameObject* b = body_.get();
    if (!b || !ghost_) return;
    // Grid entry n is the pose at n steps, so time over step is a fractional index: 1.01 s at 0.02
    // s a step is 50.5.
    const GhostPath::Pose pose = ghost_->path.Sample(raceTime / ghost_->step);
    b->transform().SetPositionAndRotation(pose.position, pose.rotation);
    const double past = raceTime - ghost_->seconds;
    SetBodyAlpha(fullAlpha_ * static_cast<float>(past <= 0.0 ? 1.0 : std::max(0.0, 1.0 - past / fadeSeconds)));
}

// The parts share the one look; none without a body.
eng::Material* RaceGhost::BodyLook() const {
    const eng::GameObject* b = body_.get();
    if (!b) return nullptr;
    // Setting the colour on the first part's shared material therefore fades the whole body.
    const std::vector<eng::MeshRenderer*> parts = b->GetComponentsInChildren<eng::MeshRenderer>();
    return parts.empty() ? nullptr : parts.front()->sharedMaterial().get();
}

float RaceGhost::BodyAlpha() const {
    const eng::Material* look = BodyLook();
    return look ? look->color().a : 0.0f;
}

void RaceGhost::SetBodyAlpha(float alpha) {
    eng::Material* look = BodyLook();
    if (!look) return;
    eng::Color c = look->color();
    c.a = alpha;
    look->SetColor(c);
}
