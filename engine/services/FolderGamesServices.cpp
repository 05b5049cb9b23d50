/*
 * Keeps saved games as plain files in one folder and settles the versions that a sync tool or a
 * second program leaves there. An open first resolves conflict copies into the main file, then
 * describes it; the revision taken at that moment travels with the metadata to the commit, which
 * compares it with the file on disk before writing. Files about to be replaced go through
 * KeepAside, and PruneConflicts then bounds the folder they land in. The folder path is the only
 * state held here, so a request learns the rest from the disk. Problems travel back as notes in
 * the results.
 */
#include "engine/services/FolderGamesServices.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileAside.h"
#include "engine/platform/RegularFile.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr const char* kPlayerIdFile = "player-id";
constexpr const char* kConflictsFolder = "conflicts";
constexpr auto kTemporaryFileAge = std::chrono::minutes(1);

// An empty USER counts as unset, so the password database is asked next, and a fixed name serves
// when neither answers. This is for display; the stored id is what identifies the player.
std::string LoginName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) return entry->pw_name;
    return "Player";
}

// Seconds and nanoseconds joined into Unix milliseconds: 12 s and 345678901 ns give 12000 + 345 =
// 12345. A file that cannot be examined gives 0, the value metadata uses for never written.
std::int64_t ModifiedMs(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return 0;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

// A sync tool's conflict copy of NAME.json: NAME<marker>.json where the
// marker names a conflict (".sync-conflict-...", " (conflicted copy ...)").
bool IsConflictMarker(const std::string& marker) {
    // The ".meta" test keeps out the metadata of a copy: for the game "slot",
    // "slot.meta.sync-conflict-1.json" yields the marker ".meta.sync-conflict-1" and must not be
    // taken for a record. Leaving off the first letter of "onflict" lets "Conflict" and "conflict"
    // both match.
    return !marker.empty() && marker.rfind(".meta", 0) != 0 && marker.find("onflict") != std::string::npos;
}

// Any failure, a missing file included, reads as empty text, so callers cannot tell the two apart
// and treat both as nothing stored.
std::string ReadSmall(const fs::path& file) {
    RegularFile::Result read = RegularFile::Read(file.string(), 1 << 16, RegularFile::Links::Refuse);
    return read.status == RegularFile::Status::Ok ? read.text : std::string();
}

// Asks about the path itself and not its target, so a dangling link counts as a link. A path that
// does not exist gives false.
bool IsLink(const fs::path& file) {
    std::error_code ec;
    return fs::is_symlink(file, ec);
}

bool WriteHere(const fs::path& file, std::string_view bytes, std::string& error) {
    return AtomicFile::Write(file.string(), bytes, error, AtomicFile::Links::Refuse);
}

// AtomicFile's temporary files: NAME.tmp-XXXXXX.
bool IsTemporaryFile(const std::string& name) {
    // ".tmp-" is 5 characters and the random part 6, hence 11: in "player-id.tmp-a1B2c3" the match
    // is at 9 and 20 - 9 = 11. A name that starts with ".tmp-" has no NAME before it and does not
    // count.
    const std::size_t at = name.rfind(".tmp-");
    return at != std::string::npos && at > 0 && name.size() - at == 11;
}

}  // namespace

FolderGamesServices::FolderGamesServices(fs::path folder, Threading threading)
    : GamesServices(threading), folder_(std::move(folder)) {}

// The status stays at its default, InternalError, until the id has been both obtained and written,
// so each early return reports a failure along with its notes.
GamesServices::SignInResult FolderGamesServices::SignIn() {
    SignInResult result;
    RemoveTemporaryFiles(result.notes);
    std::optional<std::string> id = StoredPlayerId(result.notes);
    // No value means the folder cannot be used and ends the sign-in; an empty string means only
    // that no id is stored, so one is made. Mixing up the two would replace an id file that had to
    // be left alone.
    if (!id) return result;
    if (id->empty()) id = NewPlayerId();
    // Written every time: a sign-in proves the folder takes writes.
    std::string error;
    if (!WriteHere(folder_ / kPlayerIdFile, *id + "\n", error)) {
        result.notes.emplace_back(LogLevel::Warning, "Cloud folder " + folder_.string() + " cannot be used: " + error);
        return result;
    }
    result.status = SignInStatus::Success;
    result.playerId = *id;
    result.displayName = LoginName();
    return result;
}

