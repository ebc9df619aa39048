#pragma once

// Little-endian fields of the older Jw_cad files, put one by one into a byte
// string and taken from a byte pointer, so that no record layout of this
// machine ever reaches a file.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

inline void PutU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }

inline void PutU16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

inline void PutU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline void PutI32(std::string& out, std::int32_t v) { PutU32(out, static_cast<std::uint32_t>(v)); }
inline void PutF32(std::string& out, float v) { PutU32(out, std::bit_cast<std::uint32_t>(v)); }

inline std::uint8_t GetU8(const unsigned char* b) { return b[0]; }
inline std::uint16_t GetU16(const unsigned char* b) { return static_cast<std::uint16_t>(b[0] | (b[1] << 8)); }

inline std::uint32_t GetU32(const unsigned char* b)
{
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

inline std::int32_t GetI32(const unsigned char* b) { return static_cast<std::int32_t>(GetU32(b)); }
inline float GetF32(const unsigned char* b) { return std::bit_cast<float>(GetU32(b)); }

// A double as the Single the records hold, rounded to the nearest: beyond
// the Single range it becomes an infinity of its sign rather than an
// undefined conversion, and within half a step above the largest Single
// (where "3.4028235E38", that Single's shortest text, lies) it is that Single.
inline float ToSingle(double v)
{
    constexpr double maxSingle = std::numeric_limits<float>::max();
    // The largest Single plus half its step, 2^128 - 2^103: from there on an
    // infinity, as the rounding to even gives.
    constexpr double beyond = maxSingle + 0x1p103;
    if (v >= beyond) return std::numeric_limits<float>::infinity();
    if (v <= -beyond) return -std::numeric_limits<float>::infinity();
    if (v > maxSingle) return std::numeric_limits<float>::max();
    if (v < -maxSingle) return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}
