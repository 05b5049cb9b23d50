#include "game/state/SaveSystem.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/FileAside.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RegularFile.h"

eng::Event<const GameData&> SaveSystem::OnLocalSave;

namespace {

std::optional<std::string>& CachedPath() {
    static std::optional<std::string> path;
    return path;
}

long& SavesMade() {
    static long made = 0;
    return made;
}

// Set on the writer's thread; writes to one path end in the order made.
std::atomic<long>& LastSaveEnded() {
    static std::atomic<long> ended{0};
    return ended;
}

eng::BackgroundFileWriter& Writer() {
    // Destroyed at exit, which waits for the last save to reach the disk.
    static eng::BackgroundFileWriter writer;
    return writer;
}

// Temporary files of saves cut short by a crash or a kill: never renamed
// into place, so never a save the player had.
void RemoveUnfinishedSaves(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(entry.path(), ec);
}

}  // namespace

const std::string& SaveSystem::savePath() {
    auto& path = CachedPath();
    if (!path) path = eng::Paths::persistentDataPath() + "/savefile.json";
    return *path;
}

void SaveSystem::ResetSavePath() { CachedPath().reset(); }

void SaveSystem::SaveGameData(const GameData& gameData) {
    ReportWriteFailures();
    // The record is copied now and formatted on the writer's thread: a copy
    // costs a few allocations, the text a few hundred, and the frame that
    // saves should not pay for them.
    const long save = ++SavesMade();
    Writer().Write(
        savePath(), [record = gameData] { return record.ToText(true); },
        [save] {
            long ended = LastSaveEnded().load();
            while (ended < save && !LastSaveEnded().compare_exchange_weak(ended, save)) {}
        });
    OnLocalSave.Invoke(gameData);
}

long SaveSystem::savesMade() { return SavesMade(); }

bool SaveSystem::SaveEnded(long save) { return LastSaveEnded().load(std::memory_order_acquire) >= save; }

std::optional<GameData> SaveSystem::LoadGameData() {
    // A save still on its way to the disk is newer than the file.
    Flush();
    const std::string& path = savePath();
    RemoveUnfinishedSaves(path);
    // Through a link, the file the link names is the save: it is read,
    // kept aside and replaced there, and the link stays.
    const std::string file = eng::AtomicFile::Target(path);
    eng::RegularFile::Result read = eng::RegularFile::Read(file, kMaxFileBytes);
    if (read.status == eng::RegularFile::Status::Missing) {
        eng::Log::Info("Save file not found in " + path);
        return std::nullopt;
    }
    // Something other than a file (a pipe, a folder, a device) is moved
    // aside where the save should be, a link to it included: the thing a
    // link names may be a system's device.
    if (read.status == eng::RegularFile::Status::NotRegular) {
        SetAside(path, read.error);
        return std::nullopt;
    }
    if (read.status != eng::RegularFile::Status::Ok) {
        SetAside(file, read.error);
        return std::nullopt;
    }
    return Parse(file, read.text);
}

std::optional<GameData> SaveSystem::Parse(const std::string& file, const std::string& text) {
    std::string error;
    std::vector<std::string> mismatches;
    std::optional<GameData> record = GameData::FromText(text, error, mismatches);
    if (!record)
        SetAside(file, "it is " + error);
    else if (!mismatches.empty())
        KeepCopy(file, text, mismatches);
    return record;
}

void SaveSystem::SetAside(const std::string& file, const std::string& reason) {
    // Renamed, never deleted: the player's progress may still be in it, and
    // the next save would otherwise replace it with a new player's record.
    std::string aside, error;
    if (eng::FileAside::Move(file, aside, error))
        eng::Log::Error("Save file " + file + " is unusable (" + reason + "); kept as " + aside);
    else
        eng::Log::Error("Save file " + file + " is unusable (" + reason + ") and could not be moved aside: " + error);
}

void SaveSystem::KeepCopy(const std::string& file, const std::string& text,
                          const std::vector<std::string>& mismatches) {
    // The record is used with defaults in those places, so the next save
    // would lose what they held: the file as it was is kept first.
    for (const std::string& member : mismatches)
        eng::Log::Warning("Save file member " + member + " is read as its default");
    std::string aside, error;
    if (eng::FileAside::Copy(file, text, aside, error))
        eng::Log::Warning("Save file " + file + " has members that cannot be read; a copy is kept as " + aside);
    else
        eng::Log::Error("Save file " + file + " has members that cannot be read, and no copy could be kept: " + error);
}

void SaveSystem::Flush() {
    Writer().Flush();
    ReportWriteFailures();
}

void SaveSystem::ReportWriteFailures() {
    if (!Writer().hasFailures()) return;
    // A failed write leaves the target as it was, which may be no file.
    std::error_code ec;
    const bool previous = std::filesystem::is_regular_file(eng::AtomicFile::Target(savePath()), ec);
    for (const std::string& failure : Writer().TakeFailures())
        eng::Log::Error(previous ? "Save failed, the previous save file is kept: " + failure
                                 : "Save failed: " + failure);
}
