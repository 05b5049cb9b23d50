#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/services/WebRequest.h"

namespace eng {

// Web requests that never hold up a frame: libcurl's multi interface, given
// a slice of work at the start of every frame (it never waits on the
// network). A request's outcome is set on the main thread in a later
// frame. TLS certificates and host names are always checked. Every request
// has a time-out in real seconds; a request still unanswered by then ends
// as a connection error, so no caller waits for ever on a silent server.
class WebRequestService : public WorldSystem {
public:
    static constexpr double kDefaultTimeoutSeconds = 10.0;
    // Bodies beyond this are cut off and the request fails as a data error.
    static constexpr std::size_t kMaxBodyBytes = 1 << 20;

    WebRequestService();
    ~WebRequestService() override;
    WebRequestService(const WebRequestService&) = delete;
    WebRequestService& operator=(const WebRequestService&) = delete;

    // `url` without the user and password that may be written into it
    // (scheme://user:password@host/...), for the log.
    static std::string Redacted(const std::string& url);

    // The world's service, added on first use.
    static WebRequestService& Of(World& world);

    // Starts a GET; the request is read through the returned pointer.
    // Dropping it does not cancel the transfer; Cancel does.
    std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds = kDefaultTimeoutSeconds);
    void Cancel(const std::shared_ptr<WebRequest>& request);

    // Advances every transfer without waiting and settles those that ended.
    void Poll();
    std::size_t pending() const { return transfers_.size(); }

    void BeginFrame(World&) override { Poll(); }

private:
    struct Transfer;
    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* transfer);
    void Finish(Transfer& transfer, int curlCode);
    void Remove(std::size_t index);

    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace eng
