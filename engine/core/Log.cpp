/*
 * Escapes each message once and hands the same text to the terminal, the open files and the sinks,
 * in that order. One shared state holds these outputs and is changed without a lock. The console
 * level filters the terminal alone. LogCapture is a sink that registers itself for its lifetime
 * and keeps what it receives for counting.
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

// Built on first use, so logging works even from the initialiser of a static object in another
// source file.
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

std::string Log::Escaped(std::string_view message) {
    static const char* kHex = "0123456789abcdef";
    std::string text;
    text.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        // Unsigned, because as a negative char a UTF-8 byte would pass the test for control
        // characters below 0x20 and index kHex out of range.
        const auto c = static_cast<unsigned char>(message[i]);
        // U+0080..U+009F, in UTF-8 C2 80..C2 9F: some terminals take U+009B
        // for the start of a control sequence, as they do ESC [.
        const bool c1 = c == 0xc2 && i + 1 < message.size() && static_cast<unsigned char>(message[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(message[i + 1]) <= 0x9f;
        if (c == '\n')
            text += "\\n";
        else if (c == '\r')
            text += "\\r";
        else if (c == '\t')
            text += "\\t";
        else if (c < 0x20 || c == 0x7f)
            text += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
        else if (c1) {
            const auto next = static_cast<unsigned char>(message[++i]);
            text += std::string("\\u00") + kHex[next >> 4] + kHex[next & 15];
        } else
            text += static_cast<char>(c);
    }
    return text;
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    const std::string text = Escaped(message);
    if (s.console && level >= s.consoleLevel) std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    // Flushed per message, so lines already written survive a later crash of the program.
    for (auto& file : s.files) *file << Prefix(level) << text << '\n' << std::flush;
    // A sink may remove itself while it runs, so walk a copy.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, text);
}

// Ids start at 1 and are not reused; since the map is ordered by id, sinks run in the order they
// were added.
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

// The sink holds `this`, which is why a capture cannot be copied and must deregister in its
// destructor. entries_ is declared before sinkId_, so it already exists when the sink is
// registered.
LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel l, const std::string& m) {
          entries_.push_back({l, m});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

// Entries hold the escaped text, so a message logged with a line break is matched by a backslash
// and an n in its place.
int LogCapture::Count(std::string_view message) const {
    int n = 0;
    for (const Entry& e : entries_) n += e.message == message ? 1 : 0;
    return n;
}

// Counts messages, not occurrences: a fragment found twice in one message adds one.
int LogCapture::CountContaining(std::string_view fragment) const {
    int n = 0;
    for (const Entry& e : entries_) n += e.message.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace eng
