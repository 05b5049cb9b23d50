#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

// How a sign-in ended.
enum class SignInStatus { Success, Canceled, NetworkError, AuthenticationError, InternalError };

// How a saved-game request ended.
enum class SavedGameRequestStatus {
    Success,
    TimeoutError,
    NetworkError,
    AuthenticationError,
    BadInputError,
    ConflictError,
    InternalError
};

const char* StatusName(SignInStatus status);
const char* StatusName(SavedGameRequestStatus status);

// What a games service knows of one saved game. `revision` is the backend's
// version token (an entity tag, a file's time and size): a commit carries
// the revision its open saw, so a write made meanwhile by someone else is
// noticed instead of silently replaced.
struct SavedGameMetadata {
    std::string filename;
    std::string description;
    double totalTimePlayedSeconds = 0.0;
    std::int64_t lastModifiedMs = 0;  // Unix time; 0 when never written
    bool isOpen = false;
    std::string revision;

    // The conflict rule of saved games: the longest played time wins, then
    // the newest.
    bool PreferredOver(const SavedGameMetadata& other) const {
        if (totalTimePlayedSeconds != other.totalTimePlayedSeconds)
            return totalTimePlayedSeconds > other.totalTimePlayedSeconds;
        return lastModifiedMs > other.lastModifiedMs;
    }
    // The metadata file kept beside a saved game's bytes (description,
    // played time, modification time); the revision is not in it.
    std::string ToMetaText() const;
    // Fills what `text` holds; anything unreadable keeps its default.
    void ReadMetaText(const std::string& text);
    // This metadata with `update` applied, stamped as written now.
    SavedGameMetadata Updated(const struct SavedGameMetadataUpdate& update) const;
};

// The metadata changes sent with a commit; unset members stay as they are.
struct SavedGameMetadataUpdate {
    std::optional<std::string> description;
    std::optional<double> totalTimePlayedSeconds;
};

// Sign-in and saved games of a player, in front of a storage backend.
//
// Promises:
// - every request returns at once; its reply runs on the thread that calls
//   Pump (the main thread), in a later Pump than the one during or before
//   which the request was made, so never inside the request itself;
// - the backend's own work (disk, network) runs on a thread of its own,
//   one request after the other in the order they were made, so no frame
//   waits for it; a backend that needs no waiting may run inline instead;
// - a backend never logs from its thread: the lines it wants said travel
//   with the reply and are logged on the main thread;
// - a saved game that was never written opens as an empty one (no bytes);
// - destruction finishes the requests already made (so a last commit
//   lands) within kQuitSeconds: whatever is still unsent by then is
//   dropped (the save file keeps the record), and no more replies come.
class GamesServices {
public:
    // The longest that quitting waits for the backend.
    static constexpr double kQuitSeconds = 2.0;
    // The largest saved game a backend takes in, on the disk or the wire.
    static constexpr std::size_t kMaxSavedGameBytes = 16 << 20;

    using SignInCallback = std::function<void(SignInStatus)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;

    enum class Threading { Worker, Inline };

    virtual ~GamesServices();
    GamesServices(const GamesServices&) = delete;
    GamesServices& operator=(const GamesServices&) = delete;

    void Authenticate(SignInCallback callback);
    bool IsAuthenticated() const { return authenticated_; }
    const std::string& DisplayName() const { return displayName_; }
    const std::string& PlayerId() const { return playerId_; }

    // Opens `name`, settling any conflicting versions first (longest
    // played time, then newest).
    void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback);
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback);
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      std::vector<std::uint8_t> bytes, CommitCallback callback);

    // Opens `name` and commits `bytes` over it (no metadata change) as one
    // request with no reply: the last save of a run, whose open would
    // answer after the last frame. Destruction still sends it.
    void CommitLatest(const std::string& name, std::vector<std::uint8_t> bytes);

    // Delivers the replies that are due; call once per frame.
    void Pump();
    // Requests made whose replies have not run yet.
    int pendingRequests() const { return pending_; }
    // What the backend is, for the log ("folder /home/me/Sync/boostfield").
    virtual std::string Describe() const = 0;

protected:
    explicit GamesServices(Threading threading);
    // Joins the worker; every derived destructor calls it first, so that no
    // request runs on a half-destroyed backend. The requests still queued
    // run until quitDeadline(); those not started by then are dropped.
    // Returns how many were dropped.
    int StopWorker();
    // When the backend must have given up on its requests: the end of
    // kQuitSeconds once the owner quits, else never. Read on the
    // services' thread.
    std::chrono::steady_clock::time_point quitDeadline() const;

    using Notes = std::vector<std::pair<LogLevel, std::string>>;
    struct SignInResult {
        SignInStatus status = SignInStatus::InternalError;
        std::string displayName;
        std::string playerId;
        Notes notes;
    };
    struct OpenResult {
        SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
        SavedGameMetadata metadata;
        Notes notes;
    };
    struct ReadResult {
        SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
        std::vector<std::uint8_t> bytes;
        Notes notes;
    };
    using CommitResult = OpenResult;
    enum class Operation { SignIn, Open, Read, Commit };

    // The backend's blocking work, on the services' thread (or inline).
    virtual SignInResult SignIn() = 0;
    virtual OpenResult Open(const std::string& name) = 0;
    virtual ReadResult Read(const SavedGameMetadata& game) = 0;
    virtual CommitResult Commit(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                const std::vector<std::uint8_t>& bytes) = 0;
    // Extra pumps a reply waits before it is delivered (the test twin's
    // "reply later").
    virtual int ReplyDelay(Operation) const { return 0; }
    // A new random player id (hexadecimal).
    static std::string NewPlayerId();
    // A player id read from storage must be a short printable token:
    // anything else (a web page, a binary, a control character that would
    // drive a terminal) is not one.
    static bool IsPlayerId(const std::string& id);

private:
    struct Reply {
        std::function<void()> deliver;
        int pumpsLeft;
    };
    void Run(Operation operation, std::function<std::function<void()>()> work);
    void Post(Operation operation, std::function<void()> deliver);
    void WorkerLoop();
    static void Say(const Notes& notes);

    Threading threading_;
    bool authenticated_ = false;
    std::string displayName_;
    std::string playerId_;
    int pending_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<Reply> replies_;
    bool stopping_ = false;
    std::atomic<std::int64_t> quitDeadlineNs_{std::numeric_limits<std::int64_t>::max()};
    std::thread worker_;
};

}  // namespace eng
