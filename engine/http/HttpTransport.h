// What carries HttpClient's requests: curl on a worker thread on the desktop, the browser's fetch on
// the web. The client keeps the bounds and hands finished requests to the main thread; a transport
// starts requests, enforces the timeouts and the response size bound, and counts.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>

#include "engine/http/HttpClient.h"

namespace Engine {

struct HttpJob {
    HttpRequest request;
    HttpCompletion onComplete;
};

struct HttpFinished {
    HttpCompletion onComplete;
    HttpResponse response;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Starts the job, or queues it behind the running ones; false (and counted as dropped) when the
    // waiting line is full or the transport has stopped.
    virtual bool Enqueue(HttpJob job) = 0;
    // Stops taking jobs, lets the running ones end within `grace`, then cancels the rest.
    virtual void Stop(std::chrono::milliseconds grace) = 0;
    // The requests that ended since the last call, in the order they ended.
    virtual std::deque<HttpFinished> TakeFinished() = 0;

    virtual size_t InFlight() const = 0;
    virtual size_t Waiting() const = 0;
    virtual size_t PendingCompletions() const = 0;
    virtual size_t Dropped() const = 0;
    virtual size_t Started() const = 0;
};

// The platform's transport; each build links exactly one.
std::unique_ptr<HttpTransport> MakeHttpTransport(const HttpClientOptions& options);

}  // namespace Engine
