#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Every message goes to the files opened and to any
// sinks added (tests add a capture sink and read what the game said); the
// terminal (stderr) shows warnings and errors only, unless the console
// level is lowered to information (a --verbose run). A message is one
// line: its control characters are escaped first (a new line as \n, ESC
// as \x1b), so text from outside (a player id, a server's answer) can
// neither forge a line of the log nor drive the terminal.
class Log {
public:
    static std::string Escaped(std::string_view message);
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Also appends every message to this file, beside any opened before;
    // false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFiles();
    // The lowest level shown on the terminal (Warning by default).
    static void SetConsoleLevel(LogLevel lowest);
    // Console output can be silenced for benchmarks and noisy tests.
    static void SetConsole(bool enabled);
};

// Collects every message while alive; tests read it.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // Number of messages equal to `message` (at any level).
    int Count(std::string_view message) const;
    // Number of messages that contain `fragment`.
    int CountContaining(std::string_view fragment) const;
    bool Has(std::string_view message) const { return Count(message) > 0; }
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    int sinkId_;
};

}  // namespace eng
