/*
 * Sends ICMP echo requests over IPv4 and picks the answer to the latest one out of whatever the
 * socket receives. Open tries a raw socket, then a datagram ICMP socket, and does so only once per
 * object. Send_Echo builds and checksums the request, drains stale input, records the destination
 * and sets awaiting_. Wait_Answer polls until its deadline and hands each datagram to Classify,
 * which matches it against identifier_, sequence_ and destination_. A match clears awaiting_, so
 * each request is answered at most once.
 */
#include "platform/Icmp_Echo.h"

#include "toolkit/Ip_Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/icmp.h>
#endif

namespace tessaro {

namespace {

constexpr unsigned char Icmp_Echo_Reply = 0;
constexpr unsigned char Icmp_Destination_Unreachable = 3;
constexpr unsigned char Icmp_Echo_Request = 8;
constexpr unsigned char Icmp_Time_Exceeded = 11;
constexpr std::size_t Icmp_Header_Size = 8;
constexpr std::size_t Largest_Payload = 65507 - Icmp_Header_Size; // what one IPv4 datagram can hold

// Ones' complement sum of big-endian 16-bit words, with an odd last byte padded by a zero low byte
// and the carries folded back in, then inverted: bytes 08 00 00 00 sum to 0x0800 and give 0xF7FF.
std::uint16_t Internet_Checksum(const unsigned char* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2 != 0)
        sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

std::uint16_t Read_U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::string Errno_Text(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

std::optional<std::uint32_t> Parse_Dotted_IPv4(std::string_view text) {
    const std::optional<std::array<std::uint8_t, 4>> bytes = Parse_IPv4(text);
    if (!bytes)
        return std::nullopt;
    const std::uint32_t address =
        static_cast<std::uint32_t>((*bytes)[0]) << 24 | (*bytes)[1] << 16 | (*bytes)[2] << 8 | (*bytes)[3];
    return htonl(address);
}

Socket_Icmp_Echo::Socket_Icmp_Echo() {
    // A random identifier, so that two programs pinging at once do not take each other's replies.
    std::random_device random;
    identifier_ = static_cast<std::uint16_t>(random() ^ static_cast<unsigned>(::getpid()));
    // The sequence also starts at a random value; Send_Echo increments it before each request,
    // wrapping from 65535 to 0.
    sequence_ = static_cast<std::uint16_t>(random());
}

Socket_Icmp_Echo::~Socket_Icmp_Echo() {
    if (socket_ >= 0)
        ::close(socket_);
}

Socket_Icmp_Echo::Socket_Kind Socket_Icmp_Echo::Open() {
    // Opening is tried only once: after a failure kind_ stays None and every later send fails
    // without trying again.
    if (opened_)
        return kind_;
    opened_ = true;
    socket_ = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (socket_ >= 0) {
        kind_ = Socket_Kind::Raw;
#ifdef __linux__
        // Let only echo replies and the two error reports through; everything else is no concern.
        icmp_filter filter{};
        // ICMP_FILTER blocks the types whose bits are set, so the mask is the inverse of the three
        // wanted types.
        filter.data =
            ~((1u << Icmp_Echo_Reply) | (1u << Icmp_Destination_Unreachable) | (1u << Icmp_Time_Exceeded));
        ::setsockopt(socket_, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
#endif
        return kind_;
    }
    // Tried only when no raw socket opens.
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (socket_ >= 0) {
        kind_ = Socket_Kind::Datagram;
        return kind_;
    }
    last_error_ = Errno_Text("no ICMP socket can be opened (raw or datagram)");
    return kind_;
}

bool Socket_Icmp_Echo::Send_Echo(std::string_view host, std::size_t payload_size) {
    // Cleared first so that, if this send fails, Wait_Answer takes nothing, not even a late answer
    // to the previous request.
    awaiting_ = false;
    last_error_.clear();
    const std::optional<std::uint32_t> address = Parse_Dotted_IPv4(host);
    if (!address) {
        last_error_ = "\"" + std::string(host) + "\" is not a dotted-decimal IPv4 address";
        return false;
    }
    if (payload_size > Largest_Payload) {
        last_error_ = "the echo payload is too large";
        return false;
    }
    if (Open() == Socket_Kind::None)
        return false;

    // Incremented before building, so the request and Classify's matching both use the new number
    // and replies to earlier requests no longer match.
    ++sequence_;
    std::vector<unsigned char> packet(Icmp_Header_Size + payload_size);
    packet[0] = Icmp_Echo_Request;
    packet[1] = 0;
    packet[4] = static_cast<unsigned char>(identifier_ >> 8);
    packet[5] = static_cast<unsigned char>(identifier_);
    packet[6] = static_cast<unsigned char>(sequence_ >> 8);
    packet[7] = static_cast<unsigned char>(sequence_);
    // Payload bytes cycle through 23 letters from 'a': byte 0 is 'a', byte 22 is 'w', and byte 23
    // is 'a' again.
    for (std::size_t i = 0; i < payload_size; ++i)
        packet[Icmp_Header_Size + i] = static_cast<unsigned char>('a' + i % 23);
    // The checksum bytes are still zero from the vector's construction, as they must be while the
    // checksum is computed.
    const std::uint16_t checksum = Internet_Checksum(packet.data(), packet.size());
    packet[2] = static_cast<unsigned char>(checksum >> 8);
    packet[3] = static_cast<unsigned char>(checksum);

    // Whatever an earlier request left in the socket is stale now.
    unsigned char discard[256];
    // Reads without waiting until recv fails with anything but EINTR, normally EAGAIN once the
    // queue is empty; every datagram read here is dropped.
    while (::recv(socket_, discard, sizeof discard, MSG_DONTWAIT) >= 0 || errno == EINTR) {
    }

    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = *address;
    destination_ = *address;
    const ssize_t sent = ::sendto(socket_, packet.data(), packet.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&target), sizeof target);
    // A partial send counts as a failure, the same as an error return.
    if (sent != static_cast<ssize_t>(packet.size())) {
        last_error_ = Errno_Text("the echo request cannot be sent");
        return false;
    }
    awaiting_ = true;
    return true;
}

std::optional<std::size_t> Socket_Icmp_Echo::Classify(const unsigned char* data, std::size_t size,
                                                      std::uint32_t source) const {
    if (kind_ == Socket_Kind::Raw) {
        // A raw socket delivers the IP header as well.
        if (size < 20)
            return std::nullopt;
        // The low four bits of the first byte give the IP header length in 32-bit words: 0x45
        // gives 20 bytes, and 0x46 gives 24 with options.
        const std::size_t ip_header = static_cast<std::size_t>(data[0] & 0x0F) * 4;
        if (ip_header < 20 || size < ip_header + Icmp_Header_Size)
            return std::nullopt;
        data += ip_header;
        size -= ip_header;
    } else if (size < Icmp_Header_Size) {
        return std::nullopt;
    }
    const unsigned char type = data[0];
    if (type == Icmp_Echo_Reply) {
        // An echo reply must come from the address asked; an error report may come from any router
        // on the way.
        if (source != destination_)
            return std::nullopt;
        // The kernel sets and checks the identifier of a datagram ICMP socket itself.
        if (kind_ == Socket_Kind::Raw && Read_U16(data + 4) != identifier_)
            return std::nullopt;
        if (Read_U16(data + 6) != sequence_)
            return std::nullopt;
        // The reply's data bytes: a 92-byte raw datagram with a 20-byte IP header holds 72 ICMP
        // bytes, 64 of them data.
        return size - Icmp_Header_Size;
    }
    if (type == Icmp_Destination_Unreachable || type == Icmp_Time_Exceeded) {
        // The report quotes the IP header and the first 8 bytes of the request it is about.
        const unsigned char* quoted = data + Icmp_Header_Size;
        const std::size_t quoted_size = size - Icmp_Header_Size;
        if (quoted_size < 20)
            return std::nullopt;
        const std::size_t quoted_ip = static_cast<std::size_t>(quoted[0] & 0x0F) * 4;
        // Byte 9 of the quoted IP header is its protocol field, which must be ICMP for the quote
        // to be about an echo request.
        if (quoted_ip < 20 || quoted_size < quoted_ip + Icmp_Header_Size || quoted[9] != IPPROTO_ICMP)
            return std::nullopt;
        const unsigned char* request = quoted + quoted_ip;
        if (request[0] != Icmp_Echo_Request || Read_U16(request + 6) != sequence_)
            return std::nullopt;
        if (kind_ == Socket_Kind::Raw && Read_U16(request + 4) != identifier_)
            return std::nullopt;
        // An error report carries no echo data, so it answers the request with 0.
        return 0;
    }
    return std::nullopt;
}

std::optional<std::size_t> Socket_Icmp_Echo::Wait_Answer(std::chrono::milliseconds wait) {
    using Steady = std::chrono::steady_clock;
    const Steady::time_point deadline = Steady::now() + wait;
    // Without a socket the whole wait still passes, so the caller sees the same timing as from a
    // host that never answers.
    if (socket_ < 0) {
        std::this_thread::sleep_for(wait);
        return std::nullopt;
    }
    // Large enough for any IPv4 datagram, so a raw read is never cut short.
    std::vector<unsigned char> buffer(65536);
    for (;;) {
        // Rounding the remainder up keeps poll from being handed 0 while part of a millisecond is
        // left; 0.4 ms left becomes 1 ms, and a passed deadline is clamped to 0.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Steady::now());
        pollfd entry{socket_, POLLIN, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno != EINTR)
            return std::nullopt;
        if (ready > 0) {
            sockaddr_in from{};
            socklen_t from_size = sizeof from;
            const ssize_t got = ::recvfrom(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                           reinterpret_cast<sockaddr*>(&from), &from_size);
            if (got >= 0) {
                // Without an outstanding request, each datagram is read and dropped until the
                // deadline; a datagram that does not match is dropped too, and the loop waits on
                // with the time left.
                if (awaiting_) {
                    const std::optional<std::size_t> answer =
                        Classify(buffer.data(), static_cast<std::size_t>(got), from.sin_addr.s_addr);
                    if (answer) {
                        awaiting_ = false;
                        return answer;
                    }
                }
            } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                // A datagram ICMP socket reports an error answer (unreachable and the like) as a
                // failed receive.
                if (awaiting_ && kind_ == Socket_Kind::Datagram) {
                    awaiting_ = false;
                    return 0;
                }
            }
        }
        // Checked after each round, so even a zero wait gives poll one look.
        if (Steady::now() >= deadline)
            return std::nullopt;
    }
}

} // namespace tessaro
