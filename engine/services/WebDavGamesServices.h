#pragma once

#include <chrono>
#include <map>
#include <optional>

#include "engine/services/GamesServices.h"

namespace eng {

// Saved games in a folder of a WebDAV server (a self-hosted cloud, a NAS),
// over HTTP(S) with libcurl, on the services' own thread. The files are
// those of FolderGamesServices: NAME.json (the bytes) and NAME.meta.json,
// plus "player-id".
//
// - Sign-in is an authenticated PROPFIND of the folder (created with MKCOL
//   when missing); a refused login fails it.
// - An open GETs the file with its entity tag; a read gives those bytes.
// - A commit PUTs with If-Match on that tag (If-None-Match: * for a new
//   saved game), so a write made meanwhile by another machine is noticed:
//   the rule of conflicts (longest played time, then newest) decides, and
//   the version that loses is kept in the folder's "conflicts/", never
//   overwritten. Servers give weak entity tags (W/"...", Apache's mod_dav
//   does within a second of a write), which no If-Match can ever match: a
//   write over one carries WebDAV's If header instead. A commit refused
//   with 412 compares what the server holds with the bytes its open saw:
//   equal, it is this machine's own last write (whose tag changed) and the
//   commit goes ahead on the new tag; different, another machine wrote it.
// - TLS certificates and host names are checked; only http and https are
//   spoken and redirects are not followed (they would carry the login
//   elsewhere). The password is never logged: lines name the folder only.
// - Every answer's body has a cap (a saved game kMaxSavedGameBytes; the
//   player id, the listings and error pages kMaxSmallBodyBytes): a larger
//   or endless one fails the request without being kept. Every operation
//   (sign-in, open, read, commit, with all their requests) ends within
//   `operationSeconds`, and within kQuitSeconds once the owner quits.
class WebDavGamesServices : public GamesServices {
public:
    struct Credentials {
        std::string user;
        std::string password;
    };
    static constexpr long kOperationSeconds = 10;
    static constexpr std::size_t kMaxSmallBodyBytes = 64 << 10;

    WebDavGamesServices(std::string folderUrl, Credentials credentials, long operationSeconds = kOperationSeconds,
                        Threading threading = Threading::Worker);
    ~WebDavGamesServices() override;
    std::string Describe() const override;

protected:
    SignInResult SignIn() override;
    OpenResult Open(const std::string& name) override;
    ReadResult Read(const SavedGameMetadata& game) override;
    CommitResult Commit(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                        const std::vector<std::uint8_t>& bytes) override;

private:
    struct Response {
        long code = 0;  // HTTP status; 0 when no answer came
        bool timedOut = false;
        bool tooLarge = false;  // the body passed its cap and was dropped
        std::string body;
        std::string etag;
        std::string error;  // the transfer's failure, when code is 0
    };
    // One request, its answer's body cut off (and the request failed)
    // past `maxBody` bytes.
    Response Request(const std::string& method, const std::string& file, const std::string& body,
                     const std::vector<std::string>& headers, std::size_t maxBody = kMaxSmallBodyBytes);
    Response Put(const std::string& file, std::string_view bytes, const std::string& condition);
    Response GetRecord(const std::string& file) { return Request("GET", file, "", {}, kMaxSavedGameBytes); }
    // Starts the deadline of one operation.
    void BeginOperation();
    long MillisecondsLeft() const;
    int Perform(void* easy);
    static SavedGameRequestStatus StatusOf(const Response& response);
    static SavedGameRequestStatus FailureOf(const Response& response);
    std::string Problem(const std::string& what, const Response& response) const;
    std::string PlayerIdFromServer(Notes& notes);
    std::string EntityTag(const std::string& file);
    bool KeepConflictAside(const std::string& name, const Response& theirs, Notes& notes);
    std::optional<std::string> ConditionAfterRefusal(const SavedGameMetadata& game, const SavedGameMetadata& next,
                                                     Notes& notes);
    // The bytes of this machine's own last read or write of `name` at
    // `revision`, or null when it has none.
    const std::vector<std::uint8_t>* OwnVersion(const std::string& name, const std::string& revision) const;
    static bool IsWeak(const std::string& tag) { return tag.rfind("W/", 0) == 0; }
    // The precondition of a write over the version with `tag`; none
    // without a tag.
    static std::string MatchCondition(const std::string& tag);

    std::string folderUrl_;  // ends with a slash
    Credentials credentials_;
    long operationSeconds_;
    std::chrono::steady_clock::time_point operationDeadline_;
    void* curl_ = nullptr;   // the easy handle, used by the services' thread only
    void* multi_ = nullptr;  // runs it, with an eye on the clock
    struct Fetched {
        std::string revision;
        std::vector<std::uint8_t> bytes;
    };
    std::map<std::string, Fetched> fetched_;
};

}  // namespace eng
