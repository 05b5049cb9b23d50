#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

// A server on 127.0.0.1 that answers every HTTP method (WebDAV's too) as
// a test scripts it, including the ways a broken or hostile server
// misbehaves: an endless body, a body far larger than it says, or no
// answer at all. One connection at a time, closed after each answer; it
// stops with the object. Header-only, like TestFolder.
class HostileHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string headers;  // extra lines, each ending in \r\n
        std::string body;
        std::uint64_t endlessBytes = 0;  // > 0: that many bytes of filler follow the body
        bool untilClosed = false;        // no length given: the body ends when the connection does
        bool silent = false;             // never answers
    };
    static Answer Status(int code) {
        Answer a;
        a.status = code;
        return a;
    }
    static Answer Silent() {
        Answer a;
        a.silent = true;
        return a;
    }
    using Script = std::function<Answer(const std::string& method, const std::string& path)>;

    explicit HostileHttpServer(Script script) : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~HostileHttpServer() {
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }
    HostileHttpServer(const HostileHttpServer&) = delete;
    HostileHttpServer& operator=(const HostileHttpServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Bytes of filler sent so far (an endless body stops when the client
    // hangs up).
    std::uint64_t fillerSent() const { return filler_; }

private:
    bool Readable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 20) > 0;
    }

    void Serve() {
        while (!stopping_) {
            if (!Readable(listener_)) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            Handle(client);
            ::close(client);
        }
    }

    // Reads the head and a body of the length it gives.
    bool ReadRequest(int client, std::string& method, std::string& path) {
        std::string text;
        char buffer[4096];
        std::size_t headEnd;
        while ((headEnd = text.find("\r\n\r\n")) == std::string::npos) {
            if (stopping_) return false;
            if (!Readable(client)) continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        method = text.substr(0, text.find(' '));
        const std::size_t pathStart = method.size() + 1;
        path = text.substr(pathStart, text.find(' ', pathStart) - pathStart);
        std::size_t length = 0;
        for (const char* key : {"Content-Length: ", "content-length: "})
            if (const std::size_t at = text.find(key); at != std::string::npos && at < headEnd)
                length = std::strtoul(text.c_str() + at + 16, nullptr, 10);
        std::size_t have = text.size() - headEnd - 4;
        while (have < length && !stopping_) {
            if (!Readable(client)) continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            have += static_cast<std::size_t>(n);
        }
        return true;
    }

    void Handle(int client) {
        std::string method, path;
        if (!ReadRequest(client, method, path)) return;
        const Answer answer = script_(method, path);
        if (answer.silent) {
            while (!stopping_ && !Hungup(client)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
        const std::uint64_t length = answer.body.size() + answer.endlessBytes;
        const std::string size = answer.untilClosed ? "" : "Content-Length: " + std::to_string(length) + "\r\n";
        const std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Scripted\r\n" + answer.headers + size +
                                 "Connection: close\r\n\r\n";
        if (!Send(client, head) || !Send(client, answer.body)) return;
        const std::string filler(64 * 1024, 'x');
        for (std::uint64_t sent = 0; sent < answer.endlessBytes && !stopping_; sent += filler.size()) {
            if (!Send(client, filler)) return;
            filler_ += filler.size();
        }
    }

    bool Hungup(int client) const {
        char byte;
        pollfd p{client, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && ::recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }

    static bool Send(int client, const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    Script script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> filler_{0};
    std::thread thread_;
};
