/*
 * Stores saved games as files on a WebDAV server, using entity tags to notice writes by other
 * machines. Every operation builds on Request, which runs one blocking transfer on the shared curl
 * handle and returns a Response; StatusOf and Problem turn that into a status and a log note. Open
 * records the bytes and revision of a game in fetched_, Read answers from there while the revision
 * still matches, and Commit sends the revision back as a condition on its PUT. Because the handle
 * and fetched_ are shared without a lock, these operations must run one at a time.
 */
#include "engine/platform/WebDavGamesServices.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <mutex>
#include <random>
#include <sstream>

namespace eng {
namespace {

constexpr const char* kPlayerIdFile = "player-id";

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }

// libcurl may deliver a body in several pieces, so each is appended. Returning anything but the
// full size would make it abort the transfer.
std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Keeps the entity tag of the answer (the last one, after any 100 Continue).
std::size_t CollectHeader(char* data, std::size_t size, std::size_t count, void* out) {
    const std::string line(data, size * count);
    const std::string key = "etag:";
    if (line.size() > key.size()) {
        std::string head = line.substr(0, key.size());
        // Header names are case-insensitive, so "ETag:" and "etag:" must both match. For the line
        // ETag: "a1" the stored value is "a1" with its quotes, which If-Match needs, and without
        // the line ending.
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == key) {
            std::string value = line.substr(key.size());
            while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.erase(0, 1);
            while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
            *static_cast<std::string*>(out) = value;
        }
    }
    return size * count;
}

// Joins four random numbers in hex without zero padding, so the length varies, up to 32 digits
// where unsigned has 32 bits.
std::string RandomId() {
    std::random_device device;
    std::ostringstream id;
    for (int i = 0; i < 4; ++i) id << std::hex << static_cast<unsigned>(device());
    return id.str();
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool Ok(long code) { return code >= 200 && code < 300; }

}  // namespace

WebDavGamesServices::WebDavGamesServices(std::string folderUrl, Credentials credentials, long timeoutSeconds,
                                         Threading threading)
    : GamesServices(threading), folderUrl_(std::move(folderUrl)), credentials_(std::move(credentials)),
      timeoutSeconds_(timeoutSeconds) {
    // Request appends file names directly to this, so the slash has to be there. Testing for empty
    // first keeps back() from being called on an empty string.
    if (folderUrl_.empty() || folderUrl_.back() != '/') folderUrl_ += '/';
    // libcurl's global setup belongs to the process, not to one object, so several instances must
    // share a single call.
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // This can give null; Request checks for it and reports a failure with code 0, so construction
    // itself does not fail.
    curl_ = curl_easy_init();
}

WebDavGamesServices::~WebDavGamesServices() {
    // The worker uses curl_ and calls this class's overrides, so it has to end before the handle
    // is freed and the members go.
    StopWorker();
    if (curl_) curl_easy_cleanup(Easy(curl_));
}

std::string WebDavGamesServices::Redacted(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const std::size_t hostStart = scheme + 3;
    const std::size_t at = url.find('@', hostStart);
    const std::size_t slash = url.find('/', hostStart);
    if (at == std::string::npos || (slash != std::string::npos && at > slash)) return url;
    return url.substr(0, hostStart) + url.substr(at + 1);
}

std::string WebDavGamesServices::Describe() const { return "WebDAV folder " + Redacted(folderUrl_); }

WebDavGamesServices::Response WebDavGamesServices::Request(const std::string& method, const std::string& file,
                                                           const std::string& body,
                                                           const std::vector<std::string>& headers) {
    Response response;
    CURL* curl = Easy(curl_);
    if (!curl) {
        response.error = "libcurl could not start";
        return response;
    }
    // Clears the options of the previous request, such as its method and body, yet keeps open
    // connections for reuse.
    curl_easy_reset(curl);
    const std::string url = folderUrl_ + file;
    curl_slist* list = nullptr;
    for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which is not sound in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // With the default of 30 s connecting may take 10 s; with a time-out of 5 s it gets 5 s.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeoutSeconds_, 10L));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds_);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (!credentials_.user.empty()) {
        // With two schemes allowed, libcurl first learns what the server offers and then picks the
        // stronger, so one request here can take more than one round trip.
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC | CURLAUTH_DIGEST);
        curl_easy_setopt(curl, CURLOPT_USERNAME, credentials_.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, credentials_.password.c_str());
    }
    if (method == "GET") curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    if (method == "PUT" || method == "PROPFIND") {
        // libcurl keeps only the pointer, so body must stay alive until the transfer ends. The
        // explicit size lets the bytes contain zeros.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.etag);
    const CURLcode result = curl_easy_perform(curl);
    // The header list is not copied by libcurl, so it can be freed only after the transfer.
    curl_slist_free_all(list);
    // The code stays 0 here even if a status line had arrived before the transfer broke off.
    // StatusOf and Problem rely on 0 meaning that there is no complete answer.
    if (result != CURLE_OK) {
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        response.error = curl_easy_strerror(result);
        return response;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.code);
    return response;
}

