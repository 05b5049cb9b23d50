#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "game/state/GameData.h"
#include "StateTestSupport.h"

namespace {

// Starts the helper that saves in a loop; returns its pid once it has
// written its first file (it says "ready" on its output).
pid_t StartSaveLoop(const std::string& dir) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(BF_SAVE_LOOP_HELPER, BF_SAVE_LOOP_HELPER, dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    char ready[8] = {};
    ssize_t n = read(pipeFds[0], ready, sizeof ready - 1);
    close(pipeFds[0]);
    if (n <= 0 || std::string(ready).rfind("ready", 0) != 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

}  // namespace

TEST(SaveKillTest, KilledWhileSavingLeavesAWholeRecord) {
    TempDataDir dir;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int parsed = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = StartSaveLoop(dir.path());
        ASSERT_GT(pid, 0) << "the helper did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the helper ended by itself";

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
