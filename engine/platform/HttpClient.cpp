/*
 * Performs one blocking transfer on a curl handle created and freed within the call. The address
 * is checked first, then curl collects the answer through Write and, when the caller gave a cancel
 * flag, asks Progress whether to go on. Any failure ends up as text in the response's error, and
 * success is the absence of that text. Calls share no state except the one-time start of the
 * library.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/platform/UrlOpener.h"

namespace engine {
namespace {

struct Sink {
    std::string* body;
    size_t cap;
    bool overflow = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    // curl hands over the answer in pieces, so the cap is tested against the total so far. With a
    // cap of 65536 and 60000 bytes held, a piece of 8000 is refused whole; reaching exactly 65536
    // is accepted.
    const size_t n = size * count;
    if (sink->body->size() + n > sink->cap) {
        sink->overflow = true;
        return 0; // stops the transfer
    }
    sink->body->append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    // Any value other than 0 makes curl abort the transfer.
    return cancel && cancel->load() ? 1 : 0;
}

void GlobalInit() {
    static std::once_flag once;
    // Fetches may start on several threads at once; call_once makes the others wait until the
    // library is ready.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpResponse HttpFetch(const HttpRequest& request) {
    HttpResponse response;
    if (!IsHttpAddress(request.url)) {
        response.error = "not an http(s) address";
        return response;
    }
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "could not start a transfer";
        return response;
    }
    Sink sink{&response.body, request.maxResponseBytes};
    // Starts empty so that the end of the function can tell whether curl wrote a detailed message.
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // safe on a thread of its own
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Verdane");
    if (request.cancel) {
        // curl leaves the progress callback uncalled unless this option is turned off.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, request.cancel);
    }
    curl_slist* headers = nullptr;
    if (request.method == "POST") {
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // curl keeps only the pointer, so the request's body must live until the transfer ends.
        // The explicit size below lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // Overflow is tested first because it also makes curl report a write error, which would hide
    // the real reason.
    if (sink.overflow) response.error = "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes";
    else if (code != CURLE_OK) response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    else if (response.status < 200 || response.status > 299) response.error = "status " + std::to_string(response.status);
    response.ok = response.error.empty();
    // A failed fetch never hands out a partial body or the text of an error page.
    if (!response.ok) response.body.clear();
    return response;
}

} // namespace engine
