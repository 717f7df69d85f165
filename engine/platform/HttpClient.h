// One HTTP(S) request with libcurl, made on the calling thread: callers run it on a thread of
// their own. Only http and https are spoken, also across redirects; answers are size-capped.
#pragma once

#include <atomic>
#include <string>

namespace engine {

struct HttpRequest {
    std::string url;
    std::string method = "GET";          // "GET" or "POST"
    std::string body;                    // POST only
    std::string contentType = "application/json";
    int connectTimeoutMs = 3000;
    int timeoutMs = 5000;                // the whole transfer
    size_t maxResponseBytes = 64 * 1024; // a longer answer fails
    const std::atomic<bool>* cancel = nullptr; // set to true to abort the transfer
};

struct HttpResponse {
    bool ok = false;  // transfer complete and status 2xx
    long status = 0;  // 0 when no answer came
    std::string body;
    std::string error; // why it failed, for the log
};

/// Refuses any address that IsHttpAddress does not accept.
HttpResponse HttpFetch(const HttpRequest& request);

} // namespace engine
