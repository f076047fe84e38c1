// The desktop's HTTP transport: a worker thread runs the requests through libcurl's multi interface
// and leaves their results for the main thread. libcurl is opened when the first transport is made,
// not by the loader at every start: it brings some thirty libraries (TLS, Kerberos, LDAP, ...) that
// cost each start milliseconds and megabytes, and most runs send nothing.
#include "engine/http/HttpTransport.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace Engine {

namespace {

using Clock = std::chrono::steady_clock;

// The libcurl functions the transport calls, looked up in the library once it is open.
struct CurlApi {
    // decltype(&curl_...) only takes the function's type and never evaluates it, so these members
    // leave no link-time reference to libcurl. A call that bypassed this table would bring the
    // dependency back.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    std::string error;  // why the library could not be used; empty when it can

    // Opened and initialised on first use, kept for the life of the process.
    static const CurlApi& Get() {
        // The language runs this initialisation once, even if several threads arrive together. A
        // failed load is kept as well: it is not tried again, and each later caller sees the same
        // error.
        static const CurlApi api = Open();
        return api;
    }

private:
    static CurlApi Open() {
        CurlApi api;
        void* library = nullptr;
        // The versioned name is tried first. RTLD_NOW resolves the library's own symbols here, so
        // a broken install fails at this point and not in the middle of a request.
        for (const char* name : {"libcurl.so.4", "libcurl.so"})
            if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
        if (library == nullptr) {
            // dlerror describes the latest failure, so the text is about the last name tried.
            api.error = std::string("libcurl could not be loaded: ") + dlerror();
            return api;
        }
        // Casts each symbol to the type its member declares. Only the first missing name is
        // recorded, and the search goes on.
        auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            if (function == nullptr && api.error.empty()) api.error = std::string("libcurl lacks ") + name;
        };
        find(api.global_init, "curl_global_init");
        find(api.multi_init, "curl_multi_init");
        find(api.multi_cleanup, "curl_multi_cleanup");
        find(api.multi_wakeup, "curl_multi_wakeup");
        find(api.multi_perform, "curl_multi_perform");
        find(api.multi_poll, "curl_multi_poll");
        find(api.multi_add_handle, "curl_multi_add_handle");
        find(api.multi_remove_handle, "curl_multi_remove_handle");
        find(api.multi_info_read, "curl_multi_info_read");
        find(api.easy_init, "curl_easy_init");
        find(api.easy_setopt, "curl_easy_setopt");
        find(api.easy_getinfo, "curl_easy_getinfo");
        find(api.easy_cleanup, "curl_easy_cleanup");
        find(api.easy_strerror, "curl_easy_strerror");
        find(api.slist_append, "curl_slist_append");
        find(api.slist_free_all, "curl_slist_free_all");
        // The error test must come first: with a symbol missing, global_init itself may be null.
        if (api.error.empty() && api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            api.error = "libcurl could not be initialised";
        return api;
    }
};

}  // namespace

// A job moves from `waiting` to `active` to `finished`. Enqueue fills the first under the mutex;
// the worker in Run takes jobs from there, drives them through curl and has Finish store the
// result, which TakeFinished hands out. Completions are carried along but not called here. While
// the worker runs, `active` and the easy handles are its alone, and multi_wakeup is the one curl
// call other threads make.
class CurlTransport final : public HttpTransport {
public:
    using Job = HttpJob;
    // One request inside curl. curl keeps raw pointers to the body, the error buffer and the
    // transfer itself, so it must stay at one address until Release; that is why it lives behind a
    // unique_ptr.
    struct Transfer {
        Job job;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string received;
        size_t limit = 0;
        char error[CURL_ERROR_SIZE] = {};
    };

    explicit CurlTransport(const HttpClientOptions& o) : options(o), curl(CurlApi::Get()) {
        // Without libcurl every request fails at once, with the reason, and nothing else changes.
        if (!curl.error.empty()) return;
        // The multi handle comes before the thread, since Run uses it at once. The thread starts
        // in the constructor's body, after all members are built, including those declared after
        // it.
        multi = curl.multi_init();
        thread = std::thread([this] { Run(); });
    }

    // The worker has to be joined before the multi handle goes away, and a std::thread still
    // joinable when destroyed would end the process.
    ~CurlTransport() override {
        Stop(std::chrono::milliseconds(0));
        if (multi) curl.multi_cleanup(multi);
    }

    bool Enqueue(Job job) override {
        {
            std::lock_guard lock(mutex);
            const size_t bytes = job.request.body.size();
            // Free slots are added to the bound because those jobs leave the line at once. With
            // maxInFlight 4, one request busy and maxWaiting 10, the line takes 10 + 3 = 13 jobs.
            // The byte bound applies only once the line already fills the free slots, so a big
            // body can still go straight to a free one; 0 turns it off.
            const bool full = waiting.size() >= options.maxWaiting + FreeSlots() ||
                              (options.maxWaitingBytes > 0 && waiting.size() >= FreeSlots() &&
                               waitingBytes + bytes > options.maxWaitingBytes);
            if (stopping || full) {
                ++dropped;
                return false;
            }
            if (!multi) {
                // The job counts as accepted: its failure arrives through TakeFinished like any
                // other result, not from inside this call.
                finished.push_back(HttpFinished{std::move(job.onComplete),
                                                HttpResponse{HttpOutcome::Failed, 0, {}, curl.error}});
                return true;
            }
            waitingBytes += bytes;
            waiting.push_back(std::move(job));
        }
        // Called after the lock is released, so the woken worker need not wait for it. A wakeup
        // sent while the worker is not polling makes its next poll return at once, so the job is
        // not left waiting.
        curl.multi_wakeup(multi);
        return true;
    }

