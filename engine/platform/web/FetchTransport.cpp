// The browser's HTTP transport: each request is a fetch() of the page, with the desktop's bounds:
// at most maxInFlight at once, a bounded waiting line, the connection timeout until the answer's
// headers arrive and the transfer timeout for the whole request, the body cut at maxResponseBytes.
// The browser answers on the main thread; completions still wait for the client's frame dispatch.
#include <emscripten/emscripten.h>

#include <deque>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/http/HttpTransport.h"

// clang-format off
EM_JS(void, stackfold_web_fetch, (int id, const char* method, const char* url, const char* headers,
                                  const char* body, int bodyLength, int connectMs, int transferMs,
                                  int maxBytes), {
    var done = false;
    var controller = new AbortController();
    var why = "failed";
    function finish(outcome, status, bytes, error) {
        // A request is answered once; whichever ending comes first wins and later calls return
        // here.
        if (done) return;
        done = true;
        clearTimeout(connectTimer);
        clearTimeout(transferTimer);
        var length = bytes ? bytes.length : 0;
        // At least one byte, so that an empty body still has a valid pointer for the std::string
        // built from it.
        var data = _malloc(Math.max(1, length));
        // HEAPU8 is looked up after _malloc, because an allocation that grows the heap can replace
        // the view.
        if (length) HEAPU8.set(bytes, data);
        var errorText = allocateUTF8(error || "");
        // The C++ side copies body and error text into strings before it returns, which is why
        // both buffers can be freed right after.
        Module["_stackfold_web_fetch_done"](id, outcome, status, data, length, errorText);
        _free(data);
        _free(errorText);
    }
    function abort(reason) { why = reason; controller.abort(); }
    var connectTimer = setTimeout(function () { abort("timeout"); }, connectMs);
    var transferTimer = setTimeout(function () { abort("timeout"); }, transferMs);
    Module["stackfoldFetchAborts"] = Module["stackfoldFetchAborts"] || {};
    Module["stackfoldFetchAborts"][id] = function () { abort("cancelled"); };
    var init = {method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)),
                signal: controller.signal, credentials: "omit", redirect: "follow"};
    if (init.method !== "GET" && init.method !== "HEAD") init.body = HEAPU8.slice(body, body + bodyLength);
    var failed = function (e) {
        // These numbers are cast straight to HttpOutcome on the C++ side, so they must stay in
        // step with that enum: 2 for a timeout, 3 for a cancel, 1 for any other failure.
        var outcome = why === "timeout" ? 2 : why === "cancelled" ? 3 : 1;
        finish(outcome, 0, null, why === "timeout" ? "timed out" : String(e && e.message || e));
    };
    fetch(UTF8ToString(url), init).then(function (response) {
        // The headers are here, so only the transfer timer keeps running, and it covers the body
        // as well.
        clearTimeout(connectTimer);
        var kept = new Uint8Array(Math.min(maxBytes, 1 << 16));
        var length = 0;
        var reader = response.body ? response.body.getReader() : null;
        // The rest of a longer answer is read and dropped, as on the desktop.
        function pump() {
            // A response without a body stream completes at once with its status and no bytes.
            if (!reader) return finish(0, response.status, kept.subarray(0, 0), "");
            return reader.read().then(function (part) {
                // An HTTP error status such as 404 ends here too, with outcome 0; only a rejected
                // promise goes to failed().
                if (part.done) return finish(0, response.status, kept.subarray(0, length), "");
                // Falls to 0 once maxBytes are kept, after which parts are read but not stored.
                var take = Math.min(part.value.length, maxBytes - length);
                if (take > 0) {
                    if (length + take > kept.length) {
                        // At least doubles, so many small parts cause few copies. With 65536 bytes
                        // full and a part of 5000, the buffer grows to 131072, or to maxBytes if
                        // that is less; length + take never exceeds maxBytes, so the part still
                        // fits.
                        var grown = new Uint8Array(Math.min(maxBytes, Math.max(kept.length * 2, length + take)));
                        grown.set(kept.subarray(0, length));
                        kept = grown;
                    }
                    kept.set(part.value.subarray(0, take), length);
                    length += take;
                }
                // Returning the next read keeps the outer promise pending until the body ends.
                return pump();
            });
        }
        // Returned so that an error or abort in mid-body reaches failed(), and the abort entry is
        // deleted only when the request is over.
        return pump();
    }).catch(failed).finally(function () { delete Module["stackfoldFetchAborts"][id]; });
});
// A request that has already ended has no entry any more, and the call does nothing.
EM_JS(void, stackfold_web_fetch_abort, (int id), {
    var aborts = Module["stackfoldFetchAborts"];
    if (aborts && aborts[id]) aborts[id]();
});
// clang-format on

namespace Engine {

namespace {

class FetchTransport;
// Lets the C callback, which gets only an id from the page, find the transport that sent the
// request. The pointers are not owned: an id must be erased before its transport goes away.
std::map<int, FetchTransport*>& Owners() {
    static std::map<int, FetchTransport*> owners;  // request id -> its transport
    return owners;
}
// Shared by all transports, because their ids are keys in the same Owners() map.
int nextId = 1;

// A job moves from waiting to active when a slot is free, and its completion ends in finished,
// where TakeFinished() collects it. Nothing here calls a completion directly.
class FetchTransport final : public HttpTransport {
public:
    explicit FetchTransport(const HttpClientOptions& o) : options(o) {}
    // Completions still in finished, including those Stop() adds, are dropped uncalled with the
    // object; take them first if they matter.
    ~FetchTransport() override {
        Stop(std::chrono::milliseconds(0));
        for (auto& [id, job] : active) Owners().erase(id);
    }

