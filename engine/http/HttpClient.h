// An asynchronous HTTP client: requests run on the platform's transport (libcurl's multi interface on
// a worker thread, the browser's fetch on the web) and their completions run on the main thread,
// once per frame. Nothing blocks a frame: timeouts, a bound on
// requests in flight and a bounded waiting line (the rest is dropped and counted), a short grace at exit.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"

namespace Engine {

class World;
class HttpTransport;

struct HttpClientOptions {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds transferTimeout{15000};  // the whole request, connection included
    size_t maxInFlight = 4;
    size_t maxWaiting = 64;
    size_t maxWaitingBytes = 0;           // request bodies in the waiting line; 0: bounded by the count alone
    size_t maxResponseBytes = 64 * 1024;  // the rest of a longer answer is read and discarded
    std::chrono::milliseconds shutdownGrace{1000};
};

using HttpCompletion = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    explicit HttpClient(HttpClientOptions options = {});
    // Shuts down: waits up to shutdownGrace for running requests, then abandons them.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request, or queues it behind the running ones. Returns false, and drops the request
    // without calling onComplete, when the waiting line is full (by count or by bytes) or the client
    // has shut down.
    // Called on the main thread, it also makes sure the current World dispatches the completions.
    bool Send(HttpRequest request, HttpCompletion onComplete = {});

    // Runs the completions of requests that have ended, in the order they ended; returns how many.
    // An exception thrown by a completion goes to the engine log and does not stop the others.
    size_t DispatchCompletions();
    // Dispatches the completions in that World's LateUpdate phase until the handle is dropped.
    [[nodiscard]] EventSubscription AttachTo(World& world);

    // Stops taking requests, waits up to `grace` for the running ones, abandons the rest (their
    // completions report Cancelled) and ends the worker. Later calls do nothing.
    void Shutdown(std::chrono::milliseconds grace);
    void Shutdown() { Shutdown(options.shutdownGrace); }

    const HttpClientOptions& Options() const { return options; }
    size_t InFlightCount() const;       // running on the worker
    size_t WaitingCount() const;        // queued behind them
    size_t PendingCompletions() const;  // ended, not yet dispatched
    size_t DroppedCount() const;        // refused by Send
    size_t StartedCount() const;        // handed to the network so far

private:
    void EnsureDispatchHook();

    HttpClientOptions options;
    std::unique_ptr<HttpTransport> transport;
    EventSubscription autoHook;
    std::weak_ptr<int> autoHookAlive;  // expires with the World the hook was added to
};

}  // namespace Engine
