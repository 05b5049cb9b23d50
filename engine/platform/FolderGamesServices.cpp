/*
 * Stores each saved game as a record and a metadata file in one folder, doing the blocking half of
 * the requests that GamesServices queues. An open first settles conflict copies, then returns
 * metadata whose revision comes from the record's time and size. A commit compares that revision
 * with the file as it stands now, and either gives way with ConflictError or puts the changed
 * version aside before writing. Problems are gathered as notes in each result rather than logged
 * here, since this code may run on the worker thread.
 */
#include "engine/platform/FolderGamesServices.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/RegularFile.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr const char* kPlayerIdFile = "player-id";
constexpr const char* kConflictsFolder = "conflicts";

// Joins four random values in hexadecimal without zero padding, so the length of an id varies.
std::string RandomId() {
    std::random_device device;
    std::ostringstream id;
    for (int i = 0; i < 4; ++i) id << std::hex << static_cast<unsigned>(device());
    return id.str();
}

// Tries the environment first, then the password database; an unset or empty USER falls through to
// the next source.
std::string LoginName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) return entry->pw_name;
    return "Player";
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Cuts nanoseconds down to milliseconds: 12 s and 345678901 ns give 12345. A file that cannot be
// examined gives 0, the same value as "never written".
std::int64_t ModifiedMs(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return 0;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

// A sync tool's conflict copy of NAME.json: NAME<marker>.json where the
// marker names a conflict (".sync-conflict-...", " (conflicted copy ...)").
bool IsConflictMarker(const std::string& marker) {
    // For slot.meta.sync-conflict-1.json the text after "slot" starts with ".meta", so it is not
    // taken for a record; Describe finds it as the partner of its record. Leaving out the first
    // letter matches both "conflict" and "Conflict".
    return !marker.empty() && marker.rfind(".meta", 0) != 0 && marker.find("onflict") != std::string::npos;
}

// Any failure, including a file over the 65536-byte limit, reads as empty text, which callers
// treat as no id or as default metadata.
std::string ReadSmall(const fs::path& file) {
    RegularFile::Result read = RegularFile::Read(file.string(), 1 << 16);
    return read.status == RegularFile::Status::Ok ? read.text : std::string();
}

}  // namespace

FolderGamesServices::FolderGamesServices(fs::path folder, Threading threading)
    : GamesServices(threading), folder_(std::move(folder)) {}

GamesServices::SignInResult FolderGamesServices::SignIn() {
    SignInResult result;
    std::string id = ReadSmall(folder_ / kPlayerIdFile);
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    if (id.empty()) id = RandomId();
    // Written every time: a sign-in proves the folder takes writes.
    std::string error;
    // On failure the result keeps its default InternalError status and carries no id, so an id
    // that was not stored is not handed out.
    if (!AtomicFile::Write((folder_ / kPlayerIdFile).string(), id + "\n", error)) {
        result.notes.emplace_back(LogLevel::Warning, "Cloud folder " + folder_.string() + " cannot be used: " + error);
        return result;
    }
    result.status = SignInStatus::Success;
    result.playerId = id;
    result.displayName = LoginName();
    return result;
}

// An empty marker describes the main files. Otherwise the marker goes after the name in the record
// but after ".meta" in the metadata file, the way a sync tool renames each of them.
FolderGamesServices::Version FolderGamesServices::Describe(const std::string& name, const std::string& marker) const {
    Version v{folder_ / (name + marker + ".json"), folder_ / (name + ".meta" + marker + ".json"), {}};
    v.metadata.filename = name;
    v.metadata.ReadMetaText(ReadSmall(v.meta));
    // Missing or unreadable metadata leaves 0 here; the record's own file time then stands in, so
    // the "newest" half of the conflict rule still has something to compare.
    if (v.metadata.lastModifiedMs == 0) v.metadata.lastModifiedMs = ModifiedMs(v.record);
    v.metadata.revision = Revision(v.record);
    return v;
}

std::vector<FolderGamesServices::Version> FolderGamesServices::ConflictCopies(const std::string& name) const {
    std::vector<Version> copies;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string file = entry.path().filename().string();
        // The length test comes first: it keeps the subtractions below from wrapping around and
        // the name from overlapping ".json".
        if (!entry.is_regular_file(ec) || file.size() < name.size() + 5 || file.rfind(name, 0) != 0 ||
            file.substr(file.size() - 5) != ".json")
            continue;
        // With the name "slot", slot.sync-conflict-1.json has 25 characters, and 25 - 4 - 5 leaves
        // the 16 of ".sync-conflict-1". The main slot.json leaves an empty marker, which is
        // rejected, so it is not listed as its own copy.
        const std::string marker = file.substr(name.size(), file.size() - name.size() - 5);
        if (IsConflictMarker(marker)) copies.push_back(Describe(name, marker));
    }
    return copies;
}

