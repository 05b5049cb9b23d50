/*
 * Turns blocking backend calls into requests whose replies arrive in Pump. Run queues a job; the
 * worker, or the caller itself when inline, executes it and stores a closure in replies_, and a
 * later Pump runs that closure on its own thread, where notes are logged and callbacks called.
 * jobs_, replies_ and stopping_ are shared between threads and guarded by mutex_. The sign-in
 * fields and pending_ have no lock, so requests and Pump belong on one thread. Stopping sets a
 * deadline, lets the worker go on with the queue until then, and drops the rest.
 */
#include "engine/services/GamesServices.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>

#include "engine/platform/JsonText.h"

namespace eng {

// InternalError leaves the switch for the final return, which also names a value outside the
// enumeration. With no default label, compilers can warn when a new enumerator is not handled.
const char* StatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::Canceled: return "Canceled";
        case SignInStatus::NetworkError: return "NetworkError";
        case SignInStatus::AuthenticationError: return "AuthenticationError";
        case SignInStatus::InternalError: break;
    }
    return "InternalError";
}

const char* StatusName(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success: return "Success";
        case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
        case SavedGameRequestStatus::NetworkError: return "NetworkError";
        case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError: return "BadInputError";
        case SavedGameRequestStatus::ConflictError: return "ConflictError";
        case SavedGameRequestStatus::InternalError: break;
    }
    return "InternalError";
}

// The file name is absent because the path already tells it, and isOpen because it only concerns
// the running program.
std::string SavedGameMetadata::ToMetaText() const {
    JsonText::Json json = {{"description", description},
                           {"totalTimePlayedSeconds", totalTimePlayedSeconds},
                           {"lastModifiedMs", lastModifiedMs}};
    return json.dump();
}

// Each field is checked for its type on its own, so one bad value does not spoil the others: a
// played time of 90 is taken as 90.0 even if lastModifiedMs is a string, which then keeps its
// earlier value. Text that is no JSON object changes nothing.
void SavedGameMetadata::ReadMetaText(const std::string& text) {
    std::string error;
    std::optional<JsonText::Json> json = JsonText::Parse(text, 8, error);
    if (!json || !json->is_object()) return;
    if (auto it = json->find("description"); it != json->end() && it->is_string()) description = *it;
    if (auto it = json->find("totalTimePlayedSeconds"); it != json->end() && it->is_number())
        totalTimePlayedSeconds = it->get<double>();
    if (auto it = json->find("lastModifiedMs"); it != json->end() && it->is_number_integer())
        lastModifiedMs = it->get<std::int64_t>();
}

SavedGameMetadata SavedGameMetadata::Updated(const SavedGameMetadataUpdate& update) const {
    using namespace std::chrono;
    SavedGameMetadata next = *this;
    if (update.description) next.description = *update.description;
    if (update.totalTimePlayedSeconds) next.totalTimePlayedSeconds = *update.totalTimePlayedSeconds;
    // Wall-clock time and not the steady clock, since the stamp is stored and compared with those
    // of other machines.
    next.lastModifiedMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return next;
}

std::string GamesServices::NewPlayerId() {
    std::random_device device;
    std::ostringstream id;
    // Four 32-bit values of up to 8 digits each, without leading zeros, so the id has at most 32
    // characters and fits the limit of IsPlayerId.
    for (int i = 0; i < 4; ++i) id << std::hex << static_cast<unsigned>(device());
    return id.str();
}

// Accepts '!' to '~' only, so spaces and line ends are refused. Bytes above 127 fail whichever
// sign char has: as negative values they are not above ' ', as positive ones not below 127.
bool GamesServices::IsPlayerId(const std::string& id) {
    return !id.empty() && id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

GamesServices::GamesServices(Threading threading) : threading_(threading) {
    // Started in the body, when all members exist. The worker touches the backend only through
    // queued jobs, so a derived class must not make requests before its own construction is
    // complete.
    if (threading_ == Threading::Worker) worker_ = std::thread([this] { WorkerLoop(); });
}

GamesServices::~GamesServices() { StopWorker(); }

// Only the first call does the work; a repeat, such as the one from the base destructor after a
// derived one, returns 0.
int GamesServices::StopWorker() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return 0;
        stopping_ = true;
        // A transfer notices the deadline at its next progress call, which
        // may come a little later: the margin keeps the whole quit within
        // kQuitSeconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                                     std::chrono::duration<double>(kQuitSeconds - 0.3));
        // The deadline lies 2.0 - 0.3 = 1.7 s ahead. It is atomic because a backend reads it in
        // the middle of a job, without the mutex.
        quitDeadlineNs_ = deadline.time_since_epoch().count();
    }
    wake_.notify_all();
    // Joined without holding the mutex, which the worker needs to store its reply and to leave its
    // loop. A job already under way is waited for until it returns.
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    const int dropped = static_cast<int>(jobs_.size());
    jobs_.clear();
    return dropped;
}

