/*
 * Builds small DXF drawings in memory as code and value pairs, and reduces a walked JWW file to
 * counts, records of one type or a finiteness check. The builder's writing calls end in P, which
 * appends to one UTF-16 string and returns the builder, so the order of the calls is the order in
 * the file. A test takes the finished text as bytes, writes and converts it itself, then hands the
 * walk of the result to the free functions.
 */
#pragma once

#include <charconv>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/Encoding.h"
#include "jww/tests/JwwArchiveWalker.h"
#include "sub/tests/SubTestSupport.h"

// Small DXF drawings written pair by pair, and what the tests read back from
// the JWW files made of them.
namespace convtest {

namespace fs = std::filesystem;

// A file that begins as a PNG picture does: the conversion copies only
// pictures beside its drawings.
inline const std::string kPngBytes = std::string("\x89PNG\r\n\x1a\n", 8) + "png bytes";

// Nesting is not checked: the caller pairs Section with End and Table with EndTable, and puts Eof
// last.
class Dxf {
public:
    Dxf& P(int code, const std::u16string& value)
    {
        // Code and value each take a line, so I(70, 0) appends "70\r\n0\r\n". The value goes in
        // unchanged; a line break inside it would put all later pairs out of step.
        text_ += Ascii(std::to_string(code)) + u"\r\n" + value + u"\r\n";
        return *this;
    }
    Dxf& R(int code, double v)
    {
        char buf[64];
        // Without a precision, to_chars gives the shortest text that reads back as the same
        // double, whatever the locale: 0.625 stays "0.625". It writes no terminating zero, hence
        // the end taken from r.ptr.
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return P(code, Ascii(std::string(buf, r.ptr)));
    }
    Dxf& I(int code, long v) { return P(code, Ascii(std::to_string(v))); }
    // A DXF point spreads over codes ten apart, with z always 0: Xy(13, 5, 6) writes 13, 23 and 33
    // as 5, 6 and 0.
    Dxf& Xy(int code, double x, double y) { return R(code, x).R(code + 10, y).R(code + 20, 0); }

    Dxf& Section(const std::u16string& name) { return P(0, u"SECTION").P(2, name); }
    Dxf& End() { return P(0, u"ENDSEC"); }
    Dxf& Eof() { return P(0, u"EOF"); }
    // Closes its own section, so a test wanting further header variables opens another HEADER
    // section after it.
    Dxf& Header(const std::u16string& acver) { return Section(u"HEADER").P(9, u"$ACADVER").P(1, acver).End(); }
    Dxf& Table(const std::u16string& name) { return P(0, u"TABLE").P(2, name); }
    Dxf& EndTable() { return P(0, u"ENDTAB"); }
    Dxf& Layer(const std::u16string& name, int col, const std::u16string& ltype = u"CONTINUOUS")
    {
        return P(0, u"LAYER").P(2, name).I(70, 0).I(62, col).P(6, ltype);
    }
    // A line type of dashes (positive), gaps (negative) and dots (0).
    Dxf& Ltype(const std::u16string& name, const std::u16string& desc, std::initializer_list<double> pattern)
    {
        P(0, u"LTYPE").P(2, name).I(70, 0).P(3, desc).I(72, 65).I(73, static_cast<long>(pattern.size()));
        double total = 0;
        // Gaps are negative, so the length sums absolute values: {5, -2, 0, -2} gives a count of 4
        // and a total of 9.
        for (double d : pattern) total += std::fabs(d);
        R(40, total);
        for (double d : pattern) R(49, d);
        return *this;
    }
    Dxf& Style(const std::u16string& name, const std::u16string& font, int flags = 0)
    {
        return P(0, u"STYLE").P(2, name).I(70, flags).R(40, 0).R(41, 1).P(3, font);
    }
    // The common attributes: layer (none when empty), colour (256: by layer)
    // and line type (none when empty).
    Dxf& Entity(const std::u16string& kind, const std::u16string& layer, int col = 256,
                const std::u16string& ltype = u"")
    {
        // Group 0 starts a new entity, so pairs chained after this call belong to it until the
        // next group 0.
        P(0, kind);
        if (!layer.empty()) P(8, layer);
        // An entity without group 62 takes its layer's colour, so 256 needs no pair.
        if (col != 256) I(62, col);
        if (!ltype.empty()) P(6, ltype);
        return *this;
    }
    Dxf& Line(const std::u16string& layer, double x1, double y1, double x2, double y2, int col = 256,
              const std::u16string& ltype = u"")
    {
        return Entity(u"LINE", layer, col, ltype).Xy(10, x1, y1).Xy(11, x2, y2);
    }
    Dxf& Circle(const std::u16string& layer, double x, double y, double r, int col = 256)
    {
        return Entity(u"CIRCLE", layer, col).Xy(10, x, y).R(40, r);
    }
    Dxf& Arc(const std::u16string& layer, double x, double y, double r, double a1, double a2, int col = 256)
    {
        // Angles are in degrees, as DXF stores them, and run counter-clockwise from a1 to a2.
        return Entity(u"ARC", layer, col).Xy(10, x, y).R(40, r).R(50, a1).R(51, a2);
    }
    Dxf& Text(const std::u16string& layer, double x, double y, double h, const std::u16string& s, double xs = 1,
              const std::u16string& style = u"STANDARD")
    {
        return Entity(u"TEXT", layer).Xy(10, x, y).R(40, h).P(1, s).R(41, xs).P(7, style);
    }

    const std::u16string& Text() const { return text_; }
    // The bytes must suit the version given to Header: DXF is UTF-8 from AC1021 on and in a code
    // page before.
    std::string Cp932() const { return StrToSjisBytes(text_); }
    std::string Utf8() const { return StrToUtf8Bytes(text_); }

private:
    static std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }
    std::u16string text_;
};

// Counts of the written objects of the drawing's entity list, by kind 1-7.
inline std::vector<int> KindCounts(const jwwtest::JwwWalk& w)
{
    // Eight slots let a kind index directly, leaving slot 0 spare; a kind above 7 would fall
    // outside.
    std::vector<int> n(8, 0);
    for (const auto& o : w.entities) ++n[static_cast<std::size_t>(o.kind)];
    return n;
}

// Copies the matching records in drawing order, so tests can compare sequences. Contents of block
// definitions are not included.
template <class T>
std::vector<T> Records(const jwwtest::JwwWalk& w)
{
    std::vector<T> r;
    for (const auto& o : w.entities) {
        if (std::holds_alternative<T>(o.record)) r.push_back(o.as<T>());
    }
    return r;
}

// Whether every number of every written entity is finite.
inline bool AllFinite(const jwwtest::JwwWalk& w)
{
    auto ok = [](std::initializer_list<double> v) {
        for (double x : v) {
            if (!std::isfinite(x)) return false;
        }
        return true;
    };
    for (const auto& o : w.entities) {
        // Stays true for a record type that no branch below names.
        bool fine = true;
        std::visit(
            [&](const auto& e) {
                using T = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<T, TEntJwwLine>) {
                    fine = ok({e.start_x, e.start_y, e.end_x, e.end_y});
                } else if constexpr (std::is_same_v<T, TEntJwwEnko>) {
                    fine = ok({e.start_x, e.start_y, e.dHankei, e.radKaishiKaku, e.radEnkoKaku, e.radKatamukiKaku,
                               e.dHenpeiRitsu});
                } else if constexpr (std::is_same_v<T, TEntJwwTen>) {
                    fine = ok({e.start_x, e.start_y, e.radKaitenKaku, e.dBairitsu});
                } else if constexpr (std::is_same_v<T, TEntJwwMoji>) {
                    fine = ok({e.start_x, e.start_y, e.end_x, e.end_y, e.dSizeX, e.dSizeY, e.dKankaku, e.degKakudo});
                } else if constexpr (std::is_same_v<T, TEntJwwSolid>) {
                    fine = ok({e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y, e.DPoint3_x,
                               e.DPoint3_y});
                } else if constexpr (std::is_same_v<T, TEntJwwBlock>) {
                    fine = ok({e.DPKijunTen_x, e.DPKijunTen_y, e.dBairitsuX, e.dBairitsuY, e.radKaitenKaku});
                }
            },
            o.record);
        if (!fine) return false;
    }
    // Layer group scales belong to the document, so even a drawing without entities can fail here.
    for (const auto& g : w.doc.EntLgrp) {
        if (!std::isfinite(g.adScale)) return false;
    }
    return true;
}

}  // namespace convtest