void FolderGamesServices::ResolveConflicts(const std::string& name, Notes& notes) const {
    std::vector<Version> copies = ConflictCopies(name);
    if (copies.empty()) return;
    std::error_code ec;
    // An existing main file starts as the winner and PreferredOver is strict, so a full tie leaves
    // it in place. A copy with 120 s played beats a main file with 100 s, even if the main file is
    // newer.
    Version best = Describe(name, "");
    const bool hasMain = fs::exists(best.record, ec);
    for (const Version& copy : copies)
        if (!hasMain || copy.metadata.PreferredOver(best.metadata)) best = copy;
    const fs::path main = RecordPath(name);
    // Every version but the winner ends in conflicts/, the replaced main
    // file included; the winner takes the main file's place.
    if (best.record != main && hasMain) {
        // Must come before the winner is renamed below, because a rename replaces whatever already
        // has the target name.
        KeepAside(main, notes);
        KeepAside(MetaPath(name), notes);
    }
    for (const Version& copy : copies) {
        if (copy.record == best.record) continue;
        KeepAside(copy.record, notes);
        KeepAside(copy.meta, notes);
    }
    if (best.record != main) {
        fs::rename(best.record, main, ec);
        // The metadata has to follow its record. A winner without any must not inherit what is
        // left under the main name, which would describe other bytes.
        if (fs::exists(best.meta)) fs::rename(best.meta, MetaPath(name), ec);
        else fs::remove(MetaPath(name), ec);
    }
    notes.emplace_back(LogLevel::Warning, "Saved game " + name + ": " + std::to_string(copies.size() + hasMain) +
                                              " conflicting versions; kept " + best.record.filename().string() +
                                              " (longest played, then newest), the others moved to " +
                                              (folder_ / kConflictsFolder).string());
}

bool FolderGamesServices::KeepAside(const fs::path& file, Notes& notes) const {
    std::error_code ec;
    // Nothing to keep counts as success, since a record may well have no metadata file.
    if (!fs::exists(file, ec)) return true;
    const fs::path folder = folder_ / kConflictsFolder;
    fs::create_directories(folder, ec);
    fs::path target = folder / file.filename();
    // A second slot.json becomes slot-2.json, and slot.meta.json becomes slot.meta-2.json, because
    // only the last extension is split off.
    for (int n = 2; fs::exists(target, ec); ++n)
        target = folder / (file.stem().string() + "-" + std::to_string(n) + file.extension().string());
    fs::rename(file, target, ec);
    if (ec) notes.emplace_back(LogLevel::Error, "Cannot move " + file.string() + " to " + target.string() + ": " + ec.message());
    return !ec;
}

// A missing file gives an empty revision. A game opened before it was ever written therefore still
// matches at its first commit, unless a record has appeared meanwhile.
std::string FolderGamesServices::Revision(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return "";
    const auto time = fs::last_write_time(file, ec).time_since_epoch().count();
    return std::to_string(time) + "-" + std::to_string(size);
}

GamesServices::OpenResult FolderGamesServices::Open(const std::string& name) {
    OpenResult result;
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) {
        result.notes.emplace_back(LogLevel::Warning, "Cloud folder " + folder_.string() + " is missing");
        return result;
    }
    // Must run before Describe, so that the returned revision belongs to the record that ends up
    // under the main name.
    ResolveConflicts(name, result.notes);
    result.metadata = Describe(name, "").metadata;
    result.metadata.isOpen = true;
    result.status = SavedGameRequestStatus::Success;
    return result;
}

GamesServices::ReadResult FolderGamesServices::Read(const SavedGameMetadata& game) {
    ReadResult result;
    const fs::path file = RecordPath(game.filename);
    RegularFile::Result read = RegularFile::Read(file.string(), kMaxSavedGameBytes);
    // A game never written is a success with no bytes; other read failures keep the default
    // InternalError and add a warning.
    if (read.status == RegularFile::Status::Missing) {
        result.status = SavedGameRequestStatus::Success;
        return result;
    }
    if (read.status != RegularFile::Status::Ok) {
        result.notes.emplace_back(LogLevel::Warning, "Saved game " + file.string() + " cannot be read: " + read.error);
        return result;
    }
    result.status = SavedGameRequestStatus::Success;
    result.bytes.assign(read.text.begin(), read.text.end());
    return result;
}

GamesServices::CommitResult FolderGamesServices::Commit(const SavedGameMetadata& game,
                                                        const SavedGameMetadataUpdate& update,
                                                        const std::vector<std::uint8_t>& bytes) {
    CommitResult result;
    SavedGameMetadata next = game;
    if (update.description) next.description = *update.description;
    if (update.totalTimePlayedSeconds) next.totalTimePlayedSeconds = *update.totalTimePlayedSeconds;
    next.lastModifiedMs = NowMs();
    // Read afresh from disk, as `game` only tells what the caller saw at its open.
    const Version current = Describe(game.filename, "");
    if (current.metadata.revision != game.revision) {
        // Written by someone else since the open: the rule of conflicts
        // decides, and the losing version is kept, never overwritten.
        if (current.metadata.PreferredOver(next)) {
            result.status = SavedGameRequestStatus::ConflictError;
            result.metadata = current.metadata;
            return result;
        }
        result.notes.emplace_back(LogLevel::Warning, "Saved game " + game.filename +
                                                         " changed since it was opened; that version is kept in " +
                                                         (folder_ / kConflictsFolder).string());
        KeepAside(current.record, result.notes);
        KeepAside(current.meta, result.notes);
    }
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The record goes first, and the metadata is not attempted if that fails.
    if (!AtomicFile::Write(RecordPath(game.filename).string(), text, error) ||
        !AtomicFile::Write(MetaPath(game.filename).string(), next.ToMetaText(), error)) {
        result.notes.emplace_back(LogLevel::Warning, "Saved game " + game.filename + " not written: " + error);
        return result;
    }
    // Taken after the write, so the caller can commit again with the returned metadata without
    // another open.
    next.revision = Revision(RecordPath(game.filename));
    result.status = SavedGameRequestStatus::Success;
    result.metadata = next;
    return result;
}

}  // namespace eng
