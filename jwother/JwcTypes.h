#pragma once

// The records of the older Jw_cad generation, shared by the JWC drawing and
// the JWK symbol: entities (lines, points, arcs, texts, virtual points), text
// kinds, layer groups and layers. Coordinates and lengths are Single in the
// holding document's units, angles degrees; a layer byte is group * 16 + layer.
// The flag bytes are carried unchanged through reading and writing.

#include <cstdint>
#include <string>

struct TEntJwcLine {
    float x1 = 0, y1 = 0; // start point
    float x2 = 0, y2 = 0; // end point
    std::uint8_t typ = 0; // line type 1-9, 11-18
    std::uint8_t col = 0; // pen colour 1-6
    std::uint8_t lay = 0;
    std::uint8_t flg1 = 0, flg2 = 0, flg3 = 0;
    bool operator==(const TEntJwcLine&) const = default;
};

struct TEntJwcTen {
    float x = 0, y = 0;
    std::uint8_t lay = 0;
    std::uint8_t col = 0;
    std::uint8_t flg1 = 0, flg2 = 0;
    bool operator==(const TEntJwcTen&) const = default;
};

// A circle, arc, ellipse or elliptic arc. The curve runs counter-clockwise
// from st to et; on an ellipse these are parameter angles: the point at a is
// (r cos a, r h sin a) turned by tt about the centre.
struct TEntJwcArc2 {
    float x = 0, y = 0; // centre
    float r = 0;        // semi-axis along the tilt direction
    float h = 0;        // flatness: the other semi-axis / r (1 for a circle)
    float st = 0, et = 0;
    float tt = 0;       // tilt of the r axis
    std::uint8_t typ = 0, col = 0, lay = 0;
    std::uint8_t flg1 = 0, flg2 = 0, flg3 = 0;
    bool operator==(const TEntJwcArc2&) const = default;
};

struct TEntJwcMoji2 {
    float x1 = 0, y1 = 0; // start point of the text
    float x2 = 0, y2 = 0; // its end point
    std::int32_t p = 0;   // address in the text area as read; writers compute their own
    std::uint8_t no = 0;  // text kind, index into EntMjtp
    std::uint8_t lay = 0;
    std::uint8_t flg1 = 0, flg2 = 0; // flg1 bit 0x20: vertical writing
    std::u16string s;
    bool operator==(const TEntJwcMoji2&) const = default;
};

// A virtual point (drawing only).
struct TEntJwcVten {
    float x = 0, y = 0;
    std::uint8_t lay = 0;
    bool operator==(const TEntJwcVten&) const = default;
};

// A text kind; the three sizes in 0.1 mm on paper.
struct TEntJwcMojiType {
    std::uint16_t penNo = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t dist = 0;
    bool operator==(const TEntJwcMojiType&) const = default;
};

struct TEntJwcLayerGroup {
    float scale = 0;           // the group's scale denominator
    std::uint8_t srchF = 0;    // bit 0: searchable
    std::uint8_t dispF = 0;    // bit 0: shown
    std::uint8_t w_lay = 0;    // the write layer, as a layer byte
    std::u16string name;
    bool operator==(const TEntJwcLayerGroup&) const = default;
};

struct TEntJwcLayer {
    std::uint8_t srchF = 0;
    std::uint8_t dispF = 0;
    std::u16string name;
    bool operator==(const TEntJwcLayer&) const = default;
};
