#pragma once

#include <string>

namespace eng {

// Keeps a file that cannot be used beside itself instead of deleting it:
// the player's data may still be in it, and the next write would
// otherwise replace it. The kept copy is "<file>.corrupt-<date>-<time>"
// (local time, yyyymmdd-hhmmss), with "-2", "-3"... when that name is
// taken, so nothing kept before is ever overwritten.
class FileAside {
public:
    static std::string NameFor(const std::string& path, const std::string& label = "corrupt");
    // Renames the file (whatever kind it is) to a free aside name. True with
    // that name in `aside`; false with the reason in `error`.
    static bool Move(const std::string& path, std::string& aside, std::string& error);
    // Writes `bytes` (the file's contents as read) to a free aside name,
    // leaving the file itself in place.
    static bool Copy(const std::string& path, const std::string& bytes, std::string& aside, std::string& error);
    // A copy kept for another reason than damage, "<file>.<label>-<date>-<time>".
    static bool Copy(const std::string& path, const std::string& label, const std::string& bytes, std::string& aside,
                     std::string& error);
};

}  // namespace eng
