// Little-endian writes into the image buffers, byte by byte, so the images come out the same on
// every host whatever its byte order or structure packing.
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

} // namespace tessaro
