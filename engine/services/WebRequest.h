#pragma once

#include <string>

namespace eng {

// One HTTP request handed to the WebRequestService, read by its owner once
// per frame until `done`. The outcome classes are those a caller decides
// on: the connection failed (no route, refused, name unknown, TLS refused,
// or no answer within the time-out), the server answered with a status
// outside 200..299, or the body arrived but could not be taken in.
class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    bool done() const { return result != Result::InProgress; }

    std::string url;
    Result result = Result::InProgress;
    long responseCode = 0;
    std::string text;   // the body received
    std::string error;  // what went wrong, for the log
};

}  // namespace eng
