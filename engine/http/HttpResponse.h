// How an HTTP request ended, handed to its completion on the main thread: the outcome, the status
// code and (up to a size bound) the response body, or what went wrong.
#pragma once

#include <string>

namespace Engine {

enum class HttpOutcome {
    Completed,  // the server answered; any status code
    Failed,     // no answer: refused, unresolvable, TLS or protocol error
    TimedOut,   // connection or transfer took longer than the client allows; abandoned
    Cancelled,  // the client shut down before the request ended
};

inline const char* HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Completed:
            return "Completed";
        case HttpOutcome::Failed:
            return "Failed";
        case HttpOutcome::TimedOut:
            return "TimedOut";
        case HttpOutcome::Cancelled:
            return "Cancelled";
    }
    return "Unknown";
}

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Failed;
    long status = 0;    // 0 without an answer
    std::string body;   // cut at HttpClientOptions::maxResponseBytes
    std::string error;  // empty when completed

    bool Completed() const { return outcome == HttpOutcome::Completed; }
};

}  // namespace Engine
