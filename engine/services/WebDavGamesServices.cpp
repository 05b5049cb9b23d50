/*
 * Keeps saved games as files in a WebDAV folder, using libcurl. Each game is a `.json` record with
 * a `.meta.json` beside it, and the machines sharing the folder share one player id file. SignIn,
 * Open and Commit each start a time budget with BeginOperation, and the requests they make draw on
 * it. Open remembers the bytes and entity tag in fetched_; Read answers from there, and Commit
 * sends the tag as the condition of its write. A write by another machine in between is thus
 * refused with 412, which ConditionAfterRefusal settles.
 */
#include "engine/services/WebDavGamesServices.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <optional>

#include "engine/services/WebRequestService.h"

namespace eng {
namespace {

constexpr const char* kPlayerIdFile = "player-id";
constexpr const char* kPropfindEtag =
    "<?xml version=\"1.0\"?><propfind xmlns=\"DAV:\"><prop><getetag/></prop></propfind>";

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }

// Target of CollectBody. curl reports a refused chunk as a plain write error, so `overflow` is
// what lets Request tell an oversized answer from other failures.
struct Body {
    std::string* text;
    std::size_t cap;
    bool overflow = false;
};

// Keeps the body up to its cap; returning less than was offered makes curl
// abort the transfer, so a huge or endless answer is never held.
std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* out) {
    auto* body = static_cast<Body*>(out);
    // The cap itself is still allowed: with a cap of 100 and 90 bytes held, a chunk of 10 fits and
    // a chunk of 20 ends the transfer.
    if (body->text->size() + size * count > body->cap) {
        body->overflow = true;
        return 0;
    }
    body->text->append(data, size * count);
    return size * count;
}

// Keeps the entity tag of the answer (the last one, after any 100 Continue).
std::size_t CollectHeader(char* data, std::size_t size, std::size_t count, void* out) {
    // curl passes one header line per call without a terminating null, so the length must come
    // from the arguments.
    const std::string line(data, size * count);
    const std::string key = "etag:";
    if (line.size() > key.size()) {
        std::string head = line.substr(0, key.size());
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == key) {
            // Only the surrounding space and line end are trimmed. The quotes belong to the tag
            // and must stay, because it is sent back as it came: `ETag: "a1"` gives `"a1"`.
            std::string value = line.substr(key.size());
            while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.erase(0, 1);
            while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
            *static_cast<std::string*>(out) = value;
        }
    }
    // Lines of no interest are also reported as consumed; any other count would make curl abort
    // the transfer.
    return size * count;
}

// Wall-clock time, used to name conflict files. A steady clock could give the same values again
// after a restart of the machine.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool Ok(long code) { return code >= 200 && code < 300; }

}  // namespace

WebDavGamesServices::WebDavGamesServices(std::string folderUrl, Credentials credentials, long operationSeconds,
                                         Threading threading)
    : GamesServices(threading),
      folderUrl_(std::move(folderUrl)),
      credentials_(std::move(credentials)),
      operationSeconds_(operationSeconds) {
    // Request appends file names directly, so `/saves` must become `/saves/`; otherwise `a.json`
    // would end up as `/savesa.json`.
    if (folderUrl_.empty() || folderUrl_.back() != '/') folderUrl_ += '/';
    // curl's global setup belongs to the process, not to one service, and must come before the
    // handles are made.
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // A null handle is not reported here: Request checks curl_ and Perform checks multi_, and each
    // turns it into a failed request.
    curl_ = curl_easy_init();
    multi_ = curl_multi_init();
}

