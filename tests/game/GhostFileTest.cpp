#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/state/GhostFile.h"
#include "tests/game/StateTestSupport.h"
#include "tests/support/TestFolder.h"

namespace {

// A car's race as the arena sees it, 0.02 s a step: a drive at 30 m/s on
// a bend, a jump with a whole forward flip in 30 steps, a landing that
// stops the fall within a step, and a drop into the pool's respawn 80 m
// away (the biggest step a path takes).
std::vector<GhostPath::Pose> ARace() {
    std::vector<GhostPath::Pose> poses;
    eng::Vector3 at{-12.3456f, 0.08f, 40.0f};
    float yaw = 0.0f;
    for (int step = 0; step < 400; ++step) {
        yaw += 0.35f;
        float pitch = 0.0f;
        at += eng::Quaternion::Euler(0.0f, yaw, 0.0f) * eng::Vector3{0.0f, 0.0f, 0.6f};
        if (step >= 100 && step < 130) {
            const float u = static_cast<float>(step - 100) / 30.0f;
            at.y = 0.08f + 9.0f * u * (1.0f - u);
            pitch = 360.0f * u;
        } else {
            at.y = 0.08f;
        }
        if (step == 300) at += {80.0f, 3.0f, -20.0f};
        poses.push_back({at, eng::Quaternion::Euler(pitch, yaw, 0.0f)});
    }
    return poses;
}

GhostFile AGhost() {
    GhostFile g;
    g.course = 3;
    g.car = "Hatch";
    g.wheels = "Street";
    g.seconds = 7.98;
    g.rings = {1.5, 3.25, 5.0, 7.98};
    for (const GhostPath::Pose& p : ARace()) g.path.Add(p);
    return g;
}

// The angle between two rotations in degrees, from the vector part of the
// turn from one to the other in double precision: acos of a float dot
// product near 1 is off by hundredths of a degree.
double Degrees(eng::Quaternion a, eng::Quaternion b) {
    const double aw = a.w, ax = -a.x, ay = -a.y, az = -a.z;  // a's inverse, times b
    const double w = aw * b.w - ax * b.x - ay * b.y - az * b.z;
    const double x = aw * b.x + ax * b.w + ay * b.z - az * b.y;
    const double y = aw * b.y - ax * b.z + ay * b.w + az * b.x;
    const double z = aw * b.z + ax * b.y - ay * b.x + az * b.w;
    return 2.0 * std::atan2(std::sqrt(x * x + y * y + z * z), std::abs(w)) * 180.0 / 3.14159265358979;
}

std::string Refusal(const std::string& text) {
    std::string error;
    EXPECT_FALSE(GhostFile::Parse(text, error)) << text.substr(0, 200);
    return error;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

}  // namespace

// Read back, every step of the path lies within the rounding bound of the
// pose recorded and turns by far less than a degree, through the flip and
// across the respawn; the rest of the file reads back as written.
TEST(GhostFile, APathReadsBackStepForStepWithinItsRounding) {
    const GhostFile ghost = AGhost();
    const std::string text = ghost.ToText();
    std::string error;
    const auto back = GhostFile::Parse(text, error);
    ASSERT_TRUE(back) << error;
    const std::vector<GhostPath::Pose> race = ARace();
    ASSERT_EQ(back->path.size(), race.size());
    for (std::size_t step = 0; step < race.size(); ++step) {
        const GhostPath::Pose p = back->path.At(step);
        ASSERT_LE((p.position - race[step].position).magnitude(), GhostPath::kPositionBound + 1e-5) << step;
        ASSERT_LT(Degrees(p.rotation, race[step].rotation), 0.01) << step;
    }
    // Between two steps the ghost is drawn between their poses.
    const GhostPath::Pose half = back->path.Sample(10.5);
    EXPECT_NEAR((half.position - (race[10].position + race[11].position) * 0.5f).magnitude(), 0.0f, 2e-3f);
    EXPECT_EQ(back->rings, ghost.rings);
    EXPECT_EQ(back->car, "Hatch");
    EXPECT_EQ(back->wheels, "Street");
    EXPECT_EQ(back->course, 3);
    EXPECT_DOUBLE_EQ(back->seconds, 7.98);
    EXPECT_LT(text.size(), race.size() * 14) << "a few bytes a step";
}

// Each bad file is refused with what is wrong with it; nothing of it is used.
TEST(GhostFile, ABadFileIsRefusedWithItsFault) {
    const std::string good = AGhost().ToText();
    GhostFile tooLong = AGhost();
    for (std::size_t i = tooLong.path.size(); i <= GhostFile::kMaxSteps; ++i) tooLong.path.Add(tooLong.path.At(0));
    GhostFile slowRings = AGhost();
    slowRings.rings = {3.0, 2.0, 7.98};
    GhostFile noPath = AGhost();
    noPath.path = GhostPath{};

    struct Case {
        const char* what;
        std::string text;
        const char* fault;
    };
    const std::string path = good.substr(good.find("\"path\":\"") + 8, 40);
    const Case cases[] = {
        {"another version", Replaced(good, "\"version\":1", "\"version\":2"),
         "ghost of version 2; this build plays version 1"},
        {"an edited time", Replaced(good, "\"seconds\":7.98", "\"seconds\":6.98"), "checksum does not match"},
        {"an edited path", Replaced(good, path, std::string(path.rbegin(), path.rend())), "checksum does not match"},
        {"cut short", good.substr(0, good.size() / 2), "cut short or damaged"},
        {"another format", "{\"format\":\"boostfield-replay\",\"version\":1}", "no Boostfield ghost"},
        {"nested without end", std::string(10000, '['), "cut short or damaged"},
        {"rings out of order", slowRings.ToText(), "do not add up"},
        {"no step", noPath.ToText(), "do not add up"},
        {"more steps than any race", tooLong.ToText(), "do not add up"},
    };
    for (const Case& c : cases) EXPECT_NE(Refusal(c.text).find(c.fault), std::string::npos) << c.what;
}

// A path whose text does not hold as many steps as the file says, or holds
// more, or holds what no car could do, is refused.
TEST(GhostFile, APathThatDoesNotAddUpIsRefused) {
    const GhostFile ghost = AGhost();
    const std::string text = ghost.path.Encode();
    struct Case {
        const char* what;
        std::string text;
        std::size_t steps;
        const char* fault;
    };
    const Case cases[] = {
        {"cut short", text.substr(0, text.size() - 8), ghost.path.size(), "cut short at step"},
        {"one step more", text, ghost.path.size() + 1, "cut short at step"},
        {"one step fewer", text, ghost.path.size() - 1, "runs on past"},
        {"not base 64", text.substr(0, 20) + "*" + text.substr(21), ghost.path.size(), "not base 64"},
        {"a zero rotation", "AAAAAAAAAAAA", 1, "leaves the world"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(GhostPath::Decode(c.text, c.steps, error)) << c.what;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
    }
}

// A file past the size cap, or no regular file, is not read; no file at
// all is no fault (the first race on a course has no ghost).
TEST(GhostFile, AFileBeyondTheCapIsNotReadAndNoFileIsNoFault) {
    TempDataDir data;
    std::filesystem::create_directories(std::filesystem::path(GhostFile::PathOf(0)).parent_path());
    std::string error;
    EXPECT_FALSE(GhostFile::Read(GhostFile::PathOf(0), error));
    EXPECT_TRUE(error.empty()) << error;
    std::ofstream(GhostFile::PathOf(1)) << std::string(GhostFile::kMaxBytes + 1, ' ');
    EXPECT_FALSE(GhostFile::Read(GhostFile::PathOf(1), error));
    EXPECT_FALSE(error.empty());
    std::filesystem::create_directories(GhostFile::PathOf(2));
    error.clear();
    EXPECT_FALSE(GhostFile::Read(GhostFile::PathOf(2), error)) << "a folder";
    EXPECT_FALSE(error.empty());
    TempDataDir::Write(GhostFile::PathOf(3), AGhost().ToText());
    EXPECT_TRUE(GhostFile::Read(GhostFile::PathOf(3), error)) << error;
}
