/*
 * Guards the path from a car's JSON tuning file to the components of the spawned car. One test
 * holds the shipped files equal to the built-in tuning, one feeds CarTuningFile::Load broken files
 * and checks both the fallback and the single log message, and one writes a file and instantiates
 * the rocket car to see its values arrive. Load takes the built-in tuning as its fallback, so a
 * result equal to it proves nothing by itself; the log shows whether the file was really used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RegularFile.h"
#include "engine/vehicle/VehicleController.h"
#include "game/scenes/CarModels.h"
#include "game/scenes/CarTemplates.h"
#include "game/vehicle/CarTuningFile.h"
#include "game/vehicle/NitrousSystem.h"
#include "game/vehicle/VehicleRocket.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// The list follows CarModels::kCount, so a newly added model fails the test until it has a file of
// its own.
std::vector<std::string> ShippedModels() {
    std::vector<std::string> models{"Rocket Car"};
    for (int i = 0; i < CarModels::kCount; ++i) models.push_back(CarModels::DisplayName(i));
    return models;
}

// Binary mode writes the text byte for byte. The temporary stream closes at the end of the
// statement, so the file is complete before anything reads it.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Where a test car's files go: the game's assets folder for the test, put
// back when it ends.
class AssetsFolder {
public:
    // The folder must exist before a test writes into it, and the assets path must be switched
    // before a car is instantiated.
    AssetsFolder() {
        fs::create_directories(folder.path() / "cars");
        eng::Paths::SetAssetsDir(folder.path().string());
    }
    // This body runs before the `folder` member is destroyed, so the assets path no longer points
    // at the folder when it goes.
    ~AssetsFolder() { eng::Paths::SetAssetsDir(""); }
    fs::path Car(const std::string& file) const { return folder.path() / "cars" / file; }

private:
    TestFolder folder{"bf-car-tuning"};
};

}  // namespace

// Every car file the game ships says exactly what the game has built in,
// every field of it, so that the shipped cars drive as they always have.
TEST(CarTuningFileTest, ShippedFilesHoldEveryBuiltInValue) {
    const CarTuning builtIn = CarTemplates::BuiltInTuning();
    for (const std::string& model : ShippedModels()) {
        SCOPED_TRACE(model);
        const std::string path = CarTuningFile::PathOf(model);
        // The size limit is 1 MiB (1 << 20 bytes).
        const eng::RegularFile::Result file = eng::RegularFile::Read(path, 1 << 20);
        ASSERT_EQ(file.status, eng::RegularFile::Status::Ok) << path << ": " << file.error;
        std::string fault;
        const auto shipped = eng::JsonText::Parse(file.text, 16, fault);
        ASSERT_TRUE(shipped) << fault;
        // Compares the whole documents, so a field that is missing, extra or different fails. Both
        // sides become plain nlohmann::json, which sorts its keys, so the order in the file does
        // not matter. On failure the message prints the exact text the file should hold.
        EXPECT_EQ(nlohmann::json(*shipped), nlohmann::json(CarTuningFile::ToJson(builtIn)))
            << "write " << path << " as:\n"
            << CarTuningFile::ToJson(builtIn).dump(2);
        eng::LogCapture log;
        EXPECT_EQ(CarTuningFile::Load(path, builtIn), builtIn);
        // Needed beside the comparison above: a file that failed to load would also yield the
        // built-in values, but not silently.
        EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
    }
}

// What a broken file or field does: the log names the file and the field,
// and only what is broken keeps its built-in value. Each file also sets
// the second jump to 3 m, which must be taken whenever the file is read.
TEST(CarTuningFileTest, AFaultFallsBackAndIsNamed) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no file at all
        eng::LogLevel level;
        std::vector<std::string> logged;  // fragments of the one message
        bool fileRead;                    // the good field is taken
    };
    // Has no outer braces, so each case can add its faulty part after it. The case with jumpHeight
    // -3 writes a second "jumps" object and repeats the 3 in it, so the good value is there
    // whichever of the two is kept.
    const std::string good = R"("jumps": {"secondJumpHeight": 3})";
    const std::vector<Case> cases{
        {"missing file", std::nullopt, eng::LogLevel::Error, {"built-in values are used"}, false},
        {"broken JSON",
         "{" + good + ", \"drive\": {",
         eng::LogLevel::Error,
         {"not valid JSON", "built-in values"},
         false},
        {"not an object", "[1, 2]", eng::LogLevel::Error, {"not a JSON object"}, false},
        {"too deep", std::string(40, '[') + std::string(40, ']'), eng::LogLevel::Error, {"deeper"}, false},
        {"text for a number",
         "{" + good + R"(, "drive": {"pitchDPS": "high"}})",
         eng::LogLevel::Error,
         {"\"drive.pitchDPS\" must be a number"},
         true},
        {"below its range",
         "{" + good + R"(, "jumps": {"jumpHeight": -3, "secondJumpHeight": 3}})",
         eng::LogLevel::Error,
         {"\"jumps.jumpHeight\" must be at least 0.0 (it is -3)"},
         true},
        {"above its range",
         "{" + good + R"(, "rocket": {"tireFrictionBalanceByRocketOffset": 4}})",
         eng::LogLevel::Error,
         {"\"rocket.tireFrictionBalanceByRocketOffset\" must be within -1.0..1.0"},
         true},
        {"fraction for a whole number",
         "{" + good + R"(, "drive": {"speedEvents": 35.5}})",
         eng::LogLevel::Error,
         {"\"drive.speedEvents\" must be a whole number"},
         true},
        {"number for a switch",
         "{" + good + R"(, "skills": {"carCanSmash": 1}})",
         eng::LogLevel::Error,
         {"\"skills.carCanSmash\" must be true or false"},
         true},
        {"number for a curve",
         "{" + good + R"(, "flips": {"flipForwardForceAnimCurve": 5}})",
         eng::LogLevel::Error,
         {"\"flips.flipForwardForceAnimCurve\" must be a curve"},
         true},
        {"one cost of two",
         "{" + good + R"(, "nitrous": {"nitroConsumptions": [-0.5]}})",
         eng::LogLevel::Error,
         {"\"nitrous.nitroConsumptions\" must be two numbers"},
         true},
        {"a cost that pays",
         "{" + good + R"(, "nitrous": {"nitroConsumptions": [-0.5, 0.3]}})",
         eng::LogLevel::Error,
         {"\"nitrous.nitroConsumptions\" must be at most 0.0"},
         true},
        {"two numbers for the attitude",
         "{" + good + R"(, "smash": {"targetEulerAttitudeBeforeSmash": [1, 2]}})",
         eng::LogLevel::Error,
         {"\"smash.targetEulerAttitudeBeforeSmash\" must be three numbers"},
         true},
        {"a group that is no object",
         "{" + good + R"(, "smash": 3})",
         eng::LogLevel::Error,
         {"\"smash\" must be an object"},
         true},
        {"misspelt field",
         R"({"jumps": {"secondJumpHeight": 3, "jumpHieght": 1}})",
         eng::LogLevel::Warning,
         {"\"jumps.jumpHieght\" is not a tuning field"},
         true},
        {"unknown group",
         "{" + good + R"(, "brakes": {}})",
         eng::LogLevel::Warning,
         {"\"brakes\" is not a tuning group"},
         true},
    };
    const CarTuning builtIn = CarTemplates::BuiltInTuning();
    TestFolder folder("bf-car-faults");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh name, so the one without text really finds no file and cannot
        // read the one before it.
        const fs::path file = folder.path() / ("car-" + std::to_string(n++) + ".json");
        if (c.text) Write(file, *c.text);
        eng::LogCapture log;
        const CarTuning read = CarTuningFile::Load(file.string(), builtIn);

        // One fault must give one message, not a chain of them; the assertion also protects the
        // call to front() below.
        ASSERT_EQ(log.entries().size(), 1u);
        const eng::LogCapture::Entry& entry = log.entries().front();
        EXPECT_EQ(entry.level, c.level);
        EXPECT_NE(entry.message.find(file.string()), std::string::npos) << entry.message;
        for (const std::string& fragment : c.logged)
            EXPECT_NE(entry.message.find(fragment), std::string::npos) << entry.message;
        // The expected tuning is the built-in one with at most one field changed. Comparing it
        // whole shows that the broken field kept its built-in value and that no other field moved.
        CarTuning expected = builtIn;
        if (c.fileRead) expected.jumps.secondJumpHeight = 3.0f;
        EXPECT_EQ(read, expected);
    }
}

// A value in the model's file is what the car drives with: the template
// reads the file of its model when it is made, and puts each group on the
// component that uses it.
TEST(CarTuningFileTest, TheModelsFileTunesTheCar) {
    AssetsFolder assets;
    // The model "Rocket Car" is looked up under this file name. Each group sets only a few fields,
    // so the checks can also see that the rest stay built in.
    Write(assets.Car("rocket-car.json"), R"({
        "skills": {"carCanSmash": false},
        "drive": {"pitchDPS": 1234, "magneticForceVsAttitude": {"keys": [{"time": 0, "value": 5}]}},
        "jumps": {"jumpHeight": 1.5},
        "flips": {"flipingForwardMaxTime": 0.8},
        "smash": {"targetEulerAttitudeBeforeSmash": [10, 0, 5]},
        "rocket": {"rocketTriggersMaxTimeBtwTriggers": 0.25},
        "nitrous": {"refillRate": 0.9, "nitroConsumptions": [-0.25, -0.125]},
        "upgrades": {"minMaxSpeedForward": 60, "minRocketImpulseForceCoef": 4}
    })");
    eng::World world;
    world.MakeCurrent();
    world.AddSystem<eng::PhysicsSystem>();
    eng::LogCapture log;
    eng::GameObject& car = world.Instantiate(CarTemplates::RocketCar());
    // Only messages naming this file count, so anything else logged while the car is made does not
    // matter here.
    EXPECT_EQ(log.CountContaining(assets.Car("rocket-car.json").string()), 0) << "the file is read without a fault";

    const VehicleRocket& rocket = *car.GetComponent<VehicleRocket>();
    EXPECT_FALSE(rocket.skills.carCanSmash);
    EXPECT_TRUE(rocket.skills.carCanFlip) << "a field the file leaves out keeps its built-in value";
    EXPECT_EQ(rocket.drive.pitchDPS, 1234.0f);
    // A curve with a single key has the same value everywhere, so even -1, before the key at 0,
    // gives 5.
    EXPECT_EQ(rocket.drive.magneticForceVsAttitude.Evaluate(-1.0f), 5.0f);
    EXPECT_EQ(rocket.jumps.jumpHeight, 1.5f);
    EXPECT_EQ(rocket.flips.flipingForwardMaxTime, 0.8f);
    EXPECT_EQ(rocket.smash.targetEulerAttitudeBeforeSmash, (eng::Vector3{10.0f, 0.0f, 5.0f}));
    EXPECT_EQ(rocket.rocket.rocketTriggersMaxTimeBtwTriggers, 0.25f);
    EXPECT_EQ(rocket.upgrades.minMaxSpeedForward, 60.0f);
    // The force is the coefficient times the mass, so the 4 in the file gives 4 * kMass.
    EXPECT_EQ(rocket.rocketImpulseForce, CarTemplates::kMass * 4.0f) << "a car with no record has a new car's rocket";
    EXPECT_EQ(car.GetComponent<eng::VehicleController>()->maxSpeedForward, 20.0f);
    // The nitrous group lands on its own component rather than on VehicleRocket, so it is checked
    // separately.
    const NitrousSystem& nitrous = *car.GetComponent<NitrousSystem>();
    EXPECT_EQ(nitrous.refillRate, 0.9f);
    EXPECT_EQ(nitrous.nitroConsumptions, (std::vector<float>{-0.25f, -0.125f}));
}
