// The export sweep's tools: option rows that cover every pair of option
// values, the fixture documents of the four kinds, the model-space counts
// each document must give by the export's rules (worked out here from the
// opened document, never by running the export), and the checks of each
// written file by the strict ezdxf check (and a save by ezdxf of what it
// loaded) and by our own DXF reader.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/Files.h"
#include "common/ImageText.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "common/TextCleaners.h"
#include "common/tests/FileBytes.h"
#include "dxfread/DxfModel.h"
#include "dxfwrite/ImageSize.h"
#include "dxfwrite/tests/JwDocEntitiesTestSupport.h"
#include "dxfwrite/tests/SaveDXFReadBack.h"
#include "jwother/JwcData.h"
#include "jwother/JwkData.h"
#include "jwother/JwsData.h"
#include "jww/JwwData.h"

namespace sweep {

namespace fs = std::filesystem;
using Counts = std::map<std::string, int>;

inline const fs::path kShared = fs::path(BREVANTON_SOURCE_DIR) / ".." / "shared";

// ---- Option rows ----

// ver (R12, R2000, R2007), space mode, joining, dimension groups, point
// kind (DxfTenType), style scheme, layer naming.
struct TOptions {
    int ver = 1, mode = 0, join = 0, dim = 0, ten = 0, scheme = 0, names = 0;
    std::string Tag() const {
        return "v" + std::to_string(ver) + "m" + std::to_string(mode) + "j" + std::to_string(join) + "d" +
               std::to_string(dim) + "t" + std::to_string(ten) + "s" + std::to_string(scheme) + "n" +
               std::to_string(names);
    }
    void Apply() const {
        DxfSpaceMode = mode;
        DxfPolyJoin = join != 0;
        DxfDimGroup = dim != 0;
        DxfTenType = ten;
        DxfMojiStyle = scheme;
        DxfLayerNameType = names;
        // Temporary points are circles at the option's default radius 0 too.
        DxfTenRadius = scheme == 1 ? 0 : 0.5;
        DxfBaseGroup = 0;
    }
};

// Rows in which every pair of values of two options meets at least once:
// greedily, the row of the full product that covers most pairs not yet met.
inline std::vector<TOptions> PairwiseRows() {
    constexpr std::array<int, 7> levels{3, 3, 2, 2, 7, 3, 3};
    using Row = std::array<int, 7>;
    std::vector<Row> all;
    Row r{};
    for (;;) {
        all.push_back(r);
        std::size_t i = 0;
        while (i < r.size() && ++r[i] == levels[i]) r[i++] = 0;
        if (i == r.size()) break;
    }
    std::set<std::tuple<int, int, int, int>> todo;
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b)
            for (int x = 0; x < levels[static_cast<std::size_t>(a)]; ++x)
                for (int y = 0; y < levels[static_cast<std::size_t>(b)]; ++y) todo.insert({a, b, x, y});
    const auto gain = [&](const Row& row) {
        int g = 0;
        for (int a = 0; a < 7; ++a)
            for (int b = a + 1; b < 7; ++b)
                g += static_cast<int>(todo.count({a, b, row[static_cast<std::size_t>(a)], row[static_cast<std::size_t>(b)]}));
        return g;
    };
    std::vector<TOptions> rows;
    while (!todo.empty()) {
        const Row* best = &all.front();
        int bestGain = -1;
        for (const Row& row : all) {
            const int g = gain(row);
            if (g > bestGain) {
                bestGain = g;
                best = &row;
            }
        }
        const Row& b = *best;
        for (int a = 0; a < 7; ++a)
            for (int c = a + 1; c < 7; ++c) todo.erase({a, c, b[static_cast<std::size_t>(a)], b[static_cast<std::size_t>(c)]});
        rows.push_back({b[0], b[1], b[2], b[3], b[4], b[5], b[6]});
    }
    return rows;
}

// ---- Counts by the rules ----

inline bool Near1(double f) { return std::fabs(f - 1) <= 1e-12; }

inline void CountCurve(Counts& c, int ver, double flat, bool whole) {
    if (!Near1(flat))
        ++c[ver == 0 ? "POLYLINE" : "ELLIPSE"];
    else
        ++c[whole ? "CIRCLE" : "ARC"];
}

