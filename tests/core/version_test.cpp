// The version check: version texts, the maker's addresses, and the query against an HTTP server the
// test runs itself on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Http_Get.h"
#include "shell/Version_Check.h"

using namespace tessaro;
using namespace std::chrono_literals;

// Going by these cases, the text is read as one digit, any one character, then three digits,
// giving digit * 1000 plus the three digits. For example, "VER. 1.0049" reads "1.004", which is
// 1004. Any text that is too short or has a non-digit in a digit place yields -1.
TEST(Conv_Version, Reads_Four_Digits_Around_The_Separator) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"1.003", 1003},
        {"VER. 1.010", 1010},
        {"VER.  2.345  ", 2345}, // blanks after the first one are trimmed
        {"VER. 1.0049", 1004},   // only the first five characters count
        {"1,003", 1003},         // the second character is skipped, whatever it is
        {"VER. 1é003", 1003},    // ... also when it is not ASCII: characters, not bytes
        {"VER. 1", -1},          // short texts are never read past their end
        {"VER. 1.00", -1},
        {"", -1},
        {"VER.", -1},
        {"VER. ", -1},
        {"VER. x.yzw", -1},
        {"VER. -.003", -1},
        {"VER. 1.0 3", -1},
        {"<html>", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Conv_Version(c.text), c.expected) << '"' << c.text << '"';
}

// With no site given, the default site is used. When a site is given, the fixed query path is
// appended to it, and Maker_Web_Address drops the scheme, which lets a test point the query at a
// loopback server.
TEST(Version_Check, Addresses_Are_Built_From_The_Site) {
    EXPECT_EQ(Maker_Web_Address(), "www.quellon.com");
    EXPECT_EQ(Version_Query_Url(), "https://www.quellon.com/home/download/GetversionSW.asp?nomesw=SW48215");
    EXPECT_EQ(Download_Page(), "https://www.quellon.com/Home/download/download.asp#ZU48215");
    EXPECT_EQ(Maker_Home_Page(), "https://www.quellon.com/HOME/default.asp?frompg=SW48215");
    EXPECT_EQ(Version_Query_Url("http://127.0.0.1:8080"),
              "http://127.0.0.1:8080/home/download/GetversionSW.asp?nomesw=SW48215");
    EXPECT_EQ(Maker_Web_Address("http://127.0.0.1:8080"), "127.0.0.1:8080");
}

namespace {

// A one-connection HTTP server on 127.0.0.1 in a thread of its own: it records the request and sends
// a canned answer, or (with no answer) holds the connection open until the client gives up.
class Loopback_Http_Server {
public:
    explicit Loopback_Http_Server(std::string answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zero-initialised address leaves port 0, so bind takes a free port from the system
        // and getsockname reads it back into address.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // Any failing step throws, so an object that exists always has a listening socket and a
        // known port.
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("the test server cannot listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
        // The thread starts last, so Serve never sees listener_ or port_ before they are set.
        thread_ = std::thread([this] { Serve(); });
    }
    // Setting stop_ ends Wait_Readable within one 10 ms poll, and join comes before closing the
    // listener so the thread never polls a closed descriptor.
    ~Loopback_Http_Server() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    std::string Site() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Port() const { return port_; }
    std::string Request() const {
        // request_ is written by the server thread, so reading it takes the same mutex.
        std::lock_guard lock(mutex_);
        return request_;
    }

private:
    // Waits until fd is readable; false when the server is told to stop or about 5 s have passed.
    bool Wait_Readable(int fd) {
        // The limit is 500 polls of 10 ms each, about 5 s, and stop_ is checked before every poll.
        for (int step = 0; step < 500 && !stop_; ++step) {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 10) > 0)
                return true;
        }
        return false;
    }

    void Serve() {
        if (!Wait_Readable(listener_))
            return;
        // Only one connection is ever accepted, so each server answers a single request.
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        std::string request;
        char buffer[4096];
        // Reading stops at the blank line that ends the headers; any request body is not waited
        // for.
        while (request.find("\r\n\r\n") == std::string::npos && Wait_Readable(client)) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard lock(mutex_);
            request_ = request;
        }
        // The answer is sent once. MSG_NOSIGNAL keeps a client that has already gone from raising
        // SIGPIPE, and the hold loop ends on close, error, stop or about 5 s of silence.
        if (!answer_.empty()) {
            ::send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        } else {
            // Never answer: hold on until the client closes the connection.
            while (Wait_Readable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
        }
        ::close(client);
    }

    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    // stop_ is atomic because the destructor writes it on the test thread while Serve reads it on
    // its own thread.
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::string request_;
    std::thread thread_;
};

