#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AtomicFile.h"

namespace eng {

// Writes files with AtomicFile on a thread of its own, so that a caller
// never waits for the disk. The caller hands over finished bytes, or a
// function that makes them on the writer's thread (from a copy the caller
// took, so what reaches the file is exactly what it had at the call, and
// the caller's thread does not spend its time formatting). Writes queued
// for the same path coalesce: only the newest one still waiting is made
// and written.
// A write may carry a function that the writer's thread calls once that
// write has ended (written or failed); a write that a newer one replaced
// before it was made never calls its own.
// Flush waits until everything queued so far is on the disk; destruction
// flushes. Failures are kept for the owner to collect on its own thread
// (the writer thread itself never logs). The thread starts with the first
// write.
class BackgroundFileWriter {
public:
    BackgroundFileWriter() = default;
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    using Producer = std::function<std::string()>;
    using Access = AtomicFile::Access;
    using Ended = std::function<void()>;
    void Write(const std::string& path, std::string bytes, Access access = Access::Keep);
    void Write(const std::string& path, Producer makeBytes, Ended ended = {}, Access access = Access::Keep);
    void Flush();
    // True when failures wait to be collected; cheap enough for every frame.
    bool hasFailures() const { return hasFailures_.load(std::memory_order_acquire); }
    std::vector<std::string> TakeFailures();
    // Writes done so far (coalesced writes count once).
    long completedWrites() const { return completed_.load(std::memory_order_acquire); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    struct Queued {
        Producer makeBytes;
        Ended ended;
        Access access;
    };
    std::map<std::string, Queued> queued_;  // path -> newest write
    std::vector<std::string> failures_;
    std::atomic<bool> hasFailures_{false};
    std::atomic<long> completed_{0};
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng
