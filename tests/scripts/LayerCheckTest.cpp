#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/support/CommandOutput.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

using CheckResult = CommandOutput;

// Runs the layer check with `args` and returns its exit status and output.
CheckResult RunCheck(const std::string& args) {
    return RunCommand(std::string(BF_SOURCE_DIR) + "/scripts/check-layers " + args + " 2>&1");
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small source tree in a temporary folder, filled file by file.
class LayerCheckTest : public ::testing::Test {
protected:
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    CheckResult Check() { return RunCheck("'" + root.string() + "'"); }

    TestFolder folder{"bf-layers"};
    const fs::path& root = folder.path();
};

}  // namespace

// Each file breaks one rule on its third line; the check names the file and
// the line, and fails.
TEST_F(LayerCheckTest, AnIncludeThatBreaksARuleFailsWithItsFileAndLine) {
    struct Case {
        const char* file;
        const char* include;
        const char* says;
    };
    const Case cases[] = {
        {"engine/core/Thing.cpp", "#include \"game/state/DataController.h\"", "the engine includes the game"},
        {"engine/ui/Thing.h", "#include \"app/CommandLine.h\"", "the engine includes the game or the program"},
        {"game/vehicle/Thing.cpp", "#include <SDL2/SDL.h>", "library header outside the engine backend files"},
        {"game/vehicle/Thing.cpp", "#  include <SDL_scancode.h>", "library header outside the engine backend files"},
        {"game/action/Thing.h", "#include <btBulletDynamicsCommon.h>", "library header outside"},
        {"game/action/Thing.cpp", "#include <BulletCollision/CollisionShapes/btBoxShape.h>", "library header outside"},
        {"app/Thing.cpp", "#include <epoxy/gl.h>", "library header outside"},
        {"engine/audio/AudioSource.cpp", "#include <AL/al.h>", "library header outside"},
        {"engine/physics/Rigidbody.cpp", "#include <LinearMath/btVector3.h>", "library header outside"},
        {"game/camera/Thing.cpp", "#include \"engine/render/gl/GlRenderer.h\"", "engine backend file included outside"},
        {"app/Thing.cpp", "#include \"engine/physics/internal/BulletMath.h\"", "engine backend file included outside"},
        {"game/audio/Thing.cpp", "#include \"game/state/DataController.h\"", "game/audio may not include game/state"},
        {"game/camera/Thing.cpp", "#include \"game/action/MinigameManager.h\"", "may not include game/action"},
        {"game/vehicle/Thing.cpp", "#include \"game/scenes/CarTemplates.h\"", "game/vehicle includes game/scenes"},
        {"game/state/Thing.h", "#include \"game/scenes/GameScenes.h\"", "game/state includes game/scenes"},
        {"engine/platform/Thing.cpp", "#include \"engine/ui/Text.h\"", "engine/platform may not include engine/ui"},
        {"engine/core/Thing.h", "#include \"engine/app/Application.h\"", "engine/core may not include engine/app"},
        {"engine/gadgets/Thing.h", "#include \"engine/core/Log.h\"", "engine/gadgets is not in the engine order"},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        Write(c.file, std::string("#pragma once\n\n") + c.include + "\n");
        const CheckResult r = Check();
        EXPECT_EQ(r.status, 1) << c.file << ": " << c.include << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string(c.file) + ":3: "), std::string::npos) << c.include << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.include << "\n" << r.output;
    }
}

// What the rules allow: backend files with their libraries, the scenes
// building on every folder, an edge of the table, the program on the game,
// and a library's name in a comment.
TEST_F(LayerCheckTest, ATreeThatKeepsTheRulesPasses) {
    Write("engine/platform/Window.cpp", "#include <SDL2/SDL.h>\n#include \"engine/platform/Window.h\"\n");
    Write("engine/input/InputSystem.cpp", "#include <SDL.h>\n");
    Write("engine/render/gl/GlProgram.h", "#include <epoxy/gl.h>\n");
    Write("engine/physics/internal/BulletMath.h", "#include <btBulletDynamicsCommon.h>\n");
    Write("engine/physics/Rigidbody.cpp", "#include \"engine/physics/internal/BulletMath.h\"\n");
    Write("engine/audio/OpenAlAudioDevice.h", "#include <AL/al.h>\n#include <AL/alc.h>\n");
    Write("engine/ui/Font.cpp", "#include \"engine/platform/Paths.h\"\n#include \"engine/core/Log.h\"\n");
    Write("game/scenes/ArenaBuilder.cpp",
          "#include \"game/vehicle/VehicleRocket.h\"\n#include \"game/state/DataController.h\"\n");
    Write("game/vehicle/VehicleRocket.cpp", "#include \"game/state/DataController.h\"\n// the SDL.h key codes\n");
    Write("app/main.cpp", "#include \"game/scenes/GameScenes.h\"\n#include \"engine/app/Application.h\"\n");
    const CheckResult r = Check();
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "");
}

// Every broken include is listed, not only the first.
TEST_F(LayerCheckTest, ListsEveryBrokenIncludeOfTheTree) {
    Write("game/audio/A.cpp", "#include <SDL2/SDL.h>\n#include \"game/vehicle/VehicleRocket.h\"\n");
    Write("engine/core/B.cpp", "#include \"game/state/GameData.h\"\n");
    const CheckResult r = Check();
    EXPECT_EQ(r.status, 1);
    for (const char* where : {"game/audio/A.cpp:1: ", "game/audio/A.cpp:2: ", "engine/core/B.cpp:1: "})
        EXPECT_NE(r.output.find(where), std::string::npos) << where << "\n" << r.output;
}

TEST(LayerCheck, TheProjectKeepsItsLayers) {
    const CheckResult r = RunCheck(std::string("'") + BF_SOURCE_DIR + "'");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(LayerCheck, AMissingFolderOrABadFlagIsAUsageError) {
    EXPECT_EQ(RunCheck("/nonexistent/tree").status, 2);
    EXPECT_EQ(RunCheck("--frobnicate").status, 2);
}

// The README's Layout section shows the table the check enforces.
TEST(LayerCheck, TheReadmeShowsTheAllowedTable) {
    const CheckResult table = RunCheck("--table");
    ASSERT_EQ(table.status, 0);
    const std::string readme = Slurp(fs::path(BF_SOURCE_DIR) / "README.md");
    std::istringstream lines(table.output);
    for (std::string line; std::getline(lines, line);) {
        const std::string folder = line.substr(0, line.find(':'));
        const std::string allowed = line.substr(line.find(':') + 1);
        const std::string row = "| `" + folder + "` |" + allowed + " |";
        EXPECT_NE(readme.find(row), std::string::npos) << "the README's table lacks the row " << row;
    }
}
