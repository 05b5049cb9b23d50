/*
 * Runs the check-layers script as a separate process and judges it by exit status and text: 0 for
 * a tree that keeps the rules, 1 for a broken rule or a refused table, 2 for wrong usage. The
 * fixture's tests write small source trees into a temporary folder and point the script at it,
 * while the plain tests run it on the project or with odd arguments. The script's own table is
 * tested by editing a copy, and the README is compared with what the script prints.
 */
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
    // The arguments reach the shell as they are, so callers put paths in quotes. Error output is
    // merged into the result, so a search of the text, or a test that it is empty, covers both
    // streams.
    return RunCommand(std::string(BF_SOURCE_DIR) + "/scripts/check-layers " + args + " 2>&1");
}

// A file that cannot be opened gives an empty string, which the callers notice when their search
// in it finds nothing.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small source tree in a temporary folder, filled file by file.
class LayerCheckTest : public ::testing::Test {
protected:
    // Makes the folders on the way and replaces a file that is already there, so it also works
    // after the root itself has been removed.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    CheckResult Check() { return RunCheck("'" + root.string() + "'"); }

    // Must stay above root, which refers to the path inside it.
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
    // The last column is a part of the message, not the whole of it, so a row may quote as little
    // as tells its rule from the others.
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
        {"game/camera/Thing.cpp", "#include \"game/vehicle/VehicleRocket.h\"",
         "game/camera may not include game/vehicle"},
        {"game/vehicle/Thing.cpp", "#include \"game/action/CarContacts.h\"",
         "game/vehicle may not include game/action"},
        {"game/state/Thing.cpp", "#include \"game/audio/AudioManager.h\"", "game/state may not include game/audio"},
        {"game/gadgets/Thing.cpp", "#include \"game/state/GameData.h\"", "game/gadgets is not in the game order"},
        {"game/action/Thing.cpp", "#include \"game/gadgets/Gadget.h\"", "game/gadgets is not in the game order"},
        {"game/vehicle/Thing.cpp", "#include \"game/scenes/CarTemplates.h\"", "game/vehicle includes game/scenes"},
        {"game/state/Thing.h", "#include \"game/scenes/GameScenes.h\"", "game/state includes game/scenes"},
        {"engine/platform/Thing.cpp", "#include \"engine/ui/Text.h\"", "engine/platform may not include engine/ui"},
        {"engine/core/Thing.h", "#include \"engine/app/Application.h\"", "engine/core may not include engine/app"},
        {"engine/gadgets/Thing.h", "#include \"engine/core/Log.h\"", "engine/gadgets is not in the engine order"},
    };
    for (const Case& c : cases) {
        // Clears the last case's file, which would otherwise still break its own rule and make the
        // status 1 whatever this case does.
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
    // Rigidbody.cpp may use the backend's internal header, though the failing cases above show
    // that it may not include a Bullet header directly.
    Write("engine/physics/Rigidbody.cpp", "#include \"engine/physics/internal/BulletMath.h\"\n");
    Write("engine/audio/OpenAlAudioDevice.h", "#include <AL/al.h>\n#include <AL/alc.h>\n");
    Write("engine/ui/Font.cpp", "#include \"engine/platform/Paths.h\"\n#include \"engine/core/Log.h\"\n");
    Write("game/scenes/ArenaBuilder.cpp",
          "#include \"game/vehicle/VehicleRocket.h\"\n#include \"game/state/DataController.h\"\n");
    Write("game/vehicle/VehicleRocket.cpp", "#include \"game/state/DataController.h\"\n// the SDL.h key codes\n");
    Write("app/main.cpp", "#include \"game/scenes/GameScenes.h\"\n#include \"engine/app/Application.h\"\n");
    const CheckResult r = Check();
    EXPECT_EQ(r.status, 0) << r.output;
    // A passing check is silent.
    EXPECT_EQ(r.output, "");
}

// Every broken include is listed, not only the first.
TEST_F(LayerCheckTest, ListsEveryBrokenIncludeOfTheTree) {
    Write("game/audio/A.cpp", "#include <SDL2/SDL.h>\n#include \"game/vehicle/VehicleRocket.h\"\n");
    Write("engine/core/B.cpp", "#include \"game/state/GameData.h\"\n");
    const CheckResult r = Check();
    // Three broken includes still give 1: the status is not a count.
    EXPECT_EQ(r.status, 1);
    for (const char* where : {"game/audio/A.cpp:1: ", "game/audio/A.cpp:2: ", "engine/core/B.cpp:1: "})
        EXPECT_NE(r.output.find(where), std::string::npos) << where << "\n" << r.output;
}