    // Blocks until the worker has ended. Results stay in `finished`, so TakeFinished can still
    // fetch them afterwards.
    void Stop(std::chrono::milliseconds grace) override {
        {
            std::lock_guard lock(mutex);
            // Only the first call sets the deadline; a later one, such as the destructor's,
            // neither extends nor shortens it.
            if (!stopping) {
                stopping = true;
                deadline = Clock::now() + grace;
            }
        }
        if (multi) curl.multi_wakeup(multi);
        if (thread.joinable()) thread.join();
    }

    std::deque<HttpFinished> TakeFinished() override {
        std::lock_guard lock(mutex);
        // Empties the queue under the lock and returns it, so the caller can run completions
        // without holding the mutex, and a completion may call Enqueue.
        return std::exchange(finished, {});
    }

    size_t InFlight() const override { return inFlight.load(); }
    size_t Waiting() const override {
        std::lock_guard lock(mutex);
        // Jobs the worker has taken but not yet started still count as waiting.
        return waiting.size() + starting;
    }
    size_t PendingCompletions() const override {
        std::lock_guard lock(mutex);
        return finished.size();
    }
    size_t Dropped() const override {
        std::lock_guard lock(mutex);
        return dropped;
    }
    size_t Started() const override {
        std::lock_guard lock(mutex);
        return started;
    }

private:
    // Requests the worker can still start at once; only these may exceed the waiting line's bound.
    size_t FreeSlots() const {
        const size_t busy = inFlight.load() + starting;
        return busy < options.maxInFlight ? options.maxInFlight - busy : 0;
    }

    // The worker's loop: take jobs under the lock, start them without it, let curl work, collect
    // what ended, then sleep in poll. During the grace period waiting jobs are still started; past
    // the deadline everything left is cancelled and the loop ends.
    void Run() {
        for (;;) {
            std::vector<Job> toStart;
            std::vector<Job> toCancel;
            bool stop = false;
            bool pastDeadline = false;
            Clock::time_point stopAt;
            {
                std::lock_guard lock(mutex);
                stop = stopping;
                stopAt = deadline;
                pastDeadline = stop && Clock::now() >= stopAt;
                if (pastDeadline) {
                    for (auto& job : waiting) toCancel.push_back(std::move(job));
                    waiting.clear();
                    waitingBytes = 0;
                } else {
                    while (!waiting.empty() && active.size() + toStart.size() < options.maxInFlight) {
                        // The size has to be read before the move, which takes the body along.
                        waitingBytes -= waiting.front().request.body.size();
                        toStart.push_back(std::move(waiting.front()));
                        waiting.pop_front();
                    }
                }
                // Set under the same lock that took the jobs out, so Enqueue does not see their
                // slots as free in between.
                starting = toStart.size();
            }
            // Start can call Finish, which locks the mutex, so the lock must not be held here.
            for (auto& job : toStart) Start(std::move(job));
            {
                std::lock_guard lock(mutex);
                starting = 0;
            }
            if (pastDeadline) {
                CancelActive(std::move(toCancel));
                return;
            }
            // `active` can be empty while jobs still wait, for instance when the starts of this
            // round failed; then the loop must go round again.
            if (stop && active.empty() && WaitingEmpty()) return;

            int running = 0;
            curl.multi_perform(multi, &running);
            CollectEnded();

            int waitMs = 100;
            if (stop) {
                auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(stopAt - Clock::now()).count();
                // While stopping, the sleep ends no later than the deadline: 250 ms left gives
                // 100, 40 left gives 40, and a deadline already past gives 0.
                waitMs = static_cast<int>(std::clamp<long long>(left, 0, waitMs));
            }
            curl.multi_poll(multi, nullptr, 0, waitMs, nullptr);
        }
    }

    bool WaitingEmpty() {
        std::lock_guard lock(mutex);
        return waiting.empty();
    }

    // Keeps what fits and drops the rest: with a limit of 1000 and 900 received, a chunk of 300
    // adds 100. It still returns 300, because a smaller count would make curl fail the transfer.
    // The inner min keeps the unsigned subtraction from wrapping.
    static size_t Receive(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        const size_t room = transfer->limit - std::min(transfer->limit, transfer->received.size());
        transfer->received.append(data, std::min(bytes, room));
        return bytes;
    }