WebDavGamesServices::~WebDavGamesServices() {
    // The worker must stop first: it may be inside a transfer that uses the handles freed below,
    // and it runs this class's overrides, which are gone once the base destructor starts.
    if (const int dropped = StopWorker(); dropped > 0)
        Log::Warning("Cloud: " + std::to_string(dropped) + " requests to " + Describe() +
                     " not sent before quitting; the save file keeps the record, and the next start sends it");
    if (curl_) curl_easy_cleanup(Easy(curl_));
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Sets one deadline for a whole operation, not for each request. With 30 seconds allowed, a
// PROPFIND that takes 12 leaves 18 for the requests after it.
void WebDavGamesServices::BeginOperation() {
    operationDeadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(operationSeconds_);
}

// The earlier of the operation's deadline and the quit deadline counts. The result is negative
// once that has passed, so callers test for <= 0.
long WebDavGamesServices::MillisecondsLeft() const {
    using namespace std::chrono;
    const auto until = std::min(operationDeadline_, quitDeadline());
    return static_cast<long>(duration_cast<milliseconds>(until - steady_clock::now()).count());
}

// Runs one transfer, looking at the clock at least every 50 ms, so that a
// quit in the middle of a request ends it at the quit deadline rather than
// at the request's own time-out.
int WebDavGamesServices::Perform(void* easy) {
    CURLM* multi = static_cast<CURLM*>(multi_);
    if (!multi || curl_multi_add_handle(multi, Easy(easy)) != CURLM_OK) return CURLE_FAILED_INIT;
    // Stands only if the loop ends without a finished message for the transfer.
    CURLcode result = CURLE_OPERATION_TIMEDOUT;
    for (int running = 1; running > 0;) {
        if (MillisecondsLeft() <= 0) {
            // Marks a stop by our own clock; Request turns this code into `timedOut` and its own
            // error text.
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // Activity on the connection ends the wait early, so 50 ms is only the longest pause
        // between two looks at the clock.
        if (running > 0) curl_multi_poll(multi, nullptr, 0, 50, nullptr);
        int queued = 0;
        // The outcome of the transfer comes only through these messages; the return value of
        // curl_multi_perform speaks for the multi handle alone.
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
            if (message->msg == CURLMSG_DONE) result = message->data.result;
    }
    // The easy handle is reused by the next request, so it has to leave the multi handle on each
    // path that added it, the early breaks included.
    curl_multi_remove_handle(multi, Easy(easy));
    return result;
}

std::string WebDavGamesServices::Describe() const { return "WebDAV folder " + WebRequestService::Redacted(folderUrl_); }

// Sends one request and waits for its end. A transfer that fails gives an error text and an empty
// body, with no HTTP code read; an HTTP error such as 404 is a completed transfer, with its code
// set and `error` unused. Callers therefore decide by `code`.
WebDavGamesServices::Response WebDavGamesServices::Request(const std::string& method, const std::string& file,
                                                           const std::string& body,
                                                           const std::vector<std::string>& headers,
                                                           std::size_t maxBody) {
    Response response;
    CURL* curl = Easy(curl_);
    if (!curl) {
        response.error = "libcurl could not start";
        return response;
    }
    const long left = MillisecondsLeft();
    // Besides saving a pointless request, this keeps the time-out below positive: curl takes 0 as
    // no limit.
    if (left <= 0) {
        response.timedOut = true;
        response.error = "no time left for " + method + " " + file;
        return response;
    }
    // Clears what the previous request set, such as a PUT body or its headers, while curl keeps
    // open connections for reuse.
    curl_easy_reset(curl);
    const std::string url = folderUrl_ + file;
    curl_slist* list = nullptr;
    for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; its 3xx code reaches the caller, where Ok rejects it.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Requests may run on the worker thread, where curl must not use signals for its time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, left);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (!credentials_.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC | CURLAUTH_DIGEST);
        curl_easy_setopt(curl, CURLOPT_USERNAME, credentials_.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, credentials_.password.c_str());
    }
    if (method == "GET") curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // POSTFIELDS makes curl send a body, while CUSTOMREQUEST above supplies the verb. curl does
    // not copy the data, so `body` has to live until Perform returns. The explicit size lets the
    // body hold zero bytes.
    if (method == "PUT" || method == "PROPFIND") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    Body kept{&response.body, maxBody};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &kept);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.etag);
    const auto result = static_cast<CURLcode>(Perform(curl));
    // curl reads the header list during the transfer without copying it, so it can be freed only
    // now.
    curl_slist_free_all(list);
    if (result != CURLE_OK) {
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT || result == CURLE_ABORTED_BY_CALLBACK;
        response.tooLarge = kept.overflow;
        response.error = kept.overflow ? "the answer is larger than " + std::to_string(maxBody) + " bytes"
                         : result == CURLE_ABORTED_BY_CALLBACK ? std::string("no answer in time")
                                                               : curl_easy_strerror(result);
        // Drops a partly received body, so that no caller parses half an answer.
        response.body.clear();
        return response;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.code);
    return response;
}

