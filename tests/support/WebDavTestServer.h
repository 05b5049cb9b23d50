/*
 * Starts lighttpd as a child process on a loopback port and stops it again when the object goes
 * away. The constructor writes the login file and the configuration under the given root, forks,
 * and then polls the port until a connection succeeds or ten seconds have passed. A caller asks
 * Missing first and checks running after construction, because a failed start throws nothing. The
 * destructor ends the process but leaves the files under the root to whoever owns that folder.
 */
#pragma once

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// A real WebDAV server for tests and benchmarks: lighttpd with mod_webdav
// (Debian's lighttpd and lighttpd-mod-webdav, installed by scripts/setup)
// on a free port of 127.0.0.1, serving a folder of its own with one login
// (basic authentication), stopped and removed with the object.
// Header-only, like TestFolder.
class WebDavTestServer {
public:
    static constexpr const char* kBinary = "/usr/sbin/lighttpd";
    static constexpr const char* kModules = "/usr/lib/lighttpd";
    static constexpr const char* kUser = "player";
    static constexpr const char* kPassword = "s3cret-pass";

    // Empty when the server can run here, else why not.
    static std::string Missing() {
        // Looks for the files on disk without starting anything; the program is checked before its
        // module.
        if (!std::filesystem::exists(kBinary)) return std::string(kBinary) + " is not installed (apt-get install lighttpd)";
        if (!std::filesystem::exists(std::string(kModules) + "/mod_webdav.so"))
            return "lighttpd's WebDAV module is not installed (apt-get install lighttpd-mod-webdav)";
        return "";
    }

    explicit WebDavTestServer(const std::filesystem::path& root) : root_(root) {
        std::filesystem::create_directories(root_ / "www" / "dav");
        // One line in the form name:password, which the plain backend named in the configuration
        // reads.
        std::ofstream(root_ / "users") << kUser << ":" << kPassword << "\n";
        // The port must be known before WriteConfig puts it in the file, and the file must be
        // complete before the child reads it.
        port_ = FreePort();
        WriteConfig();
        pid_ = ::fork();
        // The child replaces itself with lighttpd. The -D flag keeps the server in the foreground,
        // so pid_ remains the process to signal. If execl returns, it has failed, and _exit leaves
        // without running the exit handlers copied from the test program.
        if (pid_ == 0) {
            const std::string config = (root_ / "lighttpd.conf").string();
            ::execl(kBinary, kBinary, "-D", "-f", config.c_str(), "-m", kModules, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        WaitUntilListening();
    }
    ~WebDavTestServer() {
        // After a failed fork pid_ is -1, and kill with -1 would signal every process the user may
        // signal. Waiting afterwards reaps the child, so no zombie is left.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would signal and wait for the same process a second time.
    WebDavTestServer(const WebDavTestServer&) = delete;
    WebDavTestServer& operator=(const WebDavTestServer&) = delete;

    bool running() const { return listening_; }
    // The URL of a folder that does not exist yet (sign-in creates it).
    std::string folderUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/dav/saves/"; }
    // Where that folder's files are on the disk.
    std::filesystem::path folder() const { return root_ / "www" / "dav" / "saves"; }

private:
    static int FreePort() {
        // The port field stays 0, which makes bind choose a free port; getsockname then reads back
        // which one it was.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    void WriteConfig() const {
        // The login file and the error log lie beside www, not inside it, so the server does not
        // offer them as documents.
        std::ofstream conf(root_ / "lighttpd.conf");
        conf << "server.document-root = \"" << (root_ / "www").string() << "\"\n"
             << "server.port = " << port_ << "\n"
             << "server.bind = \"127.0.0.1\"\n"
             << "server.errorlog = \"" << (root_ / "error.log").string() << "\"\n"
             << "server.modules = (\"mod_webdav\", \"mod_auth\", \"mod_authn_file\")\n"
             << "auth.backend = \"plain\"\n"
             << "auth.backend.plain.userfile = \"" << (root_ / "users").string() << "\"\n"
             << "auth.require = (\"/\" => (\"method\" => \"basic\", \"realm\" => \"cloud\", \"require\" => \"valid-user\"))\n"
             << "webdav.activate = \"enable\"\n"
             << "webdav.is-readonly = \"disable\"\n";
    }

    void WaitUntilListening() {
        // The steady clock keeps the limit at ten seconds even if the system time is changed
        // meanwhile.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            // Each try uses a fresh socket, since one whose connect has failed cannot be relied on
            // for another.
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port_));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            if (ok) {
                listening_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::filesystem::path root_;
    int port_ = 0;
    pid_t pid_ = -1;
    // Set once by the first successful connect and not cleared later, so it tells that the server
    // came up, not that it still runs.
    bool listening_ = false;
};
