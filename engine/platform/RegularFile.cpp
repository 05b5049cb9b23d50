/*
 * Opens the path once and makes its checks on that descriptor, so the file examined is the file
 * read, even if the path is replaced meanwhile. Read turns a failed open into a status; ReadOpened
 * then checks kind and size before ReadAll fetches the contents. Failures are built by Fail and
 * carry an error text but no contents.
 */
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not an ordinary file";
}

RegularFile::Result Fail(RegularFile::Status status, std::string error) {
    RegularFile::Result r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

// Stops after the block that passes maxBytes and still returns true, so the text may exceed the
// limit by up to one buffer and the caller must check its size.
bool ReadAll(int fd, std::size_t maxBytes, std::string& text) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is cut off here as well.
        if (text.size() > maxBytes) return true;
    }
}

RegularFile::Result TooLarge(std::size_t maxBytes) {
    return Fail(RegularFile::Status::TooLarge, "it is larger than " + std::to_string(maxBytes) + " bytes");
}

RegularFile::Result ReadOpened(int fd, std::size_t maxBytes) {
    using Status = RegularFile::Status;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Fail(Status::Unreadable, std::string("it cannot be examined: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Fail(Status::NotRegular, std::string("it is ") + KindOf(info.st_mode));
    // Spares reading a file already known to be too large; one of exactly maxBytes passes.
    if (static_cast<std::size_t>(info.st_size) > maxBytes) return TooLarge(maxBytes);
    RegularFile::Result result;
    if (!ReadAll(fd, maxBytes, result.text))
        return Fail(Status::Unreadable, std::string("it cannot be read: ") + std::strerror(errno));
    // The size from fstat may be out of date by now, so what was really read is counted too.
    if (result.text.size() > maxBytes) return TooLarge(maxBytes);
    result.status = Status::Ok;
    return result;
}

}  // namespace

RegularFile::Result RegularFile::Read(const std::string& path, std::size_t maxBytes, Links links) {
    // Non-blocking, so that opening a named pipe returns at once instead of
    // waiting for a writer; the kind of file is checked before any read.
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow);
    if (fd < 0) {
        if (errno == ENOENT) return Fail(Status::Missing, "it does not exist");
        // With O_NOFOLLOW, a link as the last part of the path gives ELOOP. Without that flag
        // ELOOP means too many links in a row, which is reported as unreadable below.
        if (errno == ELOOP && noFollow) return Fail(Status::NotRegular, "it is a link, which is not followed here");
        return Fail(Status::Unreadable, std::string("it cannot be opened: ") + std::strerror(errno));
    }
    Result result = ReadOpened(fd, maxBytes);
    ::close(fd);
    return result;
}

}  // namespace eng
