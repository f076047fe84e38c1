// The engine's shared HTTP client, for code that has no client of its own:
//   Http::Post(url, body, {{"Content-Type", "application/json"}}, [](const HttpResponse& r) { ... });
// Completions run on the main thread during the current World's frame.
#pragma once

#include <string>
#include <vector>

#include "engine/http/HttpClient.h"

namespace Engine {

class Http {
public:
    // The process-wide client with default options; it shuts down at exit.
    static HttpClient& Current();
    // A POST of the raw body with the headers; false when the request was dropped.
    static bool Post(const std::string& url, std::string body, std::vector<HttpHeader> headers = {},
                     HttpCompletion onComplete = {});
};

}  // namespace Engine