WebDavGamesServices::Response WebDavGamesServices::Put(const std::string& file, std::string_view bytes,
                                                       const std::string& condition) {
    // The empty `Expect:` stops curl from announcing a larger body and waiting for the server's
    // go-ahead before sending it. An empty `condition` writes whatever the server holds, as Commit
    // does for the metadata.
    std::vector<std::string> headers = {"Content-Type: application/json", "Expect:"};
    if (!condition.empty()) headers.push_back(condition);
    return Request("PUT", file, std::string(bytes), headers);
}

// For callers that have already judged the answer a failure. A 204 to a GET that needed a 200 is
// Success to StatusOf, and here becomes InternalError, so a failed operation never reports
// Success.
SavedGameRequestStatus WebDavGamesServices::FailureOf(const Response& response) {
    const SavedGameRequestStatus status = StatusOf(response);
    return status == SavedGameRequestStatus::Success ? SavedGameRequestStatus::InternalError : status;
}

SavedGameRequestStatus WebDavGamesServices::StatusOf(const Response& response) {
    // Must come before the test for code 0: an oversized answer is an aborted transfer without a
    // code and would otherwise pass for a network error.
    if (response.tooLarge) return SavedGameRequestStatus::InternalError;
    if (response.code == 0)
        return response.timedOut ? SavedGameRequestStatus::TimeoutError : SavedGameRequestStatus::NetworkError;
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
    BeginOperation();
    SignInResult result;
    const std::string probe = "<?xml version=\"1.0\"?><propfind xmlns=\"DAV:\"><prop><resourcetype/></prop></propfind>";
    // Depth 0 asks about the folder itself and not its contents, so the answer stays small however
    // many games it holds.
    Response folder = Request("PROPFIND", "", probe, {"Depth: 0", "Content-Type: application/xml"});
    // MKCOL makes just the last folder of the path. If its parent is missing too, the server
    // answers 409 and the sign-in ends as InternalError.
    if (folder.code == 404) folder = Request("MKCOL", "", "", {});
    if (!Ok(folder.code)) {
        result.status = folder.code == 401 || folder.code == 403 ? SignInStatus::AuthenticationError
                        : folder.code == 0                       ? SignInStatus::NetworkError
                                                                 : SignInStatus::InternalError;
        result.notes.emplace_back(LogLevel::Warning, Problem("Sign-in", folder));
        return result;
    }
    result.playerId = PlayerIdFromServer(result.notes);
    if (result.playerId.empty()) return result;
    result.status = SignInStatus::Success;
    result.displayName = credentials_.user.empty() ? "Player" : credentials_.user;
    return result;
}

// Returns the id shared by the machines that use this folder, making it on the first sign-in. An
// empty result means failure, with the reason added to `notes`.
std::string WebDavGamesServices::PlayerIdFromServer(Notes& notes) {
    // Another machine may be making its id at this moment: the first one
    // written stays, and the other machine reads it. Twice at most: a
    // server that says the id is missing and refuses to make it has no id
    // to give.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Response got = Request("GET", kPlayerIdFile, "", {});
        if (got.code == 200) {
            std::string id = got.body;
            while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
            // The newline written after the id is already stripped here, so an id made by this
            // method passes the check unchanged.
            if (IsPlayerId(id)) return id;
            notes.emplace_back(LogLevel::Warning, "The player id at " + Describe() +
                                                      " is not a short printable token: \"" + id.substr(0, 64) + "\"");
            return "";
        }
        if (got.code != 404) {
            notes.emplace_back(LogLevel::Warning, Problem("Reading the player id", got));
            return "";
        }
        const std::string id = NewPlayerId();
        // `If-None-Match: *` lets the write through only while the file does not exist. If two
        // machines both see 404, the first PUT succeeds and the second gets 412, goes round the
        // loop and reads the first one's id.
        const Response put = Put(kPlayerIdFile, id + "\n", "If-None-Match: *");
        if (Ok(put.code)) return id;
        if (put.code != 412) {
            notes.emplace_back(LogLevel::Warning, Problem("Writing the player id", put));
            return "";
        }
    }
    notes.emplace_back(LogLevel::Warning, "Sign-in at " + Describe() +
                                              " failed: the server says the player id is missing (HTTP 404) and "
                                              "refuses to make it (HTTP 412)");
    return "";
}

