#include "engine/services/WebRequestService.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/World.h"

namespace eng {

struct WebRequestService::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest> request;
    bool overflow = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsDataError(int code) {
    return code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_RECV_ERROR;
}

}  // namespace

// Keeps the body, refusing to grow past the service's limit (returning
// less than was offered makes curl abort the transfer with a write error).
std::size_t WebRequestService::Collect(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    const std::size_t bytes = size * count;
    if (t->request->text.size() + bytes > kMaxBodyBytes) {
        t->overflow = true;
        return 0;
    }
    t->request->text.append(data, bytes);
    return bytes;
}

std::string WebRequestService::Redacted(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const std::size_t hostStart = scheme + 3;
    const std::size_t at = url.find('@', hostStart);
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (at == std::string::npos || (hostEnd != std::string::npos && at > hostEnd)) return url;
    return url.substr(0, hostStart) + url.substr(at + 1);
}

WebRequestService::WebRequestService() {
    GlobalInitOnce();
    multi_ = curl_multi_init();
}

WebRequestService::~WebRequestService() {
    while (!transfers_.empty()) Remove(transfers_.size() - 1);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebRequestService& WebRequestService::Of(World& world) {
    if (auto* service = world.GetSystem<WebRequestService>()) return *service;
    return world.AddSystem<WebRequestService>();
}

std::shared_ptr<WebRequest> WebRequestService::Get(const std::string& url, double timeoutSeconds) {
    auto request = std::make_shared<WebRequest>();
    request->url = url;
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Only the web's own schemes: an address from a settings file must not
    // read local files or speak other protocols.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    const CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    transfers_.push_back(std::move(transfer));
    if (added != CURLM_OK) {
        Finish(*transfers_.back(), CURLE_FAILED_INIT);
        Remove(transfers_.size() - 1);
    }
    return request;
}

void WebRequestService::Cancel(const std::shared_ptr<WebRequest>& request) {
    for (std::size_t i = 0; i < transfers_.size(); ++i)
        if (transfers_[i]->request == request) {
            Remove(i);
            return;
        }
}

void WebRequestService::Poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (std::size_t i = 0; i < transfers_.size(); ++i)
            if (transfers_[i]->easy == msg->easy_handle) {
                Finish(*transfers_[i], msg->data.result);
                Remove(i);
                break;
            }
    }
}

void WebRequestService::Finish(Transfer& t, int curlCode) {
    WebRequest& r = *t.request;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.responseCode);
    if (curlCode == CURLE_OK) {
        const bool ok = r.responseCode >= 200 && r.responseCode < 300;
        r.result = ok ? WebRequest::Result::Success : WebRequest::Result::ProtocolError;
        if (!ok) r.error = "HTTP/1.1 " + std::to_string(r.responseCode);
        return;
    }
    r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    if (t.overflow) r.error = "body larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    // A failure while taking in a body that did arrive is not a missing
    // connection.
    const bool answered = r.responseCode != 0 && IsDataError(curlCode);
    r.result = answered ? WebRequest::Result::DataProcessingError : WebRequest::Result::ConnectionError;
}

void WebRequestService::Remove(std::size_t index) {
    Transfer& t = *transfers_[index];
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace eng
