// ICMP echo ("ping") behind an interface: the reachability test of the update window runs over it,
// and tests replace it with a scripted transport.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

class Icmp_Echo {
public:
    virtual ~Icmp_Echo() = default;

    // Sends one echo request carrying payload_size data bytes to host, a dotted-decimal IPv4 address.
    // False on a sending error: host is not such an address, no ICMP socket could be opened, or the
    // system refused to send. A new request makes every earlier one stale.
    virtual bool Send_Echo(std::string_view host, std::size_t payload_size) = 0;

    // Waits at most `wait` for the answer to the request sent last. No value when none came in that
    // time. Otherwise the number of data bytes of the echo reply, or 0 for an answer without data
    // (an error report such as "destination unreachable" about that request).
    virtual std::optional<std::size_t> Wait_Answer(std::chrono::milliseconds wait) = 0;
};

// A dotted-decimal IPv4 address as Parse_IPv4 reads it, in network byte order. No value for anything
// else, so a host name is never looked up.
std::optional<std::uint32_t> Parse_Dotted_IPv4(std::string_view text);

// The system's ICMP echo over IPv4. It opens a raw ICMP socket (root, or a program with cap_net_raw),
// else an unprivileged datagram ICMP socket where net.ipv4.ping_group_range allows it; when neither
// opens, every send is a sending error. Only echo replies (type 0) with our identifier and the
// sequence number of the last request count as replies, so our own request seen on loopback, other
// programs' pings and late replies to earlier requests are passed over.
class Socket_Icmp_Echo : public Icmp_Echo {
public:
    enum class Socket_Kind { None, Raw, Datagram };

    Socket_Icmp_Echo();
    ~Socket_Icmp_Echo() override;
    Socket_Icmp_Echo(const Socket_Icmp_Echo&) = delete;
    Socket_Icmp_Echo& operator=(const Socket_Icmp_Echo&) = delete;

    bool Send_Echo(std::string_view host, std::size_t payload_size) override;
    std::optional<std::size_t> Wait_Answer(std::chrono::milliseconds wait) override;

    // Opens the socket if it is not open yet and tells which kind it is (None when neither opens).
    Socket_Kind Open();

    // Why the last send failed, in plain words (for diagnostics; the update window shows its own text).
    const std::string& last_error() const { return last_error_; }

private:
    // What one received datagram means for the request sent last.
    // source is the sender's address in network byte order.
    std::optional<std::size_t> Classify(const unsigned char* data, std::size_t size,
                                        std::uint32_t source) const;

    int socket_ = -1;
    Socket_Kind kind_ = Socket_Kind::None;
    bool opened_ = false;
    std::uint16_t identifier_ = 0;
    std::uint16_t sequence_ = 0;
    std::uint32_t destination_ = 0; // the address of the request sent last, network byte order
    bool awaiting_ = false;         // a request was sent and its answer has not come yet
    std::string last_error_;
};

} // namespace tessaro