std::optional<std::string> FolderGamesServices::StoredPlayerId(Notes& notes) const {
    const fs::path file = folder_ / kPlayerIdFile;
    const std::string unusable = "Cloud folder " + folder_.string() + " cannot be used: " + file.string();
    if (IsLink(file)) {
        notes.emplace_back(LogLevel::Error, unusable + " is a link, which is not followed");
        return std::nullopt;
    }
    // SignIn ends the file with a newline, which IsPlayerId would refuse, so trailing white space
    // is cut before the check. White space inside the id is still refused.
    std::string id = ReadSmall(file);
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    if (id.empty() || IsPlayerId(id)) return id;
    // Moved and not deleted, so whatever was there can still be looked at. Returning an empty id
    // afterwards makes SignIn create a new one at the freed path.
    std::string aside, error;
    if (!FileAside::Move(file.string(), aside, error)) {
        notes.emplace_back(LogLevel::Error, unusable + " is not a player id and cannot be moved aside: " + error);
        return std::nullopt;
    }
    notes.emplace_back(LogLevel::Warning, file.string() + " is not a short printable token; kept as " + aside +
                                              ", a new player id is made");
    return std::string();
}

void FolderGamesServices::RemoveTemporaryFiles(Notes& notes) const {
    std::error_code ec;
    // Taken from the file clock, since it is compared with last_write_time, whose epoch may differ
    // from that of the system clock. Only the folder itself is searched, not its subfolders.
    const auto old = fs::file_time_type::clock::now() - kTemporaryFileAge;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        std::error_code fileError;
        const std::string name = entry.path().filename().string();
        // Younger ones may belong to a writer at work right now.
        if (!IsTemporaryFile(name) || !entry.is_regular_file(fileError) || IsLink(entry.path()) ||
            fs::last_write_time(entry.path(), fileError) > old)
            continue;
        if (fs::remove(entry.path(), fileError))
            notes.emplace_back(LogLevel::Info,
                               "Removed " + entry.path().string() + ", left by a write that was stopped");
    }
}

// An empty marker describes the main file, any other one a conflict copy: "slot" with
// ".sync-conflict-1" gives "slot.sync-conflict-1.json" and "slot.meta.sync-conflict-1.json".
FolderGamesServices::Version FolderGamesServices::Describe(const std::string& name, const std::string& marker) const {
    Version v{folder_ / (name + marker + ".json"), folder_ / (name + ".meta" + marker + ".json"), {}};
    v.metadata.filename = name;
    v.metadata.ReadMetaText(ReadSmall(v.meta));
    // Without a usable stored time the file's own modification time stands in, so that
    // PreferredOver can still compare versions by age. A record that does not exist keeps 0.
    if (v.metadata.lastModifiedMs == 0) v.metadata.lastModifiedMs = ModifiedMs(v.record);
    // Built from the record alone: a change to the metadata file by itself does not alter the
    // revision.
    v.metadata.revision = Revision(v.record);
    return v;
}

std::vector<FolderGamesServices::Version> FolderGamesServices::ConflictCopies(const std::string& name) const {
    std::vector<Version> copies;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string file = entry.path().filename().string();
        // A link among the copies is not one of them: it is never read.
        if (IsLink(entry.path()) || !entry.is_regular_file(ec) || file.size() < name.size() + 5 ||
            file.rfind(name, 0) != 0 || file.substr(file.size() - 5) != ".json")
            continue;
        // What stands between the name and ".json". The size check above guarantees room for both,
        // so the subtraction cannot wrap; "slot.json" itself leaves an empty marker, which
        // IsConflictMarker turns down.
        const std::string marker = file.substr(name.size(), file.size() - name.size() - 5);
        if (IsConflictMarker(marker)) copies.push_back(Describe(name, marker));
    }
    return copies;
}