WebDavGamesServices::Response WebDavGamesServices::Put(const std::string& file, std::string_view bytes,
                                                       const std::string& condition) {
    // An "Expect:" without a value removes the header libcurl may add to larger uploads, which
    // would make it wait for a 100 Continue before sending the body.
    std::vector<std::string> headers = {"Content-Type: application/json", "Expect:"};
    if (!condition.empty()) headers.push_back(condition);
    return Request("PUT", file, std::string(bytes), headers);
}

// A 404 has no case of its own and ends as InternalError, so a caller for whom a missing file is
// normal must test for it first, as Open does.
SavedGameRequestStatus WebDavGamesServices::StatusOf(const Response& response) {
    if (response.code == 0) return response.timedOut ? SavedGameRequestStatus::TimeoutError
                                                     : SavedGameRequestStatus::NetworkError;
    if (response.code == 401 || response.code == 403) return SavedGameRequestStatus::AuthenticationError;
    if (response.code == 412) return SavedGameRequestStatus::ConflictError;
    if (Ok(response.code)) return SavedGameRequestStatus::Success;
    return SavedGameRequestStatus::InternalError;
}

std::string WebDavGamesServices::Problem(const std::string& what, const Response& response) const {
    const std::string why = response.code ? "HTTP " + std::to_string(response.code) : response.error;
    return what + " at " + Describe() + " failed: " + why;
}

GamesServices::SignInResult WebDavGamesServices::SignIn() {
    SignInResult result;
    const std::string probe = "<?xml version=\"1.0\"?><propfind xmlns=\"DAV:\"><prop><resourcetype/></prop></propfind>";
    // Depth 0 asks about the folder alone, not its contents. The usual answer is 207, which Ok
    // accepts as a success.
    Response folder = Request("PROPFIND", "", probe, {"Depth: 0", "Content-Type: application/xml"});
    // MKCOL makes only the last folder of the path; if its parent is missing too, the server
    // refuses and sign-in fails.
    if (folder.code == 404) folder = Request("MKCOL", "", "", {});
    if (!Ok(folder.code)) {
        result.status = folder.code == 401 || folder.code == 403 ? SignInStatus::AuthenticationError
                        : folder.code == 0                       ? SignInStatus::NetworkError
                                                                 : SignInStatus::InternalError;
        result.notes.emplace_back(LogLevel::Warning, Problem("Sign-in", folder));
        return result;
    }
    result.playerId = PlayerIdFromServer(result.notes);
    // The reason is already in the notes, and the status keeps its initial value.
    if (result.playerId.empty()) return result;
    result.status = SignInStatus::Success;
    result.displayName = credentials_.user.empty() ? "Player" : credentials_.user;
    return result;
}

std::string WebDavGamesServices::PlayerIdFromServer(Notes& notes) {
    Response got = Request("GET", kPlayerIdFile, "", {});
    std::string id = got.code == 200 ? got.body : std::string();
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    if (!id.empty()) return id;
    id = RandomId();
    // Another machine may be making its id at this moment: the first one
    // written stays, and the other machine reads it.
    const Response put = Put(kPlayerIdFile, id + "\n", "If-None-Match: *");
    if (Ok(put.code)) return id;
    if (put.code == 412) return PlayerIdFromServer(notes);
    notes.emplace_back(LogLevel::Warning, Problem("Writing the player id", put));
    return "";
}

// A missing file counts as a successful open of a new game: the revision stays empty, which later
// makes Commit insist that the file still does not exist.
GamesServices::OpenResult WebDavGamesServices::Open(const std::string& name) {
    OpenResult result;
    result.metadata.filename = name;
    const Response record = Request("GET", name + ".json", "", {});
    if (record.code != 200 && record.code != 404) {
        result.status = StatusOf(record);
        // StatusOf calls any 2xx a success, but only 200 carries the whole file. A 204, for
        // example, must not pass as an opened game.
        if (result.status == SavedGameRequestStatus::Success) result.status = SavedGameRequestStatus::InternalError;
        result.notes.emplace_back(LogLevel::Warning, Problem("Opening " + name, record));
        return result;
    }
    if (record.code == 200) {
        const Response meta = Request("GET", name + ".meta.json", "", {});
        // Missing or unreadable metadata does not fail the open; the fields just keep their
        // defaults.
        if (meta.code == 200) result.metadata.ReadMetaText(meta.body);
        // Without a tag from the server, "*" marks a game that exists but whose version is
        // unknown.
        result.metadata.revision = record.etag.empty() ? "*" : record.etag;
    }
    fetched_[name] = {result.metadata.revision, std::vector<std::uint8_t>(record.body.begin(), record.body.end())};
    // The body of a 404 is the server's error page, not saved data.
    if (record.code == 404) fetched_[name].bytes.clear();
    result.metadata.isOpen = true;
    result.status = SavedGameRequestStatus::Success;
    return result;
}