std::string WebDavGamesServices::EntityTag(const std::string& file) {
    // Some servers give no entity tag with a GET; every WebDAV server gives
    // it as a property. Asked before the GET, so that a write between the
    // two makes the later commit fail its If-Match instead of passing it.
    const Response props =
        Request("PROPFIND", file, kPropfindEtag, {"Depth: 0", "Content-Type: application/xml"}, kMaxSmallBodyBytes);
    // Searching without the opening bracket or prefix finds both `<getetag>` and `<D:getetag>`;
    // the 8 added below is the length of this text. `<D:getetag>&quot;a1&quot;</D:getetag>` yields
    // `"a1"`. An empty result means that the server gave no tag.
    const std::size_t tag = props.body.find("getetag>");
    if (props.code != 207 || tag == std::string::npos) return "";
    const std::size_t start = tag + 8;
    std::string value = props.body.substr(start, props.body.find('<', start) - start);
    for (std::size_t at; (at = value.find("&quot;")) != std::string::npos;) value.replace(at, 6, "\"");
    return value;
}

GamesServices::OpenResult WebDavGamesServices::Open(const std::string& name) {
    BeginOperation();
    OpenResult result;
    result.metadata.filename = name;
    const std::string listed = EntityTag(name + ".json");
    const Response record = GetRecord(name + ".json");
    // A 404 is not a failure but a new game: it opens with no bytes and an empty revision, which
    // Commit turns into a write that may only create the file.
    if (record.code != 200 && record.code != 404) {
        result.status = FailureOf(record);
        result.notes.emplace_back(LogLevel::Warning, Problem("Opening " + name, record));
        return result;
    }
    // Touched only once the record's answer is usable, so a failed Open leaves the earlier bytes
    // and revision. Clearing the bytes matters for a 404, which would otherwise keep those of a
    // record now gone.
    Fetched& fetched = fetched_[name];
    fetched.bytes.clear();
    if (record.code == 200) {
        const Response meta = Request("GET", name + ".meta.json", "", {});
        if (meta.code == 200) result.metadata.ReadMetaText(meta.body);
        // The GET's own tag is preferred because it belongs to exactly these bytes. With no tag
        // from either request, `*` still tells an existing record from a new one.
        result.metadata.revision = !record.etag.empty() ? record.etag : !listed.empty() ? listed : "*";
        fetched.bytes.assign(record.body.begin(), record.body.end());
    }
    fetched.revision = result.metadata.revision;
    result.metadata.isOpen = true;
    result.status = SavedGameRequestStatus::Success;
    return result;
}

// Answers from memory, without a request, while `game` carries the revision last opened or
// committed here. Otherwise it opens the game again, with a new time budget, and returns what the
// server holds now.
GamesServices::ReadResult WebDavGamesServices::Read(const SavedGameMetadata& game) {
    ReadResult result;
    if (const std::vector<std::uint8_t>* bytes = OwnVersion(game.filename, game.revision)) {
        result.status = SavedGameRequestStatus::Success;
        result.bytes = *bytes;
        return result;
    }
    OpenResult reopened = Open(game.filename);
    result.status = reopened.status;
    result.notes = std::move(reopened.notes);
    if (result.status == SavedGameRequestStatus::Success) result.bytes = fetched_[game.filename].bytes;
    return result;
}

// Gives the remembered bytes only if they belong to `revision`, else null. The pointer leads into
// fetched_ and must not be kept past the next change of that entry.
const std::vector<std::uint8_t>* WebDavGamesServices::OwnVersion(const std::string& name,
                                                                 const std::string& revision) const {
    const auto it = fetched_.find(name);
    return it != fetched_.end() && it->second.revision == revision ? &it->second.bytes : nullptr;
}

// If-Match compares entity tags strongly, so a weak one never matches it;
// WebDAV's own If header compares them as they are written.
std::string WebDavGamesServices::MatchCondition(const std::string& tag) {
    if (tag.empty()) return "";
    // `"a1"` becomes `If-Match: "a1"`, and the weak `W/"a1"` becomes `If: ([W/"a1"])`.
    return IsWeak(tag) ? "If: ([" + tag + "])" : "If-Match: " + tag;
}

// Stores the other machine's record under conflicts/. True means that the copy is on the server,
// which the caller needs to know before it overwrites the original.
bool WebDavGamesServices::KeepConflictAside(const std::string& name, const Response& theirs, Notes& notes) {
    const Response folder = Request("MKCOL", "conflicts/", "", {});
    // MKCOL answers 405 when the folder already exists, which is the usual case after the first
    // conflict.
    if (!Ok(folder.code) && folder.code != 405) {
        notes.emplace_back(LogLevel::Warning, Problem("Making conflicts/", folder));
        return false;
    }
    const std::string file = "conflicts/" + name + "-" + std::to_string(NowMs()) + ".json";
    // The condition keeps an earlier copy from being overwritten if two ever get the same name.
    const Response put = Put(file, theirs.body, "If-None-Match: *");
    if (!Ok(put.code)) notes.emplace_back(LogLevel::Warning, Problem("Keeping " + file, put));
    return Ok(put.code);
}

