// One HTTP request as the game sends it: method, URL, headers and a raw body (no form encoding).
// Built by callers of Http / HttpClient, such as the log upload.
#pragma once

#include <string>
#include <vector>

namespace Engine {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method = "POST";
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
};

}  // namespace Engine
