#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Reads a whole file that must be an ordinary file of the disk. A folder,
// a named pipe, a device or a socket at the path is refused without being
// read (a pipe would block the start for ever, /dev/zero would never end),
// and so is a file larger than the caller's limit. Symbolic links are
// followed (a player may link a file into a synced folder), unless the
// caller refuses them: a folder that others can write into (a cloud
// folder) must not lead a read elsewhere.
class RegularFile {
public:
    enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };
    enum class Links { Follow, Refuse };
    struct Result {
        Status status = Status::Missing;
        std::string text;   // the contents when Ok
        std::string error;  // what is wrong otherwise, e.g. "it is a folder"
    };

    static Result Read(const std::string& path, std::size_t maxBytes, Links links = Links::Follow);
};

}  // namespace eng
