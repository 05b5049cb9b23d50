#pragma once

#include <map>

#include "engine/platform/GamesServices.h"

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
//   overwritten.
// - TLS certificates and host names are checked; only http and https are
//   spoken and redirects are not followed (they would carry the login
//   elsewhere). The password is never logged: lines name the folder only.
class WebDavGamesServices : public GamesServices {
public:
    struct Credentials {
        std::string user;
        std::string password;
    };
    // A request that takes longer than `timeoutSeconds` fails with a
    // time-out (connecting gets at most 10 s of it).
    WebDavGamesServices(std::string folderUrl, Credentials credentials, long timeoutSeconds = 30,
                        Threading threading = Threading::Worker);
    ~WebDavGamesServices() override;
    std::string Describe() const override;
    // `url` without any user or password written into it, for the log.
    static std::string Redacted(const std::string& url);

protected:
    SignInResult SignIn() override;
    OpenResult Open(const std::string& name) override;
    ReadResult Read(const SavedGameMetadata& game) override;
    CommitResult Commit(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                        const std::vector<std::uint8_t>& bytes) override;

private:
    struct Response {
        long code = 0;       // HTTP status; 0 when no answer came
        bool timedOut = false;
        std::string body;
        std::string etag;
        std::string error;   // the transfer's failure, when code is 0
    };
    Response Request(const std::string& method, const std::string& file, const std::string& body,
                     const std::vector<std::string>& headers);
    Response Put(const std::string& file, std::string_view bytes, const std::string& condition);
    static SavedGameRequestStatus StatusOf(const Response& response);
    std::string Problem(const std::string& what, const Response& response) const;
    std::string PlayerIdFromServer(Notes& notes);
    bool KeepConflictAside(const std::string& name, const Response& theirs, Notes& notes);

    std::string folderUrl_;  // ends with a slash
    Credentials credentials_;
    long timeoutSeconds_;
    void* curl_ = nullptr;   // the easy handle, used by the services' thread only
    struct Fetched {
        std::string revision;
        std::vector<std::uint8_t> bytes;
    };
    std::map<std::string, Fetched> fetched_;
};

}  // namespace eng
