/*
 * Sends one GET with libcurl, using a fresh easy handle per call and collecting the body through
 * Write_Body into a Body_Sink capped at the configured size. Get builds the header list, sets the
 * options, runs the transfer and turns its result into an Http_Response. Init_Curl_Once runs
 * curl's global setup once per process, before the first handle is made.
 */
#include "platform/Http_Get.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

#include "toolkit/Legacy_String.h"

namespace tessaro {

namespace {

void Init_Curl_Once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body_Sink {
    std::string body;
    std::size_t limit = 0;
    bool too_large = false;
};

// Called by curl for each chunk of the body, which is size times count bytes. A chunk that would
// pass the limit is refused whole: with a 1048576-byte limit, 1048000 bytes kept and 1000 more
// arriving make 1049000, so none of the chunk is appended.
size_t Write_Body(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Body_Sink*>(user);
    const size_t bytes = size * count;
    if (sink->body.size() + bytes > sink->limit) {
        sink->too_large = true;
        return 0; // makes curl stop with a write error
    }
    sink->body.append(data, bytes);
    return bytes;
}

struct Curl_Deleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct Slist_Deleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A header counts when the trimmed text before its first colon equals name in any ASCII case, so "
// accept :x" matches "Accept"; lines without a colon never match.
bool Has_Header(const std::vector<std::string>& headers, std::string_view name) {
    for (const std::string& header : headers) {
        const std::size_t colon = header.find(':');
        if (colon != std::string::npos && Equal_Ignore_Ascii_Case(Trim(header.substr(0, colon)), name))
            return true;
    }
    return false;
}

} // namespace

Curl_Http_Get::Curl_Http_Get(std::chrono::milliseconds time_limit, std::size_t body_limit)
    : time_limit_(time_limit), body_limit_(body_limit) {}

Http_Response Curl_Http_Get::Get(const std::string& url, const std::vector<std::string>& headers) {
    Init_Curl_Once();
    Http_Response response;
    std::unique_ptr<CURL, Curl_Deleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "the HTTP client cannot be started";
        return response;
    }

    // Exactly the caller's headers: curl would add "Accept: */*" of its own when none is given.
    std::unique_ptr<curl_slist, Slist_Deleter> list;
    // curl_slist_append returns the list's head, or null when it cannot allocate. Releasing first
    // keeps reset from freeing the list just returned; on null the line is dropped and the list is
    // kept.
    auto append = [&list](const std::string& line) {
        curl_slist* grown = curl_slist_append(list.get(), line.c_str());
        if (grown) {
            (void)list.release();
            list.reset(grown);
        }
    };
    for (const std::string& header : headers)
        append(header);
    // An empty "Accept:" line tells curl to leave out its own Accept header.
    if (!Has_Header(headers, "Accept"))
        append("Accept:");

    Body_Sink sink;
    sink.limit = body_limit_;
    char error_buffer[CURL_ERROR_SIZE] = {};

    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(time_limit_.count()));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(time_limit_.count()));
    // Lets curl keep its time limits without using signals, as a program with several threads
    // needs.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Write_Body);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_buffer);

    const CURLcode result = curl_easy_perform(handle);
    // Read even after a failure, so a failed request still reports any status received; it stays 0
    // when no answer came.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    if (result != CURLE_OK) {
        response.timed_out = result == CURLE_OPERATION_TIMEDOUT;
        // The size limit is named first because curl would otherwise report only its own write
        // error.
        response.error = sink.too_large            ? "the answer is larger than expected"
                         : error_buffer[0] != '\0' ? std::string(error_buffer)
                                                   : std::string(curl_easy_strerror(result));
        return response;
    }
    // Redirects are not followed, so a 3xx answer also ends here as an error.
    if (response.status < 200 || response.status > 299) {
        response.error = "the server answered with HTTP status " + std::to_string(response.status);
        return response;
    }
    response.ok = true;
    response.body = std::move(sink.body);
    return response;
}

} // namespace tessaro
