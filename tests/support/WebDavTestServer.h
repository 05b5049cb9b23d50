#pragma once

#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <utility>

// A real WebDAV server for tests and benchmarks, one that nobody here
// wrote, on a free port of 127.0.0.1, serving a folder of its own with one
// login (basic authentication), stopped and removed with the object:
// - Lighttpd: lighttpd's mod_webdav (Debian's lighttpd and
//   lighttpd-mod-webdav);
// - Apache: Apache's mod_dav with mod_dav_fs (Debian's apache2), run as an
//   unprivileged foreground process with a config of its own. Within a
//   second of a write it gives weak entity tags (W/"..."), which a
//   conditional write can never match.
// Both are installed by scripts/setup. Header-only, like TestFolder.
class WebDavTestServer {
public:
    enum class Kind { Lighttpd, Apache };
    static constexpr const char* kUser = "player";
    static constexpr const char* kPassword = "s3cret-pass";

    static const char* Name(Kind kind) { return kind == Kind::Apache ? "Apache" : "Lighttpd"; }

    // Empty when the server can run here, else why not.
    static std::string Missing(Kind kind = Kind::Lighttpd) {
        namespace fs = std::filesystem;
        if (kind == Kind::Apache) {
            if (!fs::exists(kApache)) return std::string(kApache) + " is not installed (apt-get install apache2)";
            if (!fs::exists(std::string(kApacheModules) + "/mod_dav_fs.so")) return "Apache's mod_dav_fs is missing";
            return "";
        }
        if (!fs::exists(kLighttpd)) return std::string(kLighttpd) + " is not installed (apt-get install lighttpd)";
        if (!fs::exists(std::string(kLighttpdModules) + "/mod_webdav.so"))
            return "lighttpd's WebDAV module is not installed (apt-get install lighttpd-mod-webdav)";
        return "";
    }

    explicit WebDavTestServer(const std::filesystem::path& root, Kind kind = Kind::Lighttpd)
        : root_(root), kind_(kind) {
        std::filesystem::create_directories(root_ / "www" / "dav");
        // Apache reads no plain passwords: this is {SHA} of kPassword
        // (base64 of its SHA-1), as `htpasswd -nbs` writes it.
        std::ofstream(root_ / "users") << kUser << ":"
                                       << (kind_ == Kind::Apache ? "{SHA}L3dEv8gDtB+jXteT8/hf4fSfiy4=" : kPassword)
                                       << "\n";
        // What this server alone serves: another test's server that took
        // the same port in the meantime is told apart by it.
        token_ = std::to_string(::getpid()) + "-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
        std::ofstream(root_ / "www" / "dav" / "instance.txt") << token_;
        for (int attempt = 0; attempt < 5 && !listening_; ++attempt) {
            port_ = FreePort();
            if (kind_ == Kind::Apache)
                WriteApacheConfig();
            else
                WriteLighttpdConfig();
            Start();
        }
    }
    ~WebDavTestServer() { Stop(); }
    WebDavTestServer(const WebDavTestServer&) = delete;
    WebDavTestServer& operator=(const WebDavTestServer&) = delete;