// A write refused with 412: another machine wrote, or the server's tag for
// this machine's own last write changed (Apache's weak tag turns strong a
// second later). What the server holds tells which. The condition to write
// again under, or none when the other machine's version stays.
std::optional<std::string> WebDavGamesServices::ConditionAfterRefusal(const SavedGameMetadata& game,
                                                                      const SavedGameMetadata& next, Notes& notes) {
    const std::string file = game.filename + ".json";
    const std::string listed = EntityTag(file);
    const Response theirs = GetRecord(file);
    const std::string tag = theirs.etag.empty() ? listed : theirs.etag;
    const std::vector<std::uint8_t>* own = OwnVersion(game.filename, game.revision);
    // The server still holds the bytes this machine last opened or wrote, so only the tag has
    // changed and the write may go ahead under the new one.
    if (theirs.code == 200 && own && theirs.body.size() == own->size() &&
        std::equal(own->begin(), own->end(), theirs.body.begin()))
        return MatchCondition(tag);
    SavedGameMetadata current;
    if (const Response meta = Request("GET", game.filename + ".meta.json", "", {}); meta.code == 200)
        current.ReadMetaText(meta.body);
    const std::string written = "Saved game " + game.filename + " at " + Describe() + " was written by another machine";
    // The order matters: the copy is made only when the record was read and this machine's version
    // wins. If the copy fails, their version stays, so it is never replaced without being kept.
    if (theirs.code != 200 || current.PreferredOver(next) || !KeepConflictAside(game.filename, theirs, notes)) {
        notes.emplace_back(LogLevel::Warning, written + "; that version is kept");
        return std::nullopt;
    }
    notes.emplace_back(LogLevel::Warning, written + "; that version is kept in conflicts/");
    // The retry is bound to the version just set aside; if yet another write changes the tag
    // before it, the server refuses again.
    return MatchCondition(tag);
}

GamesServices::CommitResult WebDavGamesServices::Commit(const SavedGameMetadata& game,
                                                        const SavedGameMetadataUpdate& update,
                                                        const std::vector<std::uint8_t>& bytes) {
    BeginOperation();
    CommitResult result;
    SavedGameMetadata next = game.Updated(update);
    const std::string file = game.filename + ".json";
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The revision from Open selects the condition: empty means that the file must not exist yet,
    // `*` that it must exist in whatever version, and a tag that it must still be that version.
    const std::string condition = game.revision.empty()  ? "If-None-Match: *"
                                  : game.revision == "*" ? "If-Match: *"
                                                         : MatchCondition(game.revision);
    Response put = Put(file, text, condition);
    if (put.code == 412) {
        const std::optional<std::string> retry = ConditionAfterRefusal(game, next, result.notes);
        if (!retry) {
            result.status = SavedGameRequestStatus::ConflictError;
            return result;
        }
        // There is only one retry. A second 412 falls to the check below and ends as ConflictError
        // through FailureOf.
        put = Put(file, text, *retry);
    }
    if (!Ok(put.code)) {
        result.status = FailureOf(put);
        result.notes.emplace_back(LogLevel::Warning, Problem("Writing " + game.filename, put));
        return result;
    }
    // Written only after the record is accepted, so a refused commit cannot change the metadata of
    // the version that stays. From here a failure is just a warning, since the record itself is
    // stored.
    const Response meta = Put(game.filename + ".meta.json", next.ToMetaText(), "");
    if (!Ok(meta.code))
        result.notes.emplace_back(LogLevel::Warning, Problem("Writing the metadata of " + game.filename, meta));
    // Some servers send no tag with a PUT, which leaves the revision empty. The next commit from
    // it then gets a 412, and ConditionAfterRefusal recognises this machine's own bytes and
    // supplies the current tag.
    next.revision = put.etag;
    // Remembering the bytes under the new revision lets Read answer without a request and gives
    // ConditionAfterRefusal something to compare.
    fetched_[game.filename] = {next.revision, bytes};
    result.status = SavedGameRequestStatus::Success;
    result.metadata = next;
    return result;
}

}  // namespace eng