    void Start(Job job) {
        auto transfer = std::make_unique<Transfer>();
        // The job moves in before any option is set, so the body pointer given to curl below
        // points at its final place.
        transfer->job = std::move(job);
        transfer->limit = options.maxResponseBytes;
        CURL* easy = curl.easy_init();
        if (!easy) {
            Finish(std::move(transfer->job.onComplete), HttpOutcome::Failed, 0, {},
                   "could not create a request");
            return;
        }
        transfer->easy = easy;
        const HttpRequest& request = transfer->job.request;
        curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // curl speaks other schemes too, such as file and ftp; a URL with one of those fails.
        curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for timeouts, which does not suit a threaded program. The
        // L suffix matters: setopt is variadic and reads a long.
        curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Certificates are always checked; there is deliberately no switch to turn that off.
        curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 requires the certificate to match the host in the URL, which the peer check alone does
        // not.
        curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
        curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.transferTimeout.count()));
        curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
        curl.easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl.easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (request.method == "GET") {
            curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            // For PUT and the like this changes only the method word; the body is still sent the
            // way a POST sends it.
            if (request.method != "POST")
                curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            curl.easy_setopt(easy, CURLOPT_POST, 1L);
            // curl does not copy the body, so it must outlive the transfer. The explicit size lets
            // it contain zero bytes.
            curl.easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
        for (const HttpHeader& header : request.headers)
            transfer->headers =
                curl.slist_append(transfer->headers, (header.name + ": " + header.value).c_str());
        // Without this curl holds bigger bodies back for a second waiting for "100 Continue".
        transfer->headers = curl.slist_append(transfer->headers, "Expect:");
        curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

        if (curl.multi_add_handle(multi, easy) != CURLM_OK) {
            Release(*transfer);
            Finish(std::move(transfer->job.onComplete), HttpOutcome::Failed, 0, {},
                   "could not start the request");
            return;
        }
        active.push_back(std::move(transfer));
        inFlight = active.size();
        std::lock_guard lock(mutex);
        ++started;
    }

    // The handle must be out of the multi handle by now. It is cleaned up before the header list
    // it refers to is freed.
    void Release(Transfer& transfer) {
        if (transfer.easy) curl.easy_cleanup(transfer.easy);
        curl.slist_free_all(transfer.headers);
        transfer.easy = nullptr;
        transfer.headers = nullptr;
    }

    void CollectEnded() {
        int left = 0;
        while (CURLMsg* message = curl.multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Both values are copied out now, because the message is no longer valid once the
            // handle is removed.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            auto it = std::find_if(active.begin(), active.end(), [easy](auto& t) { return t->easy == easy; });
            if (it == active.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(*it);
            active.erase(it);
            inFlight = active.size();
            long status = 0;
            curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            curl.multi_remove_handle(multi, easy);
            std::string error;
            // Completed means that an HTTP exchange took place: a 404 or 500 ends up here too,
            // with its status.
            HttpOutcome outcome = HttpOutcome::Completed;
            if (code != CURLE_OK) {
                outcome = code == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::TimedOut : HttpOutcome::Failed;
                // The buffer holds the more specific text but may be empty; then the code's
                // general description is used. The text is copied before the transfer goes.
                error = transfer->error[0] ? transfer->error : curl.easy_strerror(code);
            }
            Release(*transfer);
            Finish(std::move(transfer->job.onComplete), outcome, status, std::move(transfer->received),
                   std::move(error));
        }
    }

    // Reports the running requests first, then the waiting ones. Part of a body already received
    // is discarded.
    void CancelActive(std::vector<Job> waitingJobs) {
        for (auto& transfer : active) {
            curl.multi_remove_handle(multi, transfer->easy);
            Release(*transfer);
            Finish(std::move(transfer->job.onComplete), HttpOutcome::Cancelled, 0, {},
                   "abandoned at shutdown");
        }
        active.clear();
        inFlight = 0;
        for (auto& job : waitingJobs)
            Finish(std::move(job.onComplete), HttpOutcome::Cancelled, 0, {}, "abandoned at shutdown");
    }

    // Locks the mutex itself, so callers must not hold it.
    void Finish(HttpCompletion onComplete, HttpOutcome outcome, long status, std::string body,
                std::string error) {
        HttpResponse response{outcome, status, std::move(body), std::move(error)};
        std::lock_guard lock(mutex);
        finished.push_back(HttpFinished{std::move(onComplete), std::move(response)});
    }

    // An own copy that never changes, so both threads read it without the lock.
    const HttpClientOptions options;
    const CurlApi& curl;
    CURLM* multi = nullptr;  // none when libcurl could not be loaded
    std::thread thread;
    std::vector<std::unique_ptr<Transfer>> active;  // the worker's own
    // Atomic because the worker updates it without the mutex while other threads read it.
    std::atomic<size_t> inFlight{0};

    mutable std::mutex mutex;  // guards everything below
    std::deque<Job> waiting;
    size_t waitingBytes = 0;  // request bodies in `waiting`
    std::deque<HttpFinished> finished;
    size_t starting = 0;
    size_t dropped = 0;
    size_t started = 0;
    bool stopping = false;
    // Meaningful only once `stopping` is set.
    Clock::time_point deadline;
};

std::unique_ptr<HttpTransport> MakeHttpTransport(const HttpClientOptions& options) {
    return std::make_unique<CurlTransport>(options);
}

}  // namespace Engine