bool FolderGamesServices::ResolveConflicts(const std::string& name, Notes& notes) const {
    std::vector<Version> copies = ConflictCopies(name);
    if (copies.empty()) return true;
    std::error_code ec;
    Version best = Describe(name, "");
    const bool hasMain = fs::exists(best.record, ec);
    // PreferredOver is strict, so a main file that ties with a copy keeps its place. With 120 s
    // played in the main file and 300 s in a copy, the copy becomes the best whatever their dates.
    for (const Version& copy : copies)
        if (!hasMain || copy.metadata.PreferredOver(best.metadata)) best = copy;
    const fs::path main = RecordPath(name);
    // Every version but the winner ends in conflicts/, the replaced main
    // file included; the winner takes the main file's place. A main file
    // that cannot be moved aside stays where it is, and so does every copy.
    if (best.record != main && hasMain && !(KeepAside(main, notes) && KeepAside(MetaPath(name), notes))) {
        notes.emplace_back(LogLevel::Error, "Saved game " + name + ": " + std::to_string(copies.size() + 1) +
                                                " conflicting versions left as they are, since " + main.string() +
                                                " could not be moved aside");
        return false;
    }
    bool moved = true;
    for (const Version& copy : copies) {
        if (copy.record == best.record) continue;
        // The earlier result stands last in the chain on purpose: placed first, one failure would
        // short-circuit the calls and leave the remaining copies untried.
        moved = KeepAside(copy.record, notes) && KeepAside(copy.meta, notes) && moved;
    }
    // The old main file has left by now, so this rename replaces nothing that was not kept. If the
    // winner brought no metadata, any at the main path belongs to another version and is removed;
    // Describe then falls back to defaults and the file time.
    if (best.record != main) {
        fs::rename(best.record, main, ec);
        if (fs::exists(best.meta))
            fs::rename(best.meta, MetaPath(name), ec);
        else
            fs::remove(MetaPath(name), ec);
    }
    // hasMain adds one when there was a main file: two copies beside it are reported as 3
    // versions.
    notes.emplace_back(moved ? LogLevel::Warning : LogLevel::Error,
                       "Saved game " + name + ": " + std::to_string(copies.size() + hasMain) +
                           " conflicting versions; kept " + best.record.filename().string() +
                           " (longest played, then newest), " +
                           (moved ? "the others moved to " : "not all of the others could be moved to ") +
                           (folder_ / kConflictsFolder).string());
    PruneConflicts(notes);
    return moved;
}

// True means that nothing is left at the path, so a file that never existed counts as success;
// callers rely on this for saved games without metadata. The status is taken without following
// links, so that a dangling link is not mistaken for a missing file.
bool FolderGamesServices::KeepAside(const fs::path& file, Notes& notes) const {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return true;
    const fs::path folder = folder_ / kConflictsFolder;
    std::string problem;
    if (IsLink(folder))
        problem = folder.string() + " is a link, which is not followed";
    else if (fs::exists(fs::symlink_status(folder, ec)) && !fs::is_directory(folder, ec))
        problem = folder.string() + " is not a folder";
    else if (fs::create_directory(folder, ec); ec)
        problem = "cannot make " + folder.string() + ": " + ec.message();
    if (!problem.empty()) {
        notes.emplace_back(LogLevel::Error, "Cannot move " + file.string() + " aside: " + problem);
        return false;
    }
    // A rename would replace an existing file of that name, so a free one is sought first:
    // "slot.json", then "slot-2.json", "slot-3.json" and on. For metadata the number follows the
    // whole stem, as in "slot.meta-2.json".
    fs::path target = folder / file.filename();
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = folder / (file.stem().string() + "-" + std::to_string(n) + file.extension().string());
    fs::rename(file, target, ec);
    if (ec)
        notes.emplace_back(LogLevel::Error,
                           "Cannot move " + file.string() + " to " + target.string() + ": " + ec.message());
    return !ec;
}