    bool Enqueue(HttpJob job) override {
        // Free slots count on top of the waiting line, since the job passes through waiting even
        // if it starts at once. With maxWaiting 0 and one free slot the limit is 1, so a job is
        // accepted; with no free slot it is refused and counted in dropped.
        const size_t free = active.size() < options.maxInFlight ? options.maxInFlight - active.size() : 0;
        if (stopping || waiting.size() >= options.maxWaiting + free) {
            ++dropped;
            return false;
        }
        waiting.push_back(std::move(job));
        StartWaiting();
        return true;
    }

    // The browser cannot be waited for: requests still running are cancelled at once.
    void Stop(std::chrono::milliseconds) override {
        if (stopping) return;
        // Set before anything else, so that neither Enqueue() nor StartWaiting() can start new
        // work from here on.
        stopping = true;
        for (auto& job : waiting)
            Finish(std::move(job.onComplete), HttpOutcome::Cancelled, 0, {}, "abandoned at shutdown");
        waiting.clear();
        std::map<int, HttpJob> running = std::move(active);
        active.clear();
        for (auto& [id, job] : running) {
            // The owner entry goes first: the page still reports the aborted fetch later, and
            // without an owner that report is ignored, so each job gets one completion.
            Owners().erase(id);
            stackfold_web_fetch_abort(id);
            Finish(std::move(job.onComplete), HttpOutcome::Cancelled, 0, {}, "abandoned at shutdown");
        }
    }

    std::deque<HttpFinished> TakeFinished() override { return std::exchange(finished, {}); }
    size_t InFlight() const override { return active.size(); }
    size_t Waiting() const override { return waiting.size(); }
    size_t PendingCompletions() const override { return finished.size(); }
    size_t Dropped() const override { return dropped; }
    size_t Started() const override { return started; }

    void Done(int id, HttpOutcome outcome, long status, std::string body, std::string error) {
        auto it = active.find(id);
        if (it == active.end()) return;
        HttpJob job = std::move(it->second);
        // Frees the slot before StartWaiting() below, which can then fill it with the next job in
        // line.
        active.erase(it);
        Finish(std::move(job.onComplete), outcome, status, std::move(body), std::move(error));
        StartWaiting();
    }

private:
    void StartWaiting() {
        while (!stopping && !waiting.empty() && active.size() < options.maxInFlight) {
            HttpJob job = std::move(waiting.front());
            waiting.pop_front();
            const int id = nextId++;
            nlohmann::json headers = nlohmann::json::object();
            // Header names are object keys, so a repeated name keeps only its last value.
            for (const HttpHeader& h : job.request.headers) headers[h.name] = h.value;
            Owners()[id] = this;
            active.emplace(id, std::move(job));
            // Counts requests handed to the browser; jobs refused or cancelled while waiting are
            // not in it.
            ++started;
            // Refers to the job inside the map, as the local one has been moved from. The script
            // copies strings and body before the call returns, so the pointers need to last no
            // longer than that.
            const HttpRequest& sent = active.at(id).request;
            stackfold_web_fetch(id, sent.method.c_str(), sent.url.c_str(), headers.dump().c_str(),
                                sent.body.data(), static_cast<int>(sent.body.size()),
                                static_cast<int>(options.connectTimeout.count()),
                                static_cast<int>(options.transferTimeout.count()),
                                static_cast<int>(options.maxResponseBytes));
        }
    }

    // Only queues the result, so callers may use it in the middle of changing the job lists.
    void Finish(HttpCompletion onComplete, HttpOutcome outcome, long status, std::string body,
                std::string error) {
        finished.push_back(HttpFinished{std::move(onComplete),
                                        HttpResponse{outcome, status, std::move(body), std::move(error)}});
    }

    const HttpClientOptions options;
    std::map<int, HttpJob> active;
    std::deque<HttpJob> waiting;
    std::deque<HttpFinished> finished;
    size_t dropped = 0;
    size_t started = 0;
    bool stopping = false;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const HttpClientOptions& options) {
    return std::make_unique<FetchTransport>(options);
}

}  // namespace Engine

extern "C" {
// The page's answer to stackfold_web_fetch; outcome is an HttpOutcome.
EMSCRIPTEN_KEEPALIVE void stackfold_web_fetch_done(int id, int outcome, int status, const char* body,
                                                   int length, const char* error) {
    auto& owners = Engine::Owners();
    auto it = owners.find(id);
    // Not an error: Stop() has already completed this request as cancelled.
    if (it == owners.end()) return;
    Engine::FetchTransport* transport = it->second;
    // Erased before Done(), which may start the next request and so insert into this same map.
    owners.erase(it);
    transport->Done(id, static_cast<Engine::HttpOutcome>(outcome), status,
                    std::string(body, static_cast<size_t>(length)), error);
}
}
