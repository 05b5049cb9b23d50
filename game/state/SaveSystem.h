#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/state/GameData.h"

// Writes and reads the saved record at <data folder>/savefile.json.
//
// A save turns the record into text at once, on the calling thread, so
// the file gets exactly the record of the call; the disk work (temporary
// file, flush, rename) happens on a background writer, so no frame waits
// for the disk, and saves that queue up while it works coalesce into the
// newest. The file is replaced atomically: a crash, a kill or a full disk
// leaves the previous file whole. A file that exists but cannot be read
// as a record is renamed aside (never deleted) and loading then behaves as
// if there were no file. Loading also clears the temporary files of saves
// that a crash cut short.
class SaveSystem {
public:
    SaveSystem() = delete;

    // Computed from the engine's persistent data folder on first use.
    static const std::string& savePath();
    // Forgets the computed path, so the next use takes the data folder as
    // it is then (after a change of folder in tests or at launch).
    static void ResetSavePath();

    static void SaveGameData(const GameData& gameData);
    static std::optional<GameData> LoadGameData();

    // Raised on the calling thread after each save with the record saved.
    static eng::Event<const GameData&> OnLocalSave;

    // Waits until every save so far is on the disk, then reports failures.
    static void Flush();
    // Logs, as errors, the writes that failed since the last report; cheap
    // when there are none, so it may run every frame.
    static void ReportWriteFailures();

private:
    static std::optional<GameData> ReadFile(const std::string& path);
    static void SetAside(const std::string& path, const std::string& reason);
};