// A point that is no marker symbol, by the point kind.
inline void CountPlainPoint(Counts& c, int ten) {
    ++c[ten == 0 ? "POINT" : ten == 1 ? "CIRCLE" : "INSERT"];
}

inline bool Measurable(const std::u16string& s) {
    std::u16string name;
    double W = 0, R2 = 0, R3 = 0, R4 = 0, R5 = 0, ang = 0;
    int K1 = 0, K2 = 0, K3 = 0;
    GetBmMojiInfo(s, name, W, R2, R3, R4, R5, ang, K1, K2, K3);
    if (name.empty() || name.starts_with(u"%temp%") || !(W > 0)) return false;
    const auto f = SaveUnit::FindImageFile(name);
    int w = 0, h = 0;
    return f && SaveUnit::ReadImagePixelSize(*f, w, h);
}

inline void CountText(Counts& c, int ver, const std::u16string& s, bool samePoint) {
    if (SaveUnit::IsImageText(s)) {
        if (ver > 0 && Measurable(s)) ++c["IMAGE"];
        return;
    }
    if (!samePoint && !DelBlank(s).empty()) ++c["TEXT"];
}

// A drawing's or symbol's model space: the main list's entities, less
// those of the base group in space modes 1 and 2 (the fixtures keep them
// inside the sheet, and their frame lines on another group) and less the recognised dimension groups (each one
// DIMENSION) and the joined groups (each one polyline), which the caller
// names by their group numbers.
inline Counts ExpectedJw(const TJwDocCore& d, const TOptions& o, const std::set<uint32_t>& dimGroups,
                         const std::set<uint32_t>& joinGroups) {
    Counts c;
    const auto in = [&](const TEntJwwAttr& a) { return o.mode == 0 || a.nGLayer != DxfBaseGroup; };
    const auto taken = [&](const TEntJwwAttr& a) { return o.dim && dimGroups.count(a.lGroup) > 0; };
    const auto point = [&](const TEntJwwTen& t) {
        if (!in(t.att) || taken(t.att)) return;
        const int code = static_cast<int32_t>(t.nCode);
        const bool symbol = t.att.nPenStyle == 100 &&
                            ((code >= 1 && code <= 11) || code == -1 || code == -2 || (code <= -4 && code >= -7));
        if (t.bKariten == 1)
            ++c["CIRCLE"];
        else if (symbol)
            ++c["INSERT"];
        else
            CountPlainPoint(c, o.ten);
    };
    const auto line = [&](const TEntJwwLine& l) {
        if (in(l.att) && !taken(l.att) && !SamePoint(l.start_x, l.start_y, l.end_x, l.end_y)) ++c["LINE"];
    };
    std::set<uint32_t> joinedSeen;
    for (const TEntJwwNo& e : d.EntNo) {
        const std::size_t i = static_cast<std::size_t>(e.EntNo);
        switch (e.EntType) {
            case kJwwLine: {
                const TEntJwwLine& l = d.EntLine[i];
                if (o.join && !taken(l.att) && joinGroups.count(l.att.lGroup)) {
                    if (in(l.att)) joinedSeen.insert(l.att.lGroup);
                    break;
                }
                line(l);
                break;
            }
            case kJwwEnko: {
                const TEntJwwEnko& a = d.EntEnko[i];
                if (!in(a.att) || taken(a.att)) break;
                const double sweep = std::fmod(std::fabs(a.radEnkoKaku), 2 * std::numbers::pi);
                CountCurve(c, o.ver, a.dHenpeiRitsu, sweep <= 1e-9 || 2 * std::numbers::pi - sweep <= 1e-9);
                break;
            }
            case kJwwTen:
                point(d.EntTen[i]);
                break;
            case kJwwMoji: {
                const TEntJwwMoji& t = d.EntMoji[i];
                if (in(t.att) && !taken(t.att))
                    CountText(c, o.ver, t.str, SamePoint(t.start_x, t.start_y, t.end_x, t.end_y));
                break;
            }
            case kJwwSunpo: {
                const TEntJwwSunpo& s = d.EntSunpo[i];
                if (taken(s.att)) break;
                line(s.Sen);
                if (s.bSxfMode != 0) {
                    line(s.Ho1);
                    line(s.Ho2);
                    point(s.Te1);
                    point(s.Te2);
                }
                if (in(s.Moji.att))
                    CountText(c, o.ver, s.Moji.str,
                              SamePoint(s.Moji.start_x, s.Moji.start_y, s.Moji.end_x, s.Moji.end_y));
                break;
            }
            case kJwwSolid: {
                const TEntJwwSolid& s = d.EntSolid[i];
                if (!in(s.att) || taken(s.att)) break;
                const int st = s.att.nPenStyle;
                if (st < 101) {
                    const auto same = [](double x1, double y1, double x2, double y2) { return SamePoint(x1, y1, x2, y2); };
                    const bool p3 = same(s.DPoint2_x, s.DPoint2_y, s.start_x, s.start_y) ||
                                    same(s.DPoint2_x, s.DPoint2_y, s.end_x, s.end_y);
                    const bool p4 = same(s.DPoint3_x, s.DPoint3_y, s.start_x, s.start_y) ||
                                    same(s.DPoint3_x, s.DPoint3_y, s.end_x, s.end_y);
                    ++c[p3 && p4 ? "LINE" : "SOLID"];
                } else if (st == 101 || st == 105 || st == 106) {
                    c["SOLID"] += 72;
                } else if (st == 111) {
                    const double sweep = std::fmod(std::fabs(s.DPoint3_x), 2 * std::numbers::pi);
                    CountCurve(c, o.ver, s.end_y, std::fabs(s.DPoint3_y - 100) <= 1e-10 || sweep <= 1e-9);
                }
                break;
            }
            case kJwwBlock: {
                const TEntJwwBlock& b = d.EntBlock[i];
                if (!in(b.att)) break;
                for (const TEntJwwBlockDef& def : d.EntBlockDef)
                    if (def.ref_flag && def.nNumber == b.nNumber) {
                        ++c["INSERT"];
                        break;
                    }
                break;
            }
            default:
                break;
        }
    }
    if (o.dim) {
        // Each recognised group is one DIMENSION, of the base group or not.
        for (const uint32_t g : dimGroups) {
            bool inModel = false;
            for (const TEntJwwLine& l : d.EntLine) inModel = inModel || (l.att.lGroup == g && in(l.att));
            if (inModel) ++c["DIMENSION"];
        }
    }
    // Joined curves are POLYLINE entities in every version.
    c["POLYLINE"] += static_cast<int>(joinedSeen.size());
    return c;
}