std::string Ok_Answer(const std::string& body) {
    // The answer is HTTP/1.0 with no Content-Length, so the body ends when the server closes the
    // connection.
    return "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + body;
}

// Only the lines before the first empty line are returned, and a last line without CRLF is not
// returned either.
std::vector<std::string> Lines(const std::string& request) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = request.find("\r\n", start)) != std::string::npos; start = end + 2) {
        if (end == start)
            break; // the blank line that ends the headers
        lines.push_back(request.substr(start, end - start));
    }
    return lines;
}

} // namespace

// Each answer gets a fresh one-connection server. Check_Version is true only for a 200 answer
// whose version reads above the program's own, so a lowercase prefix and a trailing CRLF are
// accepted while 0.000, a short text and any non-200 status are not.
TEST(Version_Check, Asks_The_Server_With_An_HTTP_1_0_Get_And_Exactly_Our_Headers) {
    struct Case {
        std::string answer;
        bool newer;
    };
    const Case cases[] = {
        {Ok_Answer("VER. 1.003"), false},
        {Ok_Answer("VER. 1.004"), true},
        {Ok_Answer("ver. 1.004\r\n"), true},
        {Ok_Answer("VER. 0.000"), false},
        {Ok_Answer("1.004"), true},
        {Ok_Answer(""), false},
        {Ok_Answer("VER. 1"), false},
        {Ok_Answer("<html><body>Service Unavailable</body></html>"), false},
        // An HTTP error counts as no answer, whatever its body says.
        {"HTTP/1.0 500 Internal Server Error\r\n\r\nVER. 9.999", false},
        {"HTTP/1.0 302 Found\r\nLocation: /elsewhere\r\n\r\nVER. 9.999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Loopback_Http_Server server(c.answer);
        Curl_Http_Get http(5000ms);
        EXPECT_EQ(Check_Version(http, server.Site()), c.newer);

        const std::vector<std::string> lines = Lines(server.Request());
        const std::vector<std::string> expected = {
            "GET /home/download/GetversionSW.asp?nomesw=SW48215 HTTP/1.0",
            "Host: 127.0.0.1:" + std::to_string(server.Port()),
            "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)",
        };
        // The whole list is compared, so the client may send exactly these four header lines and
        // no others.
        EXPECT_EQ(lines, expected);
    }
}

TEST(Version_Check, A_Server_That_Never_Answers_Or_Is_Not_There_Means_No_Update) {
    {
        Loopback_Http_Server server("");
        Curl_Http_Get http(300ms);
        const auto start = std::chrono::steady_clock::now();
        // The server holds the connection and never answers, so only the client's 300 ms limit
        // ends the call, and the answer counts as no update.
        EXPECT_FALSE(Check_Version(http, server.Site()));
        const auto waited = std::chrono::steady_clock::now() - start;
        // The lower bound shows the call really waited for the limit, and the upper bound shows it
        // did not wait for the server's own 5 s.
        EXPECT_GE(waited, 250ms); // about the limit (clocks round to milliseconds)
        EXPECT_LT(waited, 3s);
        EXPECT_NE(server.Request().find("GET "), std::string::npos);
    }
    {
        // A port nobody listens on: taken from the system, then given back.
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Binding to port 0 and closing again gives a port on which nothing listens, so connecting
        // is refused at once.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), size), 0);
        ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size), 0);
        ::close(probe);
        Curl_Http_Get http(1000ms);
        EXPECT_FALSE(Check_Version(http, "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port))));
    }
}

TEST(Http_Get, Gives_The_Body_And_Refuses_An_Oversized_One) {
    {
        Loopback_Http_Server server(Ok_Answer("VER. 1.004"));
        Curl_Http_Get http(2000ms);
        // Get returns the status and only the body, with the headers stripped.
        const Http_Response response = http.Get(server.Site() + "/x", {"Accept: text/plain"});
        EXPECT_TRUE(response.ok) << response.error;
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, "VER. 1.004");
    }
    {
        Loopback_Http_Server server(Ok_Answer(std::string(5000, 'x')));
        // The second argument caps the body size: a 5000-byte body against a 1000 cap is refused,
        // and no partial body is returned.
        Curl_Http_Get http(2000ms, 1000);
        const Http_Response response = http.Get(server.Site() + "/x", {});
        // rfind(…, 0) == 0 tests for a prefix, so no request line may start with Accept.
        EXPECT_FALSE(response.ok);
        EXPECT_TRUE(response.body.empty());
        // With no Accept given, none is sent (the client adds none of its own).
        for (const std::string& line : Lines(server.Request()))
            EXPECT_NE(line.rfind("Accept", 0), 0u) << line;
    }
}

