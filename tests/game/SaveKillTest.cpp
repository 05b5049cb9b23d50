#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/state/GameData.h"
#include "StateTestSupport.h"

namespace {

// Starts the helper that saves in a loop with `args`; returns its pid once
// it has written its first file (it says "ready" on its output).
pid_t StartSaveLoop(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv{const_cast<char*>(BF_SAVE_LOOP_HELPER)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(BF_SAVE_LOOP_HELPER, argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char ready[8] = {};
    // The purchase loop signs in and merges first; a few seconds at most
    // under the sanitizers.
    ssize_t n = read(pipeFds[0], ready, sizeof ready - 1);
    close(pipeFds[0]);
    if (n <= 0 || std::string(ready).rfind("ready", 0) != 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// Kills the helper with SIGKILL, which no program can catch or finish
// anything after; false when it had ended by itself.
bool Kill(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::optional<GameData> ReadRecord(const std::string& file) {
    std::string error;
    std::vector<std::string> mismatches;
    std::optional<GameData> record = GameData::FromText(TempDataDir::Read(file), error, mismatches);
    EXPECT_TRUE(record) << file << ": " << error;
    return record;
}

// The purchase loop earns 2500 coins and spends them on 10 power-ups, from
// a player who had none of either: every power-up held stands for 250 of
// the coins earned that are gone.
void ExpectEveryCoinPaidHasItsPowerUps(const GameData& g, const char* where) {
    const ProgressData& p = g.progressData;
    EXPECT_EQ(p.softCurrencyAvailable + 250 * p.powerUpsAvailable, p.softCurrencyAccumulated)
        << where << ": " << p.softCurrencyAvailable << " coins and " << p.powerUpsAvailable << " power-ups of "
        << p.softCurrencyAccumulated << " coins earned";
    EXPECT_EQ(p.powerUpsAvailable, p.powerUpsAccumulated) << where;
}

}  // namespace

TEST(SaveKillTest, KilledWhileSavingLeavesAWholeRecord) {
    TempDataDir dir;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int parsed = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = StartSaveLoop({dir.path()});
        ASSERT_GT(pid, 0) << "the helper did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_TRUE(Kill(pid)) << "the helper ended by itself";

        std::string error;
        std::vector<std::string> mismatches;
        auto record = GameData::FromText(TempDataDir::Read(dir.savefile()), error, mismatches);
        ASSERT_TRUE(record) << error;
        ASSERT_TRUE(mismatches.empty()) << mismatches.front();
        const ProgressData& p = record->progressData;
        ASSERT_EQ(record->carDataList.size(), 5u);
        // Every save of the loop writes its counter into all of these.
        ASSERT_EQ(p.softCurrencyAccumulated, p.softCurrencyAvailable);
        for (int level : p.minigameLevelsCompleted) ASSERT_EQ(level, p.softCurrencyAvailable);
        ++parsed;
    }
    EXPECT_EQ(parsed, 25);

    // The kills leave unfinished temporary files; loading clears them.
    EXPECT_TRUE(SaveSystem::LoadGameData());
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"savefile.json"});
}

// A purchase pays and grants in one saved record: wherever a kill falls,
// the save file and the cloud copy each hold a record in which the coins
// paid bought their power-ups, and the next start (which merges the two)
// goes on from such a record. The cloud copy is never ahead of the save
// file: equal in what they earned, the merge keeps the file, and would
// undo a purchase that only the cloud copy had.
TEST(SaveKillTest, KilledWhilePurchasingNeverLeavesCoinsPaidAndGoodsMissing) {
    TempDataDir dir;
    const std::string cloudDir = dir.file("cloud");
    std::mt19937 random(24);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    int purchases = 0, cloudPurchases = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = StartSaveLoop({"--purchases", dir.path(), cloudDir});
        ASSERT_GT(pid, 0) << "the helper did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_TRUE(Kill(pid)) << "the helper ended by itself";

        const std::optional<GameData> local = ReadRecord(dir.savefile());
        const std::optional<GameData> cloud = ReadRecord(cloudDir + "/MyGameSave.json");
        ASSERT_TRUE(local && cloud);
        ExpectEveryCoinPaidHasItsPowerUps(*local, "save file");
        ExpectEveryCoinPaidHasItsPowerUps(*cloud, "cloud copy");
        EXPECT_LE(cloud->progressData.powerUpsAccumulated, local->progressData.powerUpsAccumulated);
        EXPECT_LE(cloud->progressData.softCurrencyAccumulated, local->progressData.softCurrencyAccumulated);
        if (HasFailure()) return;
        purchases = local->progressData.powerUpsAccumulated / 10;
        cloudPurchases = cloud->progressData.powerUpsAccumulated / 10;
    }
    EXPECT_GT(purchases, 40) << "the loop bought something in most rounds";
    // How far the cloud lags depends on the machine's load (its writes go
    // one at a time); that it is written at all is what the rounds need.
    EXPECT_GT(cloudPurchases, 0) << "the cloud copy was written";
}
