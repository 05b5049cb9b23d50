#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace eng {
namespace {

std::string Describe(const char* step, const std::string& path) {
    return std::string(step) + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is only durable once the folder's entry list is on the disk.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string AtomicFile::Target(const std::string& path) {
    std::filesystem::path file(path);
    std::error_code ec;
    // As many links as the system itself follows; a loop ends there too.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(file, ec); ++hops) {
        std::filesystem::path next = std::filesystem::read_symlink(file, ec);
        if (ec) break;
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return file.string();
}

bool AtomicFile::Write(const std::string& link, std::string_view bytes, std::string& error, Links links,
                       Access access) {
    std::error_code linkCheck;
    if (links == Links::Refuse && std::filesystem::is_symlink(link, linkCheck)) {
        error = link + " is a link, which is not followed here";
        return false;
    }
    // Refused links: the rename below replaces the entry itself, so a link
    // made in the meantime is replaced, never written through.
    const std::string path = links == Links::Refuse ? link : Target(link);
    const std::filesystem::path target(path);
    std::string folder = target.parent_path().string();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder + ": " + ec.message();
        return false;
    }

    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot create a temporary file beside", path);
        return false;
    }
    const std::string temp(name.data());
    // mkostemp makes the file private to the user; a new file gets the
    // usual permissions of a user's data file, a replaced one keeps its
    // own (a settings file made private for a password stays private).
    struct stat previous {};
    const bool replaced =
        (links == Links::Refuse ? ::lstat(path.c_str(), &previous) : ::stat(path.c_str(), &previous)) == 0;
    ::fchmod(fd, access == Access::OwnerOnly ? 0600 : replaced ? (previous.st_mode & 07777) : 0644);

    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Describe("cannot write", temp);
    if (ok && ::fsync(fd) != 0) {
        error = Describe("cannot flush", temp);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = Describe("cannot close", temp);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = Describe("cannot replace", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace eng
