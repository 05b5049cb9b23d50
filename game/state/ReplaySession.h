#pragma once

#include <optional>
#include <string>

#include "engine/core/Prefab.h"
#include "game/state/GameData.h"
#include "game/state/ReplayFile.h"

// A kept run watched from the garage. Choosing it reads the file; the
// arena that follows plays it on a copy of the record the run started
// from, in a data folder of its own, so the player's save, cloud copy and
// kept replays stay as they are and nothing is recorded. Leaving the
// arena puts the player's own record, car, data folder and random source
// back as they were.
class ReplaySession {
public:
    ReplaySession() = delete;

    // The replay at `path` is the one the next arena plays; false with the
    // reason, naming the file, when it cannot be played.
    static bool Choose(const std::string& path, std::string& error);
    // Called by the arena before it builds anything: when a replay was
    // chosen, the data folder, the record and the random source become
    // the run's. False (nothing changed) when none was chosen or its
    // folder cannot be made, which is logged.
    static bool Enter();
    // While the chosen replay plays (from Enter to Leave).
    static bool playing();
    static const ReplayFile* replay();
    // The player's own record while a replay plays (the one the save file
    // and the cloud keep), else null.
    static const GameData* playerRecord();
    // The player's own record, folder and random source again.
    static void Leave();

private:
    struct Stash {
        std::string dataDir;
        std::string randomState;
        GameData record;
        eng::Prefab car, wheels;
    };
    static std::optional<ReplayFile>& Chosen();
    static std::optional<Stash>& Player();
    static std::string& Folder();
    static bool MakeFolder(const ReplayFile& replay);
};
