/*
 * Callers put writes into a map keyed by path, and one thread takes them out and performs them.
 * mutex_ guards the queue, the failures and the busy and stopping flags, but is released while
 * bytes are made and written, so callers can queue more meanwhile.
 */
#include "engine/platform/BackgroundFileWriter.h"

#include <utility>

namespace eng {

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The thread drains the queue before it ends, so nothing handed over is lost.
    if (thread_.joinable()) thread_.join();
}

void BackgroundFileWriter::Write(const std::string& path, std::string bytes, Access access) {
    Write(path, Producer([bytes = std::move(bytes)] { return bytes; }), {}, access);
}

void BackgroundFileWriter::Write(const std::string& path, Producer makeBytes, Ended ended, Access access) {
    {
        std::lock_guard lock(mutex_);
        queued_[path] = {std::move(makeBytes), std::move(ended), access};
        if (!thread_.joinable()) thread_ = std::thread(&BackgroundFileWriter::Run, this);
    }
    wake_.notify_one();
}

void BackgroundFileWriter::Flush() {
    std::unique_lock lock(mutex_);
    // The write in progress has already left the queue, so an empty queue alone does not mean
    // idle.
    idle_.wait(lock, [this] { return queued_.empty() && !busy_; });
}

std::vector<std::string> BackgroundFileWriter::TakeFailures() {
    std::lock_guard lock(mutex_);
    hasFailures_.store(false, std::memory_order_release);
    return std::exchange(failures_, {});
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (queued_.empty()) return;  // stopping, and everything is written
        // Takes the first path in name order, not the oldest write. Once extracted, a newer write
        // for the same path queues separately and follows this one.
        auto node = queued_.extract(queued_.begin());
        busy_ = true;
        lock.unlock();
        std::string error;
        const bool ok = AtomicFile::Write(node.key(), node.mapped().makeBytes(), error, AtomicFile::Links::Follow,
                                          node.mapped().access);
        // Runs unlocked but still busy: it may queue another write, but calling Flush here would
        // wait forever.
        if (node.mapped().ended) node.mapped().ended();
        lock.lock();
        busy_ = false;
        completed_.fetch_add(1, std::memory_order_release);
        if (!ok) {
            failures_.push_back(std::move(error));
            hasFailures_.store(true, std::memory_order_release);
        }
        if (queued_.empty()) idle_.notify_all();
    }
}

}  // namespace eng
