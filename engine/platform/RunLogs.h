#pragma once

#include <string>

namespace eng {

// The log files of the last few runs, kept in one folder: each run gets
// its own "run-<yyyymmdd>-<hhmmss>-<pid>.log", and starting one removes the
// oldest run logs beyond `keep` (other files there are left alone).
class RunLogs {
public:
    // Creates the folder if needed, makes room and returns the new log's
    // path; empty, with the reason in `error`, when the folder cannot be made.
    static std::string Start(const std::string& folder, int keep, std::string& error);
};

}  // namespace eng
