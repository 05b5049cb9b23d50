/*
 * Write is the one path for messages: it sends each to stderr, then to the open files, then to the
 * sinks, all held in one process-wide state. LogCapture is a sink tied to an object's lifetime,
 * registered by its constructor and removed by its destructor.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace eng {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    std::vector<std::unique_ptr<std::ofstream>> files;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Warning;
};

// Built on first use, so logging also works from static initialisers in other source files.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::string text(message);
    // The level filters the terminal only: with the default Warning, an Info message is not
    // printed here but still reaches the files and sinks.
    if (s.console && level >= s.consoleLevel) std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    // Flushing after each message keeps the last lines on disk if the process crashes.
    for (auto& file : s.files) *file << Prefix(level) << text << '\n' << std::flush;
    // A sink may remove itself while it runs, so walk a copy.
    auto sinks = s.sinks;
    // A sink added during this loop first hears the next message, and one removed by another sink
    // still gets this one.
    for (auto& [id, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    s.sinks[s.nextId] = std::move(sink);
    return s.nextId++;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

bool Log::OpenFile(const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::app);
    if (!file->is_open()) return false;
    State().files.push_back(std::move(file));
    return true;
}

void Log::CloseFiles() { State().files.clear(); }

void Log::SetConsoleLevel(LogLevel lowest) { State().consoleLevel = lowest; }

void Log::SetConsole(bool enabled) { State().console = enabled; }

// The sink holds this object's address, so the object must not be copied or moved.
LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel l, const std::string& m) { entries_.push_back({l, m}); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

int LogCapture::Count(std::string_view message) const {
    int n = 0;
    for (const Entry& e : entries_) n += e.message == message ? 1 : 0;
    return n;
}

// A message counts once however often it holds the fragment; an empty fragment matches every
// message.
int LogCapture::CountContaining(std::string_view fragment) const {
    int n = 0;
    for (const Entry& e : entries_) n += e.message.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace eng
