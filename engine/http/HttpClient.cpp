// The client's side of a request: the hand-over to the platform's transport and the completions
// run on the main thread, once per frame.
#include "engine/http/HttpClient.h"

#include "engine/core/World.h"
#include "engine/http/HttpTransport.h"
#include "engine/log/Debug.h"

namespace Engine {

// Sends requests through a platform transport and runs their completions on the thread that
// dispatches them. Send hands each job to the transport, which keeps the result until
// DispatchCompletions collects it, normally from a LateUpdate hook on the current World. That hook
// is added by Send itself, or by AttachTo for a World the caller picks.
HttpClient::HttpClient(HttpClientOptions o) : options(o), transport(MakeHttpTransport(o)) {}

HttpClient::~HttpClient() {
    Shutdown();
}

bool HttpClient::Send(HttpRequest request, HttpCompletion onComplete) {
    EnsureDispatchHook();
    return transport->Enqueue(HttpJob{std::move(request), std::move(onComplete)});
}

void HttpClient::EnsureDispatchHook() {
    // While the token lives a hook is already installed, so repeated calls add just one. The
    // hook's lambda holds the only lasting reference; once it is destroyed, the next Send can hook
    // into the World current by then.
    if (!autoHookAlive.expired() || !World::HasCurrent() || !Debug::SetMainThread()) return;
    auto alive = std::make_shared<int>(0);
    autoHookAlive = alive;
    autoHook =
        World::Current().AddFrameHook(FramePhase::LateUpdate, [this, alive] { DispatchCompletions(); });
}

size_t HttpClient::DispatchCompletions() {
    // The whole batch is taken first, so a completion may call Send, and whatever ends meanwhile
    // waits for the next call.
    std::deque<HttpFinished> batch = transport->TakeFinished();
    for (auto& done : batch) {
        if (!done.onComplete) continue;
        try {
            done.onComplete(done.response);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("An HTTP completion threw a non-standard exception");
        }
    }
    return batch.size();
}

EventSubscription HttpClient::AttachTo(World& world) {
    return world.AddFrameHook(FramePhase::LateUpdate, [this] { DispatchCompletions(); });
}

void HttpClient::Shutdown(std::chrono::milliseconds grace) {
    transport->Stop(grace);
}

size_t HttpClient::InFlightCount() const {
    return transport->InFlight();
}
size_t HttpClient::WaitingCount() const {
    return transport->Waiting();
}
size_t HttpClient::PendingCompletions() const {
    return transport->PendingCompletions();
}
size_t HttpClient::DroppedCount() const {
    return transport->Dropped();
}
size_t HttpClient::StartedCount() const {
    return transport->Started();
}

}  // namespace Engine
