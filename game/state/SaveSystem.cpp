#include "game/state/SaveSystem.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Paths.h"

eng::Event<const GameData&> SaveSystem::OnLocalSave;

namespace {

std::optional<std::string>& CachedPath() {
    static std::optional<std::string> path;
    return path;
}

eng::BackgroundFileWriter& Writer() {
    // Destroyed at exit, which waits for the last save to reach the disk.
    static eng::BackgroundFileWriter writer;
    return writer;
}

// "<file>.corrupt-<date>-<time>", with a counter if that exists already.
std::string AsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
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
    Writer().Write(savePath(), gameData.ToText(true));
    OnLocalSave.Invoke(gameData);
}

std::optional<GameData> SaveSystem::LoadGameData() {
    // A save still on its way to the disk is newer than the file.
    Flush();
    const std::string& path = savePath();
    RemoveUnfinishedSaves(path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        eng::Log::Info("Save file not found in " + path);
        return std::nullopt;
    }
    return ReadFile(path);
}

std::optional<GameData> SaveSystem::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) {
        SetAside(path, "it cannot be read");
        return std::nullopt;
    }
    std::string error;
    std::optional<GameData> record = GameData::FromText(text.str(), error);
    if (!record) SetAside(path, "it is " + error);
    return record;
}

void SaveSystem::SetAside(const std::string& path, const std::string& reason) {
    // Renamed, never deleted: the player's progress may still be in it, and
    // the next save would otherwise replace it with a new player's record.
    const std::string aside = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec)
        eng::Log::Error("Save file " + path + " is unusable (" + reason + ") and could not be moved aside: " +
                        ec.message());
    else
        eng::Log::Error("Save file " + path + " is unusable (" + reason + "); kept as " + aside);
}

void SaveSystem::Flush() {
    Writer().Flush();
    ReportWriteFailures();
}

void SaveSystem::ReportWriteFailures() {
    if (!Writer().hasFailures()) return;
    for (const std::string& failure : Writer().TakeFailures())
        eng::Log::Error("Save failed, the previous save file is kept: " + failure);
}
