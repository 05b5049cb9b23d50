/*
 * Runs the web request service against a small local server and checks how requests end: answered,
 * refused, timed out or cancelled. Get hands back a request that is still open, and Poll moves it
 * on from the calling thread, so a test has to keep polling before it reads the result, status,
 * text or error.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/services/WebRequestService.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Result = eng::WebRequest::Result;

// Polls as a frame loop would, until the request ends or `limit` passes.
double PollUntilDone(eng::WebRequestService& service, const eng::WebRequest& request, double limit = 8.0) {
    const auto start = Clock::now();
    // Running out of time also ends the loop, and the return value is the elapsed seconds either
    // way, so callers check the request itself to learn whether it settled.
    while (!request.done() && std::chrono::duration<double>(Clock::now() - start).count() < limit) {
        service.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Case {
    const char* what;
    std::string url;
    Result result;
    long status;
};

}  // namespace

TEST(WebRequestServiceTest, EachOutcomeIsClassedAsTheCallerNeedsIt) {
    LocalHttpServer server;
    // A status code of 0 stands for no HTTP answer at all, whereas a 404 is an answer and counts
    // as a protocol error, not a connection error.
    const Case cases[] = {
        {"answered", server.url("/ok"), Result::Success, 200},
        {"not found", server.url("/missing"), Result::ProtocolError, 404},
        {"nothing listening", LocalHttpServer::closedUrl(), Result::ConnectionError, 0},
        // Only the web's schemes: a settings file cannot make it read files.
        {"local file", "file:///etc/hostname", Result::ConnectionError, 0},
    };
    eng::WebRequestService service;
    for (const Case& c : cases) {
        auto request = service.Get(c.url);
        EXPECT_FALSE(request->done()) << c.what << ": settled before any frame";
        PollUntilDone(service, *request);
        EXPECT_EQ(request->result, c.result) << c.what << ": " << request->error;
        EXPECT_EQ(request->responseCode, c.status) << c.what;
        if (c.result == Result::Success) {
            EXPECT_EQ(request->text, "ok");
        } else {
            EXPECT_FALSE(request->error.empty()) << c.what;
        }
    }
    EXPECT_EQ(service.pending(), 0u);
}

TEST(WebRequestServiceTest, AServerThatNeverAnswersEndsAsAConnectionErrorAtTheTimeOut) {
    LocalHttpServer server;
    eng::WebRequestService service;
    auto request = service.Get(server.url("/silent"), 0.4);
    // Each poll gives curl a slice and returns: a silent server costs no
    // frame any waiting.
    const auto before = Clock::now();
    service.Poll();
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - before).count(), 0.1);
    const double took = PollUntilDone(service, *request);
    EXPECT_EQ(request->result, Result::ConnectionError);
    // The measured time starts after the first poll, when part of the 0.4 seconds may already be
    // spent, so the lower bound sits a little below it. The upper bound is far under the helper's
    // 8 second limit, so a request that never ends fails here too.
    EXPECT_GE(took, 0.35);
    EXPECT_LT(took, 3.0);
}

TEST(WebRequestServiceTest, ACancelledRequestNeverSettlesAndIsReleased) {
    LocalHttpServer server;
    eng::WebRequestService service;
    auto request = service.Get(server.url("/silent"));
    service.Poll();
    service.Cancel(request);
    EXPECT_EQ(service.pending(), 0u);
    // One more poll after the cancel shows that nothing left in the service still settles the
    // request, which stays readable through the caller's own handle.
    service.Poll();
    EXPECT_FALSE(request->done());
}
