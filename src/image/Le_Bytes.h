// Little-endian writes into (and reads from) the image buffers, byte by byte, so the images come out the same
// on every host whatever its byte order or structure packing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessaro {

inline void Put_Le16(std::span<std::uint8_t> out, std::size_t offset, std::uint16_t value) {
    out[offset] = static_cast<std::uint8_t>(value);
    out[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void Put_Le32(std::span<std::uint8_t> out, std::size_t offset, std::uint32_t value) {
    for (std::size_t k = 0; k < 4; ++k)
        out[offset + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

inline std::uint16_t Get_Le16(std::span<const std::uint8_t> in, std::size_t offset) {
    return static_cast<std::uint16_t>(in[offset] | in[offset + 1] << 8);
}

inline std::uint32_t Get_Le32(std::span<const std::uint8_t> in, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k)
        value |= std::uint32_t{in[offset + k]} << (8 * k);
    return value;
}

} // namespace tessaro