GamesServices::ReadResult WebDavGamesServices::Read(const SavedGameMetadata& game) {
    ReadResult result;
    auto it = fetched_.find(game.filename);
    // The revision must match so that the bytes belong to the metadata the caller holds. A new
    // game matches as well, with an empty revision and no bytes.
    if (it != fetched_.end() && it->second.revision == game.revision) {
        result.status = SavedGameRequestStatus::Success;
        result.bytes = it->second.bytes;
        return result;
    }
    // Fetches whatever the server has now, which may be newer than the revision in game; the
    // caller's metadata is not changed.
    OpenResult reopened = Open(game.filename);
    result.status = reopened.status;
    result.notes = std::move(reopened.notes);
    if (result.status == SavedGameRequestStatus::Success) result.bytes = fetched_[game.filename].bytes;
    return result;
}

bool WebDavGamesServices::KeepConflictAside(const std::string& name, const Response& theirs, Notes& notes) {
    const Response folder = Request("MKCOL", "conflicts/", "", {});
    // A 405 to MKCOL means that the folder already exists, which is the normal case after the
    // first conflict.
    if (!Ok(folder.code) && folder.code != 405) {
        notes.emplace_back(LogLevel::Warning, Problem("Making conflicts/", folder));
        return false;
    }
    const std::string file = "conflicts/" + name + "-" + std::to_string(NowMs()) + ".json";
    // The condition keeps an earlier copy with the same name and millisecond from being
    // overwritten.
    const Response put = Put(file, theirs.body, "If-None-Match: *");
    if (!Ok(put.code)) notes.emplace_back(LogLevel::Warning, Problem("Keeping " + file, put));
    // Commit overwrites the other version only when this is true, so a failed copy must never be
    // reported as kept.
    return Ok(put.code);
}

GamesServices::CommitResult WebDavGamesServices::Commit(const SavedGameMetadata& game,
                                                        const SavedGameMetadataUpdate& update,
                                                        const std::vector<std::uint8_t>& bytes) {
    CommitResult result;
    SavedGameMetadata next = game;
    if (update.description) next.description = *update.description;
    if (update.totalTimePlayedSeconds) next.totalTimePlayedSeconds = *update.totalTimePlayedSeconds;
    next.lastModifiedMs = NowMs();
    const std::string file = game.filename + ".json";
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // An empty revision demands that no file exists, "*" that some file exists, and a tag that
    // exactly that version is still there. When the demand is not met the server answers 412 and
    // changes nothing.
    const std::string condition = game.revision.empty() ? "If-None-Match: *"
                                  : game.revision == "*" ? "If-Match: *"
                                                         : "If-Match: " + game.revision;
    Response put = Put(file, text, condition);
    if (put.code == 412) {
        // Written by another machine since the open.
        const Response theirs = Request("GET", file, "", {});
        SavedGameMetadata current;
        if (const Response meta = Request("GET", game.filename + ".meta.json", "", {}); meta.code == 200)
            current.ReadMetaText(meta.body);
        // The order matters: the copy is made only once the other version has been read and has
        // lost the comparison. If any of the three steps goes against us, the server's file stays
        // as it is and the caller gets ConflictError.
        if (theirs.code != 200 || current.PreferredOver(next) || !KeepConflictAside(game.filename, theirs, result.notes)) {
            result.status = SavedGameRequestStatus::ConflictError;
            result.notes.emplace_back(LogLevel::Warning, "Saved game " + game.filename + " at " + Describe() +
                                                             " was written by another machine; that version is kept");
            return result;
        }
        result.notes.emplace_back(LogLevel::Warning, "Saved game " + game.filename + " at " + Describe() +
                                                         " was written by another machine; that version is kept in conflicts/");
        // Tied to the tag of the version just copied aside, so if a third write slips in between,
        // this PUT gets 412 too and ends below as ConflictError instead of replacing data nobody
        // kept.
        put = Put(file, text, theirs.etag.empty() ? "If-Match: *" : "If-Match: " + theirs.etag);
    }
    if (!Ok(put.code)) {
        result.status = StatusOf(put);
        if (result.status == SavedGameRequestStatus::Success) result.status = SavedGameRequestStatus::InternalError;
        result.notes.emplace_back(LogLevel::Warning, Problem("Writing " + game.filename, put));
        return result;
    }
    // Written after the bytes and without a condition, so that it describes data already stored. A
    // failure here only adds a note, since the game itself is saved.
    const Response meta = Put(game.filename + ".meta.json", next.ToMetaText(), "");
    if (!Ok(meta.code)) result.notes.emplace_back(LogLevel::Warning, Problem("Writing the metadata of " + game.filename, meta));
    next.revision = put.etag;
    fetched_[game.filename] = {next.revision, bytes};
    result.status = SavedGameRequestStatus::Success;
    result.metadata = next;
    return result;
}

}  // namespace eng
