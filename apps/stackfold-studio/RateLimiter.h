// Slows a client that sends too fast and no one else: a bucket of tokens per client, refilled at a
// steady rate. Each instance counts on its own, so behind a load balancer of N instances a client
// gets up to N times the rate; that bounds the damage, which is what it is for.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Studio {

class RateLimiter {
public:
    // `perSecond` tokens a second, at most `burst` saved up.
    RateLimiter(double perSecond, double burst) : perSecond(perSecond), burst(burst) {}

    // Takes a token for the client at time `nowSeconds`; false when it has none left.
    bool Allow(const std::string& client, double nowSeconds);

private:
    struct Bucket {
        double tokens = 0;
        double at = 0;
    };
    double perSecond;
    double burst;
    std::mutex lock;
    std::unordered_map<std::string, Bucket> buckets;
};

}  // namespace Studio