    bool running() const { return listening_; }
    // The URL of a folder that does not exist yet (sign-in creates it).
    std::string folderUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/dav/saves/"; }
    // Where that folder's files are on the disk.
    std::filesystem::path folder() const { return root_ / "www" / "dav" / "saves"; }
    std::string errorLog() const {
        std::ifstream in(root_ / "error.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Stops the server (a server gone in the middle of a game); a later
    // Restart serves the same folder on the same port.
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        listening_ = false;
    }
    void Restart() {
        Stop();
        Start();
    }

private:
    static constexpr const char* kLighttpd = "/usr/sbin/lighttpd";
    static constexpr const char* kLighttpdModules = "/usr/lib/lighttpd";
    static constexpr const char* kApache = "/usr/sbin/apache2";
    static constexpr const char* kApacheModules = "/usr/lib/apache2/modules";

    // A port that is free now, below the system's range for outgoing
    // connections (from 32768), so that no client of another test takes it
    // before the server binds it.
    static int FreePort() {
        static std::mt19937 pick(static_cast<unsigned>(::getpid()) ^
                                 static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        for (int tries = 0; tries < 100; ++tries) {
            const int port = std::uniform_int_distribution<int>(20000, 32000)(pick);
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            if (free) return port;
        }
        return 0;
    }

    void WriteLighttpdConfig() const {
        std::ofstream conf(root_ / "server.conf");
        conf << "server.document-root = \"" << (root_ / "www").string() << "\"\n"
             << "server.port = " << port_ << "\n"
             << "server.bind = \"127.0.0.1\"\n"
             << "server.errorlog = \"" << (root_ / "error.log").string() << "\"\n"
             << "server.modules = (\"mod_webdav\", \"mod_auth\", \"mod_authn_file\")\n"
             << "auth.backend = \"plain\"\n"
             << "auth.backend.plain.userfile = \"" << (root_ / "users").string() << "\"\n"
             << "auth.require = (\"/\" => (\"method\" => \"basic\", \"realm\" => \"cloud\", \"require\" => "
                "\"valid-user\"))\n"
             << "webdav.activate = \"enable\"\n"
             << "webdav.is-readonly = \"disable\"\n";
    }

    void WriteApacheConfig() const {
        const std::string root = root_.string();
        const std::string modules = kApacheModules;
        std::ofstream conf(root_ / "server.conf");
        conf << "ServerRoot \"" << root << "\"\n"
             << "Listen 127.0.0.1:" << port_ << "\n"
             << "ServerName 127.0.0.1\n"
             << "PidFile " << root << "/server.pid\n"
             << "ErrorLog " << root << "/error.log\n"
             << "DefaultRuntimeDir " << root << "\n"
             << "Mutex file:" << root << " default\n";
        for (const char* module :
             {"mpm_prefork", "authn_core", "authn_file", "authz_core", "authz_user", "auth_basic", "dav", "dav_fs"})
            conf << "LoadModule " << module << "_module " << modules << "/mod_" << module << ".so\n";
        conf << "StartServers 2\n"
             << "DocumentRoot " << root << "/www\n"
             << "DavLockDB " << root << "/davlock\n"
             << "<Location /dav>\n  Dav On\n  AuthType Basic\n  AuthName cloud\n  AuthUserFile " << root
             << "/users\n  Require valid-user\n</Location>\n";
    }

    // Apache started by root would switch to a system user of its own; it
    // runs as nobody from the start instead, owning the folder it serves.
    // Looked up and handed over before the fork, so that the child only
    // changes its ids.
    void HandOverToNobody() {
        if (::getuid() != 0) return;
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) return;
        runAs_ = {nobody->pw_uid, nobody->pw_gid};
        std::error_code ec;
        ::chown(root_.c_str(), runAs_.first, runAs_.second);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ec))
            ::lchown(entry.path().c_str(), runAs_.first, runAs_.second);
    }

    void Start() {
        if (kind_ == Kind::Apache) HandOverToNobody();
        pid_ = ::fork();
        if (pid_ == 0) {
            // A group of its own: Apache's shutdown signals its whole
            // process group, which would otherwise be the test's, and so
            // the servers of the tests beside it.
            ::setpgid(0, 0);
            const std::string config = (root_ / "server.conf").string();
            if (kind_ == Kind::Apache) {
                if (runAs_.first != 0 &&
                    (::setgroups(0, nullptr) != 0 || ::setgid(runAs_.second) != 0 || ::setuid(runAs_.first) != 0))
                    ::_exit(126);
                ::execl(kApache, kApache, "-DFOREGROUND", "-f", config.c_str(), static_cast<char*>(nullptr));
            } else {
                ::execl(kLighttpd, kLighttpd, "-D", "-f", config.c_str(), "-m", kLighttpdModules,
                        static_cast<char*>(nullptr));
            }
            ::_exit(127);
        }
        WaitUntilListening();
    }

    // Until this server (not another one on the port) serves its token;
    // false, and the server stopped, when it does not within 10 s or exits.
    void WaitUntilListening() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            if (Serves()) {
                listening_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Stop();
    }

    bool Serves() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string answer;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            // The login of kUser and kPassword, in base64.
            const std::string ask =
                "GET /dav/instance.txt HTTP/1.0\r\nAuthorization: Basic cGxheWVyOnMzY3JldC1wYXNz\r\n\r\n";
            ::send(fd, ask.data(), ask.size(), MSG_NOSIGNAL);
            char buffer[4096];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                answer.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
        return answer.find(token_) != std::string::npos;
    }

    std::filesystem::path root_;
    Kind kind_;
    int port_ = 0;
    pid_t pid_ = -1;
    std::pair<uid_t, gid_t> runAs_{0, 0};
    std::string token_;
    // Set once by the first successful connect and not cleared later, so it tells that the server
    // came up, not that it still runs.
    bool listening_ = false;
};
