// Saves the record over and over into the folder given as its argument,
// until it is killed. The save tests kill it at random moments and check
// that the file it leaves behind is always a whole record.
#include <cstdio>
#include <string>

#include "engine/platform/Paths.h"
#include "game/state/InitialRecord.h"
#include "game/state/SaveSystem.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: save_loop_helper DATA_DIR\n", stderr);
        return 2;
    }
    eng::Paths::Configure("boostfield", argv[1]);
    GameData g = InitialRecord::NewPlayer();
    SaveSystem::SaveGameData(g);
    SaveSystem::Flush();
    std::puts("ready");
    std::fflush(stdout);
    for (int i = 0;; ++i) {
        g.progressData.softCurrencyAvailable = i;
        g.progressData.softCurrencyAccumulated = i;
        // A record that grows and shrinks, so a torn write would show.
        g.progressData.minigameLevelsCompleted.assign(4 + i % 50, i);
        SaveSystem::SaveGameData(g);
        if (i % 8 == 0) SaveSystem::Flush();
    }
}
