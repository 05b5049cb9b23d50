#pragma once

#include <string>
#include <string_view>

namespace eng {

// Replaces a file's contents so that a reader, a crash or a power loss sees
// either the whole old contents or the whole new ones, never a mix, a
// truncated or an empty file. The bytes go to a temporary file with a
// unique name in the same folder, are flushed to the disk, and the
// temporary file is renamed over the target; the folder is flushed too so
// the rename itself survives a power loss. When any step fails the target
// is left as it was and the temporary file is removed. Missing folders on
// the way are created. A path that is a symbolic link stays one: the file
// it names (even one that does not exist yet) is the one replaced, so a
// link into another folder keeps working, unless the caller refuses links:
// then a link at the path fails the write, which never reaches what it
// names (a cloud folder that others write into). A replaced file keeps its
// permissions; a new one is made readable by all, writable by its owner. This waits for the disk
// (milliseconds): keep it off the frame, see BackgroundFileWriter.
class AtomicFile {
public:
    enum class Links { Follow, Refuse };
    // Keep: as above; OwnerOnly: the file is readable and writable by its
    // owner alone (0600) from its first byte on, for one that holds a secret.
    enum class Access { Keep, OwnerOnly };
    // Returns true on success; otherwise false with a description in `error`.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error, Links links = Links::Follow,
                      Access access = Access::Keep);
    // The file that `path` names after following its symbolic links (the
    // path itself when it is none).
    static std::string Target(const std::string& path);
};

}  // namespace eng