// conflicts/ keeps the newest copies only: two machines that keep
// overwriting each other must not fill the disk.
void FolderGamesServices::PruneConflicts(Notes& notes) const {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (const auto& entry : fs::directory_iterator(folder_ / kConflictsFolder, ec))
        if (!IsLink(entry.path()) && entry.is_regular_file(ec))
            files.emplace_back(fs::last_write_time(entry.path(), ec), entry.path());
    if (files.size() <= kKeptConflictFiles) return;
    // Pairs sort by time first and path second, so the oldest lead: with 43 files and a limit of
    // 40, the first 3 are removed. A rename keeps the modification time, so age counts from the
    // last write and not from the move into the folder.
    std::sort(files.begin(), files.end());
    const std::size_t dropped = files.size() - kKeptConflictFiles;
    for (std::size_t i = 0; i < dropped; ++i) fs::remove(files[i].second, ec);
    notes.emplace_back(LogLevel::Warning, (folder_ / kConflictsFolder).string() + " keeps the newest " +
                                              std::to_string(kKeptConflictFiles) + " files; " +
                                              std::to_string(dropped) + " older ones were removed");
}

// Both paths are tested before a request touches either one, so a linked metadata file also stops
// the request while the record is still unchanged.
bool FolderGamesServices::RefusedAsLink(const std::string& name, const char* what, Notes& notes) const {
    for (const fs::path& file : {RecordPath(name), MetaPath(name)})
        if (IsLink(file)) {
            notes.emplace_back(LogLevel::Error, "Saved game " + name + " cannot be " + what + ": " + file.string() +
                                                    " is a link, which is not followed");
            return true;
        }
    return false;
}

// Write time in clock ticks and size, as in "5000-2048". A missing file gives an empty string,
// which is also the default revision, so the first commit of a new game matches what its open saw.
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
    // Must come before ResolveConflicts, which renames files at these very paths.
    if (RefusedAsLink(name, "opened", result.notes)) return result;
    ResolveConflicts(name, result.notes);
    // Described only after the conflicts are settled, so that the revision is that of the file now
    // in place. A game without a file still opens with Success, default metadata and an empty
    // revision.
    result.metadata = Describe(name, "").metadata;
    result.metadata.isOpen = true;
    result.status = SavedGameRequestStatus::Success;
    return result;
}

GamesServices::ReadResult FolderGamesServices::Read(const SavedGameMetadata& game) {
    ReadResult result;
    const fs::path file = RecordPath(game.filename);
    RegularFile::Result read = RegularFile::Read(file.string(), kMaxSavedGameBytes, RegularFile::Links::Refuse);
    // A game never written reads as Success with no bytes; only a file that exists but cannot be
    // read is a failure.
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
    if (RefusedAsLink(game.filename, "written", result.notes)) return result;
    // Stamped with the present time, so at equal played time the new save normally beats the one
    // on disk. Its revision is still the one from the open until the write is done.
    SavedGameMetadata next = game.Updated(update);
    const Version current = Describe(game.filename, "");
    if (current.metadata.revision != game.revision) {
        // Written by someone else since the open: the rule of conflicts
        // decides, and the losing version is kept, never overwritten.
        if (current.metadata.PreferredOver(next)) {
            // With 500 s played on disk against 450 s in this save, nothing is written. The caller
            // gets the metadata of the version on disk, with its revision.
            result.status = SavedGameRequestStatus::ConflictError;
            result.metadata = current.metadata;
            return result;
        }
        if (!KeepAside(current.record, result.notes) || !KeepAside(current.meta, result.notes)) {
            result.notes.emplace_back(LogLevel::Error,
                                      "Saved game " + game.filename +
                                          " changed since it was opened and that version cannot be kept "
                                          "aside; it stays, and this save is not written");
            return result;
        }
        result.notes.emplace_back(LogLevel::Warning, "Saved game " + game.filename +
                                                         " changed since it was opened; that version is kept in " +
                                                         (folder_ / kConflictsFolder).string());
        PruneConflicts(result.notes);
    }
    std::string error;
    // A view on the caller's bytes and no copy, so they must outlive the write below.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!WriteHere(RecordPath(game.filename), text, error) ||
        !WriteHere(MetaPath(game.filename), next.ToMetaText(), error)) {
        result.notes.emplace_back(LogLevel::Error, "Saved game " + game.filename + " not written: " + error);
        return result;
    }
    // Read back after the write, so that a further commit made with the returned metadata finds
    // its own revision and no false conflict.
    next.revision = Revision(RecordPath(game.filename));
    result.status = SavedGameRequestStatus::Success;
    result.metadata = next;
    return result;
}

}  // namespace eng
