// Token buckets; full buckets are forgotten when the table grows, so many clients cost little.
#include "apps/stackfold-studio/RateLimiter.h"

#include <algorithm>

namespace Studio {

bool RateLimiter::Allow(const std::string& client, double now) {
    std::lock_guard guard(lock);
    if (buckets.size() > 50000) {
        for (auto it = buckets.begin(); it != buckets.end();) {
            if (it->second.tokens + (now - it->second.at) * perSecond >= burst)
                it = buckets.erase(it);
            else
                ++it;
        }
    }
    auto [at, added] = buckets.try_emplace(client, Bucket{burst, now});
    Bucket& bucket = at->second;
    if (!added) {
        bucket.tokens = std::min(burst, bucket.tokens + std::max(0.0, now - bucket.at) * perSecond);
        bucket.at = now;
    }
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

}  // namespace Studio
