// The shared client behind the static Http face.
#include "engine/http/Http.h"

namespace Engine {

HttpClient& Http::Current() {
    // Constructed on the first call, so a program that never uses Http never creates this client.
    static HttpClient client;
    return client;
}

bool Http::Post(const std::string& url, std::string body, std::vector<HttpHeader> headers,
                HttpCompletion onComplete) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = std::move(headers);
    request.body = std::move(body);
    // When this returns false, onComplete never runs, so a caller waiting on it must check the
    // result.
    return Current().Send(std::move(request), std::move(onComplete));
}

}  // namespace Engine
