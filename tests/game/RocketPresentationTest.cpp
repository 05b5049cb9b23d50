#include <iomanip>
#include <map>
#include <sstream>

#include "engine/render/ParticleSystem.h"
#include "game/camera/VehicleCameraShake.h"
#include "game/scenes/CarTemplates.h"
#include "RocketCarFixture.h"

namespace {

// What a player sees and hears of the car's skills, step by step: the
// sounds that start and stop, how many of each effect emit,
// and the camera shakes (by their length). Only changes are written, each
// after the number of the step it happened in.
class PresentationRecorder {
public:
    PresentationRecorder(eng::World& world, eng::GameObject& car, AudioManager& sounds) : car_(car), sounds_(sounds) {
        shake_ = &world.CreateGameObject("Camera").AddComponent<VehicleCameraShake>();
    }

    void Step(int step) {
        for (const char* name : kSounds) Note(step, std::string("sound ") + name, sounds_.IsPlayingTheClip(name));
        std::map<std::string, int> emitting;
        for (const eng::ParticleSystem* ps : car_.GetComponentsInChildren<eng::ParticleSystem>())
            if (ps->isEmitting())
                ++emitting[ps->gameObject().transform().parent()->gameObject().name() + "/" + ps->gameObject().name()];
        for (auto& [name, count] : effects_) {
            const auto now = emitting.find(name);
            const int n = now == emitting.end() ? 0 : now->second;
            if (n != count) trace_ << step << " effect " << name << " x" << n << "\n";
            count = n;
            if (now != emitting.end()) emitting.erase(now);
        }
        for (const auto& [name, n] : emitting) {
            trace_ << step << " effect " << name << " x" << n << "\n";
            effects_[name] = n;
        }
        if (shake_->m_shakeTimer > 0.0f) {
            trace_ << step << " shake " << shake_->shakeDuration << "\n";
            shake_->m_shakeTimer = 0.0f;
        }
    }
    std::string trace() const { return trace_.str(); }

private:
    static constexpr const char* kSounds[] = {"Jump First", "Flip",           "Jump Second",      "Smash Init",
                                              "Smash End",  "Rocket Impulse", "Rocket Continuous"};

    void Note(int step, const std::string& what, bool on) {
        bool& was = sounds_playing_[what];
        if (was != on) trace_ << step << (on ? " + " : " - ") << what << "\n";
        was = on;
    }

    eng::GameObject& car_;
    AudioManager& sounds_;
    VehicleCameraShake* shake_ = nullptr;
    std::map<std::string, bool> sounds_playing_;
    // Effects emitting now, by anchor and name.
    std::map<std::string, int> effects_;
    std::ostringstream trace_;
};

struct RocketPresentation : RocketCarFixture {
    RocketPresentation() {
        const CarTuning t = CarTemplates::BuiltInTuning();
        rocket->skills = t.skills;
        rocket->jumps = t.jumps;
        rocket->flips = t.flips;
        rocket->smash = t.smash;
        rocket->rocket = t.rocket;
        rocket->drive.isContrailSpeedAvailable = false;
        Begin();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            recorder.Step(++step);
        }
    }
    void TapAndRun(const char* control, int frames) {
        Press(control);
        Run(1);
        Press(control, 0.0f);
        Run(frames - 1);
    }

    PresentationRecorder recorder{world, *car, *sounds};
    int step = 0;
};

}  // namespace

// A jump and a second jump, a jump and a forward flip, a smash that lands
// cleanly, a burn of the rocket and an impulse: what is seen and heard of
// them, in order, is pinned down here, so that moving the effects out of
// the car's physics cannot change them.
TEST_F(RocketPresentation, EverySkillIsSeenAndHeardAsBefore) {
    SetGrounded(4);
    Run(2);
    TapAndRun("<Keyboard>/h", 3);  // first jump
    SetGrounded(0);
    TapAndRun("<Keyboard>/h", 25);  // air press: the window closes into the second jump
    SetGrounded(4);
    Run(5);
    TapAndRun("<Keyboard>/h", 2);  // first jump
    SetGrounded(0);
    Stick(0.0f, 1.0f);
    TapAndRun("<Keyboard>/h", 40);  // air press with the stick forward: a front flip
    Stick(0.0f, 0.0f);
    TapAndRun("<Keyboard>/g", 30);  // smash: turn, hover and slam
    SetGrounded(1);
    Run(2);
    SetGrounded(4);
    Run(20);  // a clean landing
    nitrous->currentNitrous = 10.0f;
    Press("<Keyboard>/b");
    Run(10);  // the burn
    Press("<Keyboard>/b", 0.0f);
    Run(5);
    TapAndRun("<Keyboard>/f", 30);  // impulse

    const char* expected =
        "3 + sound Jump First\n"
        "3 effect Jump Point/Dust(Clone) x1\n"
        "3 shake 0.2\n"
        "18 effect Jump Point/Dust(Clone) x0\n"
        "19 + sound Jump Second\n"
        "19 effect Jump Point/Dust(Clone) x1\n"
        "19 shake 0.15\n"
        "21 - sound Jump First\n"
        "34 effect Jump Point/Dust(Clone) x0\n"
        "36 + sound Jump First\n"
        "36 effect Jump Point/Dust(Clone) x1\n"
        "36 shake 0.2\n"
        "37 - sound Jump Second\n"
        "38 + sound Flip\n"
        "38 effect Contrail L/Contrail(Clone) x1\n"
        "38 effect Contrail R/Contrail(Clone) x1\n"
        "51 effect Jump Point/Dust(Clone) x0\n"
        "54 - sound Jump First\n"
        "59 effect Contrail L/Contrail(Clone) x0\n"
        "59 effect Contrail R/Contrail(Clone) x0\n"
        "64 - sound Flip\n"
        "78 + sound Smash Init\n"
        "78 effect Smash Point/SmashInit(Clone) x1\n"
        "93 effect Smash Point/SmashInit(Clone) x0\n"
        "101 - sound Smash Init\n"
        "110 + sound Smash End\n"
        "110 effect Smash Point/SmashEnd(Clone) x1\n"
        "110 shake 0.5\n"
        "125 effect Smash Point/SmashEnd(Clone) x0\n"
        "130 + sound Rocket Continuous\n"
        "130 effect Rocket Point/Flame(Clone) x1\n"
        "140 - sound Rocket Continuous\n"
        "140 effect Rocket Point/Flame(Clone) x0\n"
        "141 - sound Smash End\n"
        "145 + sound Rocket Impulse\n"
        "145 effect Rocket Point/Impulse(Clone) x1\n"
        "145 shake 0.3\n"
        "160 effect Rocket Point/Impulse(Clone) x0\n";
    EXPECT_EQ(recorder.trace(), expected);
}