// A JWC drawing's or JWK symbol's model space. Joined curves are chains
// that the caller's fixture keeps connected: one polyline each.
template <class Doc>
Counts ExpectedOld(const Doc& d, const TOptions& o, bool drawing) {
    Counts c;
    const auto in = [&](int lay) { return !drawing || o.mode != 1 || lay / 16 != DxfBaseGroup; };
    const auto held = [](const auto& v, int n) { return std::min<std::size_t>(v.size(), n > 0 ? n : 0); };
    int curve = 1;
    std::set<int> curves;
    for (std::size_t i = 0; i < held(d.EntLine, d.Enthd.lineCount); ++i) {
        const TEntJwcLine& l = d.EntLine[i];
        if (o.join && (l.flg2 & 0xC0) && !(l.flg2 & 0x20) && !(l.flg3 & 0x20)) {
            if (in(l.lay)) curves.insert(curve);
            if ((l.flg2 & 0xC0) == 0xC0) ++curve;
            continue;
        }
        if (in(l.lay) && !SamePoint(l.x1, l.y1, l.x2, l.y2)) ++c["LINE"];
    }
    c["POLYLINE"] += static_cast<int>(curves.size());
    for (std::size_t i = 0; i < held(d.EntArc, d.Enthd.arcCount); ++i) {
        const TEntJwcArc2& a = d.EntArc[i];
        if (!in(a.lay)) continue;
        const double s = NormalizeDegTol(a.st, 0.0001);
        const double sweep = NormalizeDegTol(a.et - s, 0.0001);
        CountCurve(c, o.ver, std::fabs(a.h - 1) <= 1e-6 ? 1.0 : a.h, sweep == 0);
    }
    for (std::size_t i = 0; i < held(d.EntMoji, d.Enthd.mojiCount); ++i) {
        const TEntJwcMoji2& t = d.EntMoji[i];
        if (in(t.lay)) CountText(c, o.ver, t.s, SamePoint(t.x1, t.y1, t.x2, t.y2));
    }
    for (std::size_t i = 0; i < held(d.EntTen, d.Enthd.tenCount); ++i)
        if (in(d.EntTen[i].lay)) CountPlainPoint(c, o.ten);
    if constexpr (std::is_same_v<Doc, TJwcData>) {
        for (int k = 1; k <= std::min(d.Enthd.vtenCount, 100) && static_cast<std::size_t>(k) < d.EntVten.size(); ++k)
            if (in(d.EntVten[static_cast<std::size_t>(k)].lay)) ++c["CIRCLE"];
    }
    return c;
}

