// A tiny HTTP/1.1 server on 127.0.0.1 for the upload tests: it records every request (method,
// path, headers, body) and either answers "200 ok" or, when told to hang, keeps the connection
// open without ever answering. Runs on its own thread until destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VornExtensions::ConfigGUI::Testing {

// One serving thread takes the connections one after another while the test's thread asks for
// results. The request list is guarded by the mutex, the flag and the counter are atomic, and the
// held sockets belong to the serving thread until the destructor has joined it.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names lower-cased
        std::string body;
    };

    explicit LoopbackHttpServer(bool hang = false) : hang(hang) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so tests running side by side do not collide.
        // The number is read back with getsockname below.
        address.sin_port = 0;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener, 16);
        socklen_t length = sizeof(address);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last, when the socket is listening and the port is known. A client may connect
        // as soon as the constructor returns, because the backlog holds it until the thread
        // accepts.
        thread = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer() {
        // The flag comes first, then the join, then the closing. Closing a socket earlier would
        // pull it away from a thread still polling it. The wait is short, as both polling loops
        // look at the flag about every 20 milliseconds.
        stopping = true;
        thread.join();
        for (int held : heldOpen) ::close(held);
        ::close(listener);
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port); }

    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex);
        // Returns a copy made under the lock, so the caller can go through it while further
        // requests arrive.
        return requests;
    }
    size_t RequestCount() const {
        std::lock_guard lock(mutex);
        return requests.size();
    }
    // Connections accepted so far (a hanging server records requests too).
    size_t Connections() const { return connections.load(); }

private:
    void Serve() {
        while (!stopping) {
            pollfd ready{listener, POLLIN, 0};
            // The timeout keeps the loop turning; waiting in accept without one would never notice
            // the stop and the join would hang.
            if (::poll(&ready, 1, 20) <= 0) continue;
            int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            // Counted before the request is read, so a test can see a connection whose request is
            // not in the list yet.
            ++connections;
            Request request;
            if (Read(client, request)) {
                // Recorded before the answer goes out, so a client that has received its answer
                // will find its request in the list.
                std::lock_guard lock(mutex);
                requests.push_back(request);
            }
            if (hang) {
                heldOpen.push_back(client);
                continue;
            }
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    // Reads one request; gives up after about two seconds without data.
    bool Read(int client, Request& request) {
        std::string data;
        size_t headerEnd = std::string::npos;
        size_t bodyLength = 0;
        // A hundred waits of 20 milliseconds make the two seconds. Arriving data does not set the
        // count back, so the pauses of one request add up.
        for (int idle = 0; idle < 100 && !stopping;) {
            pollfd ready{client, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) {
                ++idle;
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            // Zero means that the client closed its side, a negative value an error; either way
            // the request is incomplete.
            if (got <= 0) return false;
            data.append(buffer, static_cast<size_t>(got));
            // The search covers everything received so far, because the blank line may be split
            // between two reads. The head is parsed once, when its end is first found.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos)
                ParseHead(data.substr(0, headerEnd), request, bodyLength);
            // The 4 is the length of the blank line's two line ends. With the head ending at 120
            // and a body of 10, the request is complete at 134 bytes. Without a Content-Length the
            // body counts as empty.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + bodyLength) {
                request.body = data.substr(headerEnd + 4, bodyLength);
                return true;
            }
        }
        return false;
    }

    static void ParseHead(const std::string& head, Request& request, size_t& bodyLength) {
        size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        const size_t space = first.find(' ');
        request.method = first.substr(0, space);
        // For "POST /upload HTTP/1.1" the blanks are at 4 and 12, so the path is the 7 characters
        // from position 5.
        request.path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
        while (lineEnd != std::string::npos) {
            const size_t next = head.find("\r\n", lineEnd + 2);
            // On the last line next is npos, and the length becomes so large that substr simply
            // runs to the end of the head.
            const std::string line = head.substr(lineEnd + 2, next - lineEnd - 2);
            lineEnd = next;
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            // If a header is repeated, the last value wins.
            request.headers[name] = value;
        }
        if (auto it = request.headers.find("content-length"); it != request.headers.end())
            bodyLength = std::stoul(it->second);
    }

    const bool hang;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<size_t> connections{0};
    std::vector<int> heldOpen;  // the serving thread's own until it has ended
    mutable std::mutex mutex;
    std::vector<Request> requests;
    std::thread thread;
};

}  // namespace VornExtensions::ConfigGUI::Testing
