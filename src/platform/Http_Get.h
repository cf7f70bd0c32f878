// One HTTP GET behind an interface: the version check asks the maker's web server through it, and
// tests point it at a server of their own on the loopback address.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace tessaro {

struct Http_Response {
    bool ok = false;        // a complete answer with a 2xx status
    long status = 0;        // the HTTP status code, 0 when no answer came
    std::string body;       // the answer's body as received (only when ok)
    std::string error;      // why it failed, in plain words (only when not ok)
    bool timed_out = false; // it failed because the time limit passed
};

class Http_Get {
public:
    virtual ~Http_Get() = default;
    // Sends one GET of url with exactly the given request headers ("Name: value"), besides the Host
    // header that HTTP requires.
    virtual Http_Response Get(const std::string& url, const std::vector<std::string>& headers) = 0;
};

// The GET over libcurl: HTTP/1.0, no cookies, no redirects followed (a redirect is an error, like any
// status outside 2xx), no proxy for loopback addresses, only http and https, a limit on the whole
// request and on the size of the body.
class Curl_Http_Get : public Http_Get {
public:
    static constexpr std::chrono::milliseconds Default_Time_Limit{10000};
    static constexpr std::size_t Default_Body_Limit = 1024 * 1024;

    explicit Curl_Http_Get(std::chrono::milliseconds time_limit = Default_Time_Limit,
                           std::size_t body_limit = Default_Body_Limit);

    Http_Response Get(const std::string& url, const std::vector<std::string>& headers) override;

private:
    std::chrono::milliseconds time_limit_;
    std::size_t body_limit_;
};

} // namespace tessaro