// ---- Checking the files ----

struct TWritten {
    fs::path file;
    Counts expected;
    std::string what;
    // False where the rules cannot tell model space apart (a corpus drawing
    // in space mode 2, whose base group lies partly outside its sheets).
    bool counted = true;
};

inline std::string Text(const Counts& c) {
    std::string s;
    for (const auto& [k, n] : c)
        if (n != 0) s += k + "=" + std::to_string(n) + " ";
    return s;
}

inline Counts NonZero(Counts c) {
    std::erase_if(c, [](const auto& e) { return e.second == 0; });
    return c;
}

// Our reader's model space by kind; both polyline kinds read as one.
inline Counts ReaderCounts(const fs::path& f) {
    LoadUnit::TDXFmodel d;
    Counts c;
    if (!d.LoadDXF(f, f.parent_path() / "readback.jww")) return {{"LoadDXF failed", 1}};
    for (const SaveTest::DxfItem& it : SaveTest::ReadItems(d, d.EntityInfo, -1)) ++c[it.type];
    return c;
}

// Every file passes the strict check, its model space holds what the rules
// give, and our reader finds the same there.
inline void CheckFiles(const std::vector<TWritten>& files, const fs::path& tmp) {
    if (files.empty()) return;
    const fs::path script = fs::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "export_sweep_check.py";
    const fs::path out = tmp / "sweep_check.txt";
    std::string cmd = "/usr/bin/python3 '" + script.string() + "' '" + (kShared / "tools").string() + "'";
    for (const TWritten& w : files) cmd += " '" + w.file.string() + "'";
    cmd += " > '" + out.string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << filebytes::ReadBytes(out);
    std::map<std::string, Counts> ezdxf;
    std::map<std::string, std::string> valid, saved, fixes, reports;
    std::istringstream in(filebytes::ReadBytes(out));
    std::string line, file;
    while (std::getline(in, line)) {
        std::istringstream w(line);
        std::string key, kind;
        int n = 0;
        w >> key;
        if (key == "file") {
            file = line.substr(5);
            ezdxf[file];
        } else if (key == "valid") {
            w >> valid[file];
        } else if (key == "saved") {
            w >> saved[file];
        } else if (key == "fixes") {
            w >> fixes[file];
        } else if (key == "report") {
            reports[file] += " " + line;
        } else if (key == "model" && (w >> kind >> n)) {
            ezdxf[file][kind] = n;
        }
    }
    for (const TWritten& w : files) {
        SCOPED_TRACE(w.what + " " + w.file.filename().string());
        const std::string f = w.file.string();
        EXPECT_EQ(valid[f], "1") << "validate_dxf.py refuses it" << reports[f];
        EXPECT_EQ(saved[f], "1") << "ezdxf cannot write it out again" << reports[f];
        EXPECT_EQ(fixes[f], "0") << "ezdxf's auditor mends it" << reports[f];
        if (w.counted) {
            EXPECT_EQ(Text(ezdxf[f]), Text(w.expected)) << "model space as ezdxf finds it, and by the rules";
        }
        Counts fromEzdxf;
        for (const auto& [k, n] : ezdxf[f]) fromEzdxf[k == "LWPOLYLINE" ? "POLYLINE" : k] += n;
        EXPECT_EQ(Text(ReaderCounts(w.file)), Text(fromEzdxf)) << "our reader's model space";
    }
}

}  // namespace sweep