// Until StopWorker sets it, the stored value is the largest possible, so comparisons with the
// present time find it never reached.
std::chrono::steady_clock::time_point GamesServices::quitDeadline() const {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(quitDeadlineNs_.load()));
}

void GamesServices::Authenticate(SignInCallback callback) {
    Run(Operation::SignIn, [this, callback = std::move(callback)]() -> std::function<void()> {
        SignInResult result = SignIn();
        // Runs in Pump, which is why the members can be written without a lock. A failed sign-in
        // clears authenticated_ but leaves the names of an earlier success in place.
        return [this, callback, result = std::move(result)] {
            Say(result.notes);
            authenticated_ = result.status == SignInStatus::Success;
            if (authenticated_) {
                displayName_ = result.displayName;
                playerId_ = result.playerId;
            }
            if (callback) callback(result.status);
        };
    });
}

// The metadata handed to the callback carries the revision; pass it on to CommitUpdate, or the
// backend cannot tell whether the saved game has changed since.
void GamesServices::OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) {
    Run(Operation::Open, [this, name, callback = std::move(callback)]() -> std::function<void()> {
        OpenResult result = Open(name);
        return [callback, result = std::move(result)] {
            Say(result.notes);
            if (callback) callback(result.status, result.metadata);
        };
    });
}

void GamesServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    Run(Operation::Read, [this, game, callback = std::move(callback)]() -> std::function<void()> {
        ReadResult result = Read(game);
        return [callback, result = std::move(result)] {
            Say(result.notes);
            if (callback) callback(result.status, result.bytes);
        };
    });
}

void GamesServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                 std::vector<std::uint8_t> bytes, CommitCallback callback) {
    // The job owns copies of its arguments, since it may run long after the caller's objects are
    // gone.
    Run(Operation::Commit,
        [this, game, update, bytes = std::move(bytes), callback = std::move(callback)]() -> std::function<void()> {
            CommitResult result = Commit(game, update, bytes);
            return [callback, result = std::move(result)] {
                Say(result.notes);
                if (callback) callback(result.status, result.metadata);
            };
        });
}

void GamesServices::CommitLatest(const std::string& name, std::vector<std::uint8_t> bytes) {
    // One job for both steps, so no other request of this object can come between the open and the
    // commit. If the open fails, nothing is committed and only its notes are logged.
    Run(Operation::Commit, [this, name, bytes = std::move(bytes)]() -> std::function<void()> {
        OpenResult opened = Open(name);
        Notes notes = std::move(opened.notes);
        if (opened.status == SavedGameRequestStatus::Success) {
            CommitResult written = Commit(opened.metadata, {}, bytes);
            notes.insert(notes.end(), written.notes.begin(), written.notes.end());
        }
        return [notes = std::move(notes)] { Say(notes); };
    });
}

void GamesServices::Run(Operation operation, std::function<std::function<void()>()> work) {
    ++pending_;
    const int delay = ReplyDelay(operation);
    auto job = [this, delay, work = std::move(work)] {
        // The slow part runs before the lock is taken; holding the mutex here would make Pump wait
        // for the disk or network.
        std::function<void()> deliver = work();
        std::lock_guard lock(mutex_);
        replies_.push_back({std::move(deliver), delay});
    };
    // Even inline the reply goes through replies_, so the callback waits for a Pump and does not
    // run inside the request.
    if (threading_ == Threading::Inline) {
        job();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void GamesServices::Pump() {
    // Only what was due when this pump began: a reply posted by a callback
    // of this pump waits for the next one.
    std::vector<Reply> due;
    {
        std::lock_guard lock(mutex_);
        std::vector<Reply> later;
        // The count is tested before it drops: a delay of 0 is due at once, while a delay of 2 is
        // held back at 2 and 1 and delivered by the third pump. Order is kept among the replies in
        // each list.
        for (Reply& reply : replies_) {
            if (reply.pumpsLeft-- > 0)
                later.push_back(std::move(reply));
            else
                due.push_back(std::move(reply));
        }
        replies_ = std::move(later);
    }
    // Delivered with the mutex released, because a callback may make a new request and Run locks
    // it again. pending_ drops first, so a callback no longer counts its own request.
    for (Reply& reply : due) {
        --pending_;
        reply.deliver();
    }
}

void GamesServices::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping still runs what was asked for, the last commit of a
            // run above all, but only until the quit deadline.
            if (jobs_.empty()) return;
            if (stopping_ && std::chrono::steady_clock::now() >= quitDeadline()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run without the mutex, so new requests can be queued meanwhile. A single worker taking
        // from the front keeps the order in which they were made.
        job();
    }
}

// Called from reply closures only, which keeps logging on the thread that pumps.
void GamesServices::Say(const Notes& notes) {
    for (const auto& [level, text] : notes) Log::Write(level, text);
}

}  // namespace eng
