#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/state/GameData.h"

// Writes and reads the saved record at <data folder>/savefile.json.
//
// A save copies the record at once, on the calling thread, so the file
// gets exactly the record of the call; turning it into text and the disk
// work (temporary file, flush, rename) happen on a background writer, so
// no frame waits for either, and saves that queue up while it works
// coalesce into the newest. The file is replaced atomically: a crash, a kill or a full disk
// leaves the previous file whole. A file that exists but cannot be read
// as a record (not JSON, absurdly nested, larger than kMaxFileBytes, or a
// folder, a pipe or a device instead of a file) is renamed aside, never
// deleted, with an error, and loading then behaves as if there were no
// file. A record with members of the wrong kind is used with their
// defaults, and a byte-identical copy of the file is kept beside it first,
// with a warning naming each member. A save file that is a symbolic link
// (say into a synced folder) stays one: the file it names is read and
// replaced. Loading also clears the temporary files of saves that a crash
// cut short.
class SaveSystem {
public:
    SaveSystem() = delete;
    static constexpr std::size_t kMaxFileBytes = 16 << 20;

    // Computed from the engine's persistent data folder on first use.
    static const std::string& savePath();
    // Forgets the computed path, so the next use takes the data folder as
    // it is then (after a change of folder in tests or at launch).
    static void ResetSavePath();

    static void SaveGameData(const GameData& gameData);
    static std::optional<GameData> LoadGameData();

    // Raised on the calling thread after each save with the record saved.
    static eng::Event<const GameData&> OnLocalSave;
    // Saves made so far in this run, and whether the write of save number
    // `save` (or of a later one, which holds it) has ended, on the disk or
    // failed. Cheap enough for every frame.
    static long savesMade();
    static bool SaveEnded(long save);

    // Waits until every save so far is on the disk, then reports failures.
    static void Flush();
    // Logs, as errors, the writes that failed since the last report; cheap
    // when there are none, so it may run every frame.
    static void ReportWriteFailures();

private:
    static std::optional<GameData> Parse(const std::string& file, const std::string& text);
    static void SetAside(const std::string& file, const std::string& reason);
    static void KeepCopy(const std::string& file, const std::string& text, const std::vector<std::string>& mismatches);
};
