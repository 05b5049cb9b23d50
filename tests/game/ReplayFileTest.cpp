/*
 * Checks that a replay survives being written as text and parsed again, that altered or impossible
 * files are refused with a fitting message, and that the archive keeps, prunes and lists runs.
 * Nearly all of it starts from one eight-step run built in memory, which a test changes either
 * before writing, so that the checksum fits, or in the finished text, so that it doesn't. The
 * archive tests work in a temporary data folder, and one of them also sets the wall clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/WallClock.h"
#include "game/state/AccessibilityOptions.h"
#include "game/state/InitialRecord.h"
#include "game/state/ReplayArchive.h"
#include "game/state/ReplayFile.h"
#include "game/state/VersionedJson.h"
#include "tests/game/StateTestSupport.h"
#include "tests/support/TestFolder.h"

namespace {

// A short run: throttle from the second step, a tap of the jump at the
// fifth, a pad stick half right at the seventh.
ReplayFile ShortRun() {
    ReplayFile r;
    r.recordedAt = "2027-01-03T18:05:09+01:00";
    r.randomState = "1 2 3";
    r.startRecord = InitialRecord::NewPlayer().ToJson();
    // Eight steps of 0.02 s. The damaged-file test looks for this very number in the text, so the
    // two must change together.
    r.seconds = 0.16;
    r.carHash = "5caca4811a2a77f2";
    r.coinsEarned = 120;
    r.minigamesWon = 2;
    // One state is carried along and added once per step, so whatever isn't changed stays held. N
    // goes down at step 1 and is still down at step 7.
    eng::InputState s;
    r.input.Add(s);
    s.keyboard.Set(eng::Key::N, true);
    r.input.Add(s);
    r.input.Add(s);
    r.input.Add(s);
    s.keyboard.Set(eng::Key::H, true);
    r.input.Add(s);
    s.keyboard.Set(eng::Key::H, false);
    r.input.Add(s);
    // The reference points into the state's own list of pads, so the stick, trigger and button set
    // through it are part of the next Add.
    eng::Gamepad& pad = s.gamepads.emplace_back();
    pad.leftStick = {0.5f, 0.0f};
    pad.rightTrigger = 0.3f;
    pad.Set(eng::Gamepad::Button::South, true);
    r.input.Add(s);
    r.input.Add(s);
    // Equal steps count as being in order, and 8 is the last value an eight-step run allows; a 9
    // is refused further down.
    r.actions.multiplied = {3, 3, 8};  // twice between two steps, once after the last
    // Each entry is a step and the two switches that hold from there: both off at the start, the
    // first one on from step 5.
    r.actions.handling = {{0, {false, false}}, {5, {true, false}}};
    // The classic layout at the start, a key of the throttle's own and one
    // added beside it from the fourth step.
    r.actions.bindings = {{0, {}},
                          {4,
                           {{"CarMain/Throttle", "3d7b77e4-0b65-4921-bc30-3381e5f5cc26", "<Keyboard>/k"},
                            {"CarMain/Throttle", "3d7b77e4-0b65-4921-bc30-3381e5f5cc26", "<Keyboard>/upArrow", true}}}};
    return r;
}

// Fails the calling test if the text parses after all, then hands back the message so that the
// caller can look for the part it expects.
std::string Refusal(const std::string& text) {
    std::string error;
    EXPECT_FALSE(ReplayFile::Parse(text, error));
    return error;
}

}  // namespace

// Written and read back, a run keeps every step's input exactly, stored
// only where it changed.
TEST(ReplayFile, ARunReadsBackStepForStep) {
    const ReplayFile run = ShortRun();
    std::string error;
    const auto back = ReplayFile::Parse(run.ToText(), error);
    // An assertion, not an expectation, because the lines below dereference the result.
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->input.steps(), 8);
    // The input differs from the step before at 1, 4, 5 and 6, and the first step counts as well,
    // which makes five stored states for eight steps.
    EXPECT_EQ(back->input.changes(), 5u);
    // Reads each step through At, so steps that were stored only as "unchanged" must come back
    // with the right state too.
    for (long step = 0; step < 8; ++step) {
        const eng::InputState& a = run.input.At(step);
        const eng::InputState& b = back->input.At(step);
        EXPECT_EQ(a.keyboard, b.keyboard) << step;
        EXPECT_EQ(a.gamepads, b.gamepads) << step;
    }
    EXPECT_TRUE(back->input.At(4).keyboard.IsDown(eng::Key::H));
    EXPECT_FALSE(back->input.At(5).keyboard.IsDown(eng::Key::H));
    EXPECT_EQ(back->startRecord, run.startRecord);
    EXPECT_EQ(back->carHash, run.carHash);
    EXPECT_EQ(back->randomState, run.randomState);
    EXPECT_DOUBLE_EQ(back->seconds, run.seconds);
    EXPECT_EQ(back->coinsEarned, 120);
    EXPECT_EQ(back->minigamesWon, 2);
    EXPECT_EQ(back->actions.multiplied, run.actions.multiplied);
    ASSERT_EQ(back->actions.handling.size(), 2u);
    EXPECT_EQ(back->actions.handling[1].step, 5);
    EXPECT_EQ(back->actions.handling[1].handling, (AccessibilityOptions::Handling{true, false}));
    ASSERT_EQ(back->actions.bindings.size(), 2u);
    EXPECT_TRUE(back->actions.bindings[0].entries.empty());
    EXPECT_EQ(back->actions.bindings[1].step, 4);
    EXPECT_EQ(back->actions.bindings[1].entries, run.actions.bindings[1].entries);
}

// A file kept before the run's earnings were written still plays; the
// list shows no figures for it.
TEST(ReplayFile, AnOlderFileWithoutTheEarningsReadsWithoutThem) {
    ReplayFile older = ShortRun();
    // The earnings are optional, and reset leaves them out of the text altogether, which the
    // searches below confirm. A missing figure must read back as absent, not as 0.
    older.coinsEarned.reset();
    older.minigamesWon.reset();
    older.actions = {};
    const std::string text = older.ToText();
    EXPECT_EQ(text.find("coinsEarned"), std::string::npos);
    EXPECT_EQ(text.find("multiplied"), std::string::npos);
    std::string error;
    const auto back = ReplayFile::Parse(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->coinsEarned);
    EXPECT_FALSE(back->minigamesWon);
    EXPECT_TRUE(back->actions.multiplied.empty());
    EXPECT_TRUE(back->actions.handling.empty());
    EXPECT_TRUE(back->actions.bindings.empty());
}

// Every bad file is refused with what is wrong with it.
TEST(ReplayFile, ABadFileIsRefusedWithItsFault) {
    const std::string good = ShortRun().ToText();
    std::string otherVersion = good;
    // The lengths passed to replace are those of the searched texts: 11 characters here, 14 for
    // the seconds, 3 for the key and 15 for the offer. A text that isn't found makes replace
    // throw, so a change of the written format shows up at once.
    otherVersion.replace(otherVersion.find("\"version\":1"), 11, "\"version\":2");
    std::string damaged = good;
    damaged.replace(damaged.find("\"seconds\":0.16"), 14, "\"seconds\":0.18");
    ReplayFile noRecord = ShortRun();
    // Changed before writing, so the checksum fits and the refusal has to come from the check of
    // the record itself.
    noRecord.startRecord = nlohmann::ordered_json::array({1, 2});
    ReplayFile badInput = ShortRun();
    std::string unknownKey = good;
    unknownKey.replace(unknownKey.find("\"n\""), 3, "\"?\"");

    // The edit also leaves the checksum stale, yet the version is what gets reported: it has to be
    // checked first, or a file from another version would be called damaged.
    EXPECT_NE(Refusal(otherVersion).find("version 2; this build plays version 1"), std::string::npos);
    EXPECT_NE(Refusal(damaged).find("checksum does not match"), std::string::npos);
    EXPECT_NE(Refusal(good.substr(0, good.size() / 2)).find("cut short or damaged"), std::string::npos);
    EXPECT_NE(Refusal(noRecord.ToText()).find("no player's record"), std::string::npos);
    EXPECT_NE(Refusal("{\"format\":\"something else\"}").find("no Boostfield replay"), std::string::npos);
    // A hundred thousand open brackets must end in an ordinary refusal, the same one a cut file
    // gets.
    EXPECT_NE(Refusal(std::string(100000, '[')).find("cut short or damaged"), std::string::npos) << "nesting";
    EXPECT_NE(Refusal(unknownKey).find("checksum"), std::string::npos) << "any edit breaks the checksum";
    std::string movedOffer = good;
    movedOffer.replace(movedOffer.find("\"multiplied\":[3"), 15, "\"multiplied\":[4");
    EXPECT_NE(Refusal(movedOffer).find("checksum"), std::string::npos) << "the offers are covered too";
}

// The multiplier offers and the handling changes must fall within the run,
// in order; anything else is no run this build recorded.
TEST(ReplayFile, FrameActionsOutsideTheRunAreRefused) {
    using Json = nlohmann::ordered_json;
    // Each case replaces one member of a valid run and names a part of the message expected. In
    // nlohmann's braces a list becomes an object when each element is a pair starting with a
    // string, so {{"step", 3}} is an object and not a list, while {5, 3} is an array.
    const struct {
        const char* name;
        const char* member;
        Json value;
        const char* fault;
    } cases[] = {
        {"offers backwards", "multiplied", {5, 3}, "offer at step 3 out of order"},
        {"an offer past the end", "multiplied", {9}, "offer at step 9 out of order"},
        {"an offer before the start", "multiplied", {-1}, "offer at step -1 out of order"},
        {"an offer at no step", "multiplied", {"3"}, "at no step"},
        {"an offer at a fraction", "multiplied", {2.5}, "at no step"},
        {"offers in no list", "multiplied", {{"step", 3}}, "no list"},
        {"handling backwards",
         "handling",
         {Json{4, true, false}, Json{2, false, false}},
         "change at step 2 out of order"},
        {"handling past the end", "handling", {Json{9, true, false}}, "change at step 9 out of order"},
        {"handling not a switch", "handling", {Json{0, 1, false}}, "of the wrong kind"},
        {"handling cut short", "handling", {Json{0, true}}, "of the wrong kind"},
        {"handling in no list", "handling", Json("on"), "no list"},
        {"bindings backwards",
         "bindings",
         {Json{4, {{"bindings", Json::array()}}}, Json{2, {{"bindings", Json::array()}}}},
         "change at step 2 out of order"},
        {"bindings past the end",
         "bindings",
         {Json{9, {{"bindings", Json::array()}}}},
         "change at step 9 out of order"},
        {"bindings without their step", "bindings", Json::array({Json::object({{"bindings", Json::array()}})}),
         "of the wrong kind"},
        {"bindings in no list", "bindings", Json("classic"), "no list"},
        {"bindings not the rebinding file's", "bindings", {Json{0, Json::array()}}, "no \"bindings\" list"},
        {"a rebinding without an id",
         "bindings",
         {Json{0, {{"bindings", {{{"action", "CarMain/Throttle"}, {"path", "<Keyboard>/k"}}}}}}},
         "at step 0: a rebinding of the wrong kind"},
        {"a rebinding to no control",
         "bindings",
         {Json{0, {{"bindings", {{{"action", "CarMain/Throttle"}, {"id", "x"}, {"path", "<Keyboard>/nokey"}}}}}}},
         "unknown control \"<Keyboard>/nokey\""},
        {"a rebinding half added",
         "bindings",
         {Json{0, {{"bindings", {{{"action", "A/B"}, {"id", "x"}, {"path", "<Keyboard>/k"}, {"added", "yes"}}}}}}},
         "a rebinding of the wrong kind"},
    };
    for (const auto& c : cases) {
        Json body = Json::parse(ShortRun().ToText());
        // The old checksum is dropped and the body sealed again after the change. Otherwise each
        // case would stop at the checksum and never reach the check it is meant for.
        body.erase("checksum");
        body[c.member] = c.value;
        EXPECT_NE(Refusal(VersionedJson::Seal(body)).find(c.fault), std::string::npos) << c.name;
    }
}

TEST(ReplayFile, AFileBeyondTheCapOrNoFileIsNotRead) {
    TestFolder folder("bf-replay");
    const std::filesystem::path big = folder.path() / "big.replay";
    // One byte over the cap. The temporary stream is closed at the end of the statement, so the
    // whole file is on disk before Read opens it.
    std::ofstream(big) << std::string(ReplayFile::kMaxBytes + 1, ' ');
    std::string error;
    EXPECT_FALSE(ReplayFile::Read(big.string(), error));
    EXPECT_FALSE(error.empty());
    // Cleared so that the second check can't pass on the message left by the first.
    error.clear();
    EXPECT_FALSE(ReplayFile::Read(folder.path().string(), error)) << "a folder";
    EXPECT_FALSE(error.empty());
}

// The folder keeps the last ten runs: the eleventh and twelfth push out
// the two oldest, whatever else lies there.
TEST(ReplayArchive, KeepsTheLastTenRuns) {
    TempDataDir data;
    // Created by hand because the note below is written before the first run is kept.
    std::filesystem::create_directories(ReplayArchive::Folder());
    std::ofstream(ReplayArchive::Folder() + "/notes.txt") << "mine";
    const ReplayFile run = ShortRun();
    auto moment = std::chrono::local_days{std::chrono::year{2027} / 1 / 3} + std::chrono::hours{18};
    std::vector<std::string> written;
    for (int i = 0; i < 12; ++i) {
        // Integer division puts two runs in each second: 0 and 1 at 18:00:00, 2 and 3 at 18:00:01,
        // and so on. Names made from the time alone would collide, so the second of a pair ends in
        // -001.
        eng::WallClock::SetForTesting(std::chrono::floor<std::chrono::seconds>(moment) + std::chrono::seconds{i / 2});
        std::string error;
        written.push_back(ReplayArchive::Keep(run, error));
        ASSERT_FALSE(written.back().empty()) << error;
    }
    // Takes the set time away again, as the clock is shared by the whole process and later tests
    // would go on reading it.
    eng::WallClock::SetForTesting(std::nullopt);
    const std::vector<std::string> kept = ReplayArchive::List();
    // Twelve written less the first two leaves ten, listed oldest first. The note is neither
    // listed nor counted among the ten.
    EXPECT_EQ(kept, std::vector<std::string>(written.begin() + 2, written.end()));
    EXPECT_NE(written[1].find("run-20270103-180000-001.replay"), std::string::npos)
        << "two in one second: " << written[1];
    EXPECT_TRUE(std::filesystem::exists(ReplayArchive::Folder() + "/notes.txt"));
}

// The list of kept runs for the garage comes newest first; a damaged file
// is listed as such with its fault, never read as a run.
TEST(ReplayArchive, ListsTheRunsNewestFirstWithTheDamagedOnesMarked) {
    TempDataDir data;
    std::filesystem::create_directories(ReplayArchive::Folder());
    const std::string text = ShortRun().ToText();
    std::ofstream(ReplayArchive::Folder() + "/run-20270103-180000-000.replay") << text;
    // A third of the text is no complete JSON. It stands between two good runs, to show that a
    // damaged one keeps its place in the list and doesn't end it.
    std::ofstream(ReplayArchive::Folder() + "/run-20270103-190000-000.replay") << text.substr(0, text.size() / 3);
    std::ofstream(ReplayArchive::Folder() + "/run-20270104-080000-000.replay") << text;
    const std::vector<ReplayArchive::Entry> runs = ReplayArchive::Runs();
    // Asserted because the lines below index the list directly.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NE(runs[0].path.find("20270104-080000"), std::string::npos);
    EXPECT_TRUE(runs[0].replay);
    EXPECT_NE(runs[1].path.find("20270103-190000"), std::string::npos);
    EXPECT_FALSE(runs[1].replay);
    EXPECT_NE(runs[1].error.find("cut short"), std::string::npos) << runs[1].error;
    ASSERT_TRUE(runs[2].replay);
    EXPECT_EQ(runs[2].replay->coinsEarned, 120);
}

// The list's length and the strip's clock count whole seconds the same way,
// so a replay's clock ends on the length its row showed.
TEST(ReplayFile, ClockTextCountsWholeSecondsCutDown) {
    // The fraction is cut, not rounded: 35.98 gives 0:35. 605.5 is ten minutes and 5.5 seconds, so
    // 10:05, and a negative time counts as zero.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0:00"}, {35.98, "0:35"}, {60.0, "1:00"}, {605.5, "10:05"}, {-3.0, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ReplayFile::ClockText(seconds), text) << seconds;
}
