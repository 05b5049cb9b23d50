#pragma once

#include <filesystem>
#include <optional>

#include "engine/services/GamesServices.h"

namespace eng {

// Saved games as files of a folder (which a sync tool may share between
// machines). The saved game NAME is NAME.json, its bytes and nothing else,
// with its metadata in NAME.meta.json beside it; both are replaced
// atomically, so a reader never sees a half-written file, and the
// temporary files of a writer that died are never read.
//
// Sign-in succeeds when the folder can be created and written; the player
// id is a random id kept in the folder's "player-id", the display name the
// user's login name.
//
// Sync tools leave conflicting versions beside the file
// (NAME.sync-conflict-<date>-<time>-<device>.json, "NAME (conflicted copy
// <date>).json", each with its metadata renamed the same way): an open
// keeps the version with the longest played time, then the newest, in
// NAME.json, and moves the others into "conflicts/". A commit that finds
// the file changed since its open (another program wrote it) keeps that
// version in "conflicts/" too. Only the newest kKeptConflictFiles files
// stay there; the log says when older ones go.
//
// The folder is the player's, but a sync tool lets others write into it:
// nothing in it is followed as a link ("player-id", the saved game, its
// metadata, "conflicts/"): a link fails the request with an error naming
// it, and nothing outside the folder is written. A version that cannot be
// moved aside (a "conflicts" that is no folder) stays where it is, and the
// write that would replace it is not made. A "player-id" that is not a
// short printable token is kept aside and replaced; temporary files older
// than a minute, left by a writer that was stopped, go at sign-in.
class FolderGamesServices : public GamesServices {
public:
    static constexpr std::size_t kKeptConflictFiles = 40;

    explicit FolderGamesServices(std::filesystem::path folder, Threading threading = Threading::Worker);
    ~FolderGamesServices() override { StopWorker(); }
    std::string Describe() const override { return "folder " + folder_.string(); }

protected:
    SignInResult SignIn() override;
    OpenResult Open(const std::string& name) override;
    ReadResult Read(const SavedGameMetadata& game) override;
    CommitResult Commit(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                        const std::vector<std::uint8_t>& bytes) override;

private:
    struct Version {
        std::filesystem::path record;
        std::filesystem::path meta;
        SavedGameMetadata metadata;
    };
    std::filesystem::path RecordPath(const std::string& name) const { return folder_ / (name + ".json"); }
    std::filesystem::path MetaPath(const std::string& name) const { return folder_ / (name + ".meta.json"); }
    Version Describe(const std::string& name, const std::string& marker) const;
    std::vector<Version> ConflictCopies(const std::string& name) const;
    // False when a version could not be moved aside (it then stays).
    bool ResolveConflicts(const std::string& name, Notes& notes) const;
    bool KeepAside(const std::filesystem::path& file, Notes& notes) const;
    void PruneConflicts(Notes& notes) const;
    // True, with an error naming it, when the saved game or its metadata
    // is a link.
    bool RefusedAsLink(const std::string& name, const char* what, Notes& notes) const;
    void RemoveTemporaryFiles(Notes& notes) const;
    // The id kept in the folder ("" when there is none, or when what was
    // there is no id and was moved aside); none when the folder cannot be
    // used.
    std::optional<std::string> StoredPlayerId(Notes& notes) const;
    static std::string Revision(const std::filesystem::path& file);

    std::filesystem::path folder_;
};

}  // namespace eng