// The check refuses a game table that is not one order, before it looks
// at the tree: run on a copy of the script with the table replaced.
TEST_F(LayerCheckTest, AGameTableThatIsNotOneOrderIsRefused) {
    const std::string script = Slurp(fs::path(BF_SOURCE_DIR) / "scripts/check-layers");
    const std::string opening = "GAME_ORDER=\"\n";
    // Points at the start of the opening line; adding the length of that line gives the first
    // character of the table.
    const std::size_t from = script.find(opening);
    ASSERT_NE(from, std::string::npos) << "the script keeps its table in GAME_ORDER";
    // Points at the newline before the closing quote. That newline stays in the copy, so the
    // tables below end without one of their own.
    const std::size_t to = script.find("\n\"\n", from);
    ASSERT_NE(to, std::string::npos);
    const fs::path copy = root / "check-layers";
    auto checkWith = [&](const std::string& table) {
        // The stream is a temporary that closes at the end of this statement, so the script is
        // fully written before it is run.
        std::ofstream(copy) << script.substr(0, from + opening.size()) + table + script.substr(to);
        // A newly written file is not executable by default, and the command below runs it
        // directly.
        fs::permissions(copy, fs::perms::owner_all);
        return RunCommand("'" + copy.string() + "' '" + root.string() + "' 2>&1");
    };
    struct Case {
        const char* table;
        const char* says;
    };
    // The first two tables also name a folder whose line comes later, but the text expected is the
    // loop, which says more. The third has no loop, so there the order of the lines alone is
    // refused.
    const Case cases[] = {
        {"audio:\nvehicle: action audio\naction: vehicle", "game/vehicle and game/action may include each other"},
        {"state: garage\ngarage: action\naction: state",
         "a cycle: game/state -> game/garage -> game/action -> game/state"},
        {"state:\naction: vehicle\nvehicle: state", "game/action names game/vehicle, whose line comes later"},
        {"state:\nvehicle: state vehicle", "game/vehicle names itself"},
        {"state:\nvehicle: stat", "game/vehicle names game/stat, which has no line"},
        {"state:\nstate:", "game/state has two lines"},
        {"state\nvehicle: state", "a line without a colon: state"},
    };
    // Allowed by the valid table at the end, so that last run can pass.
    Write("game/vehicle/Fine.cpp", "#include \"game/state/GameData.h\"\n");
    for (const Case& c : cases) {
        const CheckResult r = checkWith(c.table);
        EXPECT_EQ(r.status, 1) << c.table << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("the game table is refused: ") + c.says), std::string::npos)
            << c.table << "\n"
            << r.output;
    }
    // Shows that the refusals come from the tables, not from cutting and rejoining the script.
    const CheckResult fine = checkWith("state:\nvehicle: state");
    EXPECT_EQ(fine.status, 0) << "the copy checks as the script does\n" << fine.output;
}

TEST(LayerCheck, TheProjectKeepsItsLayers) {
    const CheckResult r = RunCheck(std::string("'") + BF_SOURCE_DIR + "'");
    EXPECT_EQ(r.status, 0) << r.output;
}

// Wrong usage has a status of its own, so a mistyped path is not taken for a broken rule or a
// passing tree.
TEST(LayerCheck, AMissingFolderOrABadFlagIsAUsageError) {
    EXPECT_EQ(RunCheck("/nonexistent/tree").status, 2);
    EXPECT_EQ(RunCheck("--frobnicate").status, 2);
}

// The README's Layout section shows the table the check enforces, its
// rows in the same order, bottom up.
TEST(LayerCheck, TheReadmeShowsTheAllowedTable) {
    const CheckResult table = RunCheck("--table");
    ASSERT_EQ(table.status, 0);
    const std::string readme = Slurp(fs::path(BF_SOURCE_DIR) / "README.md");
    std::istringstream lines(table.output);
    std::size_t previous = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string folder = line.substr(0, line.find(':'));
        // Keeps the space after the colon, which becomes the space after the bar in the README's
        // row. A folder that may include nothing leaves this empty, and its row ends in an empty
        // cell.
        const std::string allowed = line.substr(line.find(':') + 1);
        const std::string row = "| `" + folder + "` |" + allowed + " |";
        const std::size_t at = readme.find(row);
        EXPECT_NE(at, std::string::npos) << "the README's table lacks the row " << row;
        // Without this, the not-found value, the largest there is, would become the previous
        // position and make the rows after it fail as well.
        if (at == std::string::npos) continue;
        EXPECT_GT(at, previous) << "the README's row " << row << " is out of the script's order";
        previous = at;
    }
}