// Query_Version keeps the remote text with the CRLF trimmed for both the Newer and Up_To_Date
// outcomes, but leaves it empty for 0.000 and for any unreachable case. A 200 answer without a
// readable version is treated as unreachable, not as up to date.
TEST(Query_Version, Tells_Newer_Up_To_Date_And_Unreachable_Apart) {
    Text_Table texts;
    texts.Load_Default_Texts();
    const std::string up_to_date = "No Update Available: this configurator (version 1.003) is up to date.";
    const std::string unreachable = "The configurator could not reach the update server: ";
    struct Case {
        const char* name;
        std::string answer;
        Version_Outcome outcome;
        std::string remote_version;
        std::string text; // what the options window says (not for Newer, which shows the link)
    };
    const Case cases[] = {
        {"newer", Ok_Answer("VER. 1.004\r\n"), Version_Outcome::Newer, "VER. 1.004", ""},
        {"same", Ok_Answer("VER. 1.003"), Version_Outcome::Up_To_Date, "VER. 1.003", up_to_date},
        {"older", Ok_Answer("VER. 0.990"), Version_Outcome::Up_To_Date, "VER. 0.990", up_to_date},
        {"none known", Ok_Answer("VER. 0.000"), Version_Outcome::Up_To_Date, "", up_to_date},
        // A public network's login page answers in place of the server.
        {"not a version", Ok_Answer("<html><body>Please sign in</body></html>"), Version_Outcome::Unreachable,
         "", unreachable + "its answer holds no version number"},
        {"empty", Ok_Answer(""), Version_Outcome::Unreachable, "",
         unreachable + "its answer holds no version number"},
        {"HTTP error", "HTTP/1.0 503 Service Unavailable\r\n\r\nVER. 9.999", Version_Outcome::Unreachable, "",
         unreachable + "the server answered with HTTP status 503"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loopback_Http_Server server(c.answer);
        Curl_Http_Get http(5000ms);
        const Version_Check_Result result = Query_Version(http, server.Site());
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.remote_version, c.remote_version);
        if (c.outcome != Version_Outcome::Newer)
            EXPECT_EQ(Version_Result_Text(result, texts), c.text);
    }
}

TEST(Query_Version, No_Answer_In_Time_And_No_Server_Are_Unreachable_With_Their_Reason) {
    Text_Table texts;
    texts.Load_Default_Texts();
    {
        Loopback_Http_Server server(""); // holds the connection, never answers
        Curl_Http_Get http(300ms);
        const auto start = std::chrono::steady_clock::now();
        const Version_Check_Result result = Query_Version(http, server.Site());
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
        EXPECT_EQ(result.outcome, Version_Outcome::Unreachable);
        // The text names the program's own 10-second limit, not the 300 ms this client was given.
        EXPECT_EQ(result.failure, Version_Failure::No_Answer_In_Time);
        // The program's own limit is the one named.
        EXPECT_EQ(Version_Result_Text(result, texts),
                  "The configurator could not reach the update server: no answer within 10 seconds");
    }
    {
        // Binding to port 0 and closing again gives a port on which nothing listens, so the
        // connection fails at once.
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), size), 0);
        ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size), 0);
        ::close(probe);
        Curl_Http_Get http(1000ms);
        const Version_Check_Result result =
            Query_Version(http, "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
        EXPECT_EQ(result.outcome, Version_Outcome::Unreachable);
        // A failed connection carries a non-empty detail, which the text places in parentheses
        // after "no connection".
        EXPECT_EQ(result.failure, Version_Failure::Connection);
        EXPECT_FALSE(result.detail.empty());
        const std::string text = Version_Result_Text(result, texts);
        EXPECT_EQ(text.rfind("The configurator could not reach the update server: no connection (", 0), 0u)
            << text;
    }
}
