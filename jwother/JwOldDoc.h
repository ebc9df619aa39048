#pragma once

// What the JWC drawing and the JWK symbol share over their entity lists: the
// lists and text kinds, the additions and the bracket of a building pass, the
// extents, the counts by layer, colour or type, and moving and scaling.
//
// Doc is the document (TJwcData or TJwkData) and supplies, besides its header
// Enthd with lineCount, arcCount, mojiCount and tenCount:
//   double OldExtentDivisor() const  - what a point is divided by for the extents
//   bool   OldSeedAtOrigin() const   - extents start from (0, 0), not the first entity
//   double OldMoveFactor() const     - what a displacement is multiplied by
//   std::span<TEntJwcVten> OldVtens() - the virtual points in use (empty: none)
//   void   OldAfterPost()            - the document's own end of a building pass
//   bool   OldRead(TJwcByteSource&, TOldReadKind, int ZMaxN, const path* FName)
//                                    - reads the file's header, or its whole or
//                                      previewed body (FName: the display
//                                      globals' file, when they are to be set)
//   void   DataInit()
//
// Every held count is the size of its list; a list may hold spare capacity
// while a building pass is open. The header counts stay apart: the walks
// below go over the smaller of the header count and the held count, so a
// header that claims more than a preview read (or a pass not yet closed)
// never reaches past the records held.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <new>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "jwother/JwcByteSource.h"
#include "jwother/JwcBytes.h"
#include "jwother/JwcDefaults.h"
#include "jwother/JwcFileParts.h"
#include "jwother/JwcTypes.h"

// The lists grow by this many records at a time while a pass is open.
inline constexpr std::size_t kJwcListStep = 200;
// The extents (x1, y1, x2, y2) of a document with nothing to measure.
inline constexpr double kEmptyOldExtents[4] = {0, 0, 400, 400};

// What a read takes of a file.
enum class TOldReadKind { Header, Whole, Preview };

template <class Doc>
class TJwOldDoc {
public:
    std::vector<TEntJwcMojiType> EntMjtp; // 12 text kinds; 1-10 serve the texts
    std::vector<TEntJwcLine> EntLine;
    std::vector<TEntJwcArc2> EntArc;
    std::vector<TEntJwcTen> EntTen;
    std::vector<TEntJwcMoji2> EntMoji;

    double myMinWx = 0; // extents of the last GetMinMaxZahyo
    double myMinWy = 0;
    double myMaxWx = 0;
    double myMaxWy = 0;

    int lineN() const { return static_cast<int>(EntLine.size()); }
    int arcN() const { return static_cast<int>(EntArc.size()); }
    int tenN() const { return static_cast<int>(EntTen.size()); }
    int mojiN() const { return static_cast<int>(EntMoji.size()); }

    // ---- Reading ----

    // DataInit, then the header blocks only.
    bool FileHeaderIn(const std::filesystem::path& FName) { return ReadFile(FName, TOldReadKind::Header, 0, false); }
    // DataInit, then the whole file; sets the display globals of the file read.
    bool FileIn(const std::filesystem::path& FName) { return ReadFile(FName, TOldReadKind::Whole, 0, true); }
    // DataInit, then at most ZMaxN + 1 entity records in all; the lists are
    // cut to what was read, the header counts keep the file's values.
    bool FilePrevIn(const std::filesystem::path& FName, int ZMaxN)
    {
        return ReadFile(FName, TOldReadKind::Preview, ZMaxN, false);
    }

    // The three readers over a file held in memory (the display globals are
    // left alone), for callers that hold the bytes already.
    bool FileHeaderInBuffer(std::string_view bytes) { return ReadBuffer(bytes, TOldReadKind::Header, 0); }
    bool FileInBuffer(std::string_view bytes) { return ReadBuffer(bytes, TOldReadKind::Whole, 0); }
    bool FilePrevInBuffer(std::string_view bytes, int ZMaxN) { return ReadBuffer(bytes, TOldReadKind::Preview, ZMaxN); }

    // ---- Building: AddEntPre, additions, AddEntPost ----

    bool AddEntPre()
    {
        try {
            EntLine.reserve(EntLine.size() + kJwcListStep);
            EntArc.reserve(EntArc.size() + kJwcListStep);
            EntTen.reserve(EntTen.size() + kJwcListStep);
            EntMoji.reserve(EntMoji.size() + kJwcListStep);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
    }

    bool AddEntPost()
    {
        const bool ok = ShrinkLists();
        auto& hd = self().Enthd;
        hd.lineCount = lineN();
        hd.arcCount = arcN();
        hd.tenCount = tenN();
        hd.mojiCount = mojiN();
        self().OldAfterPost();
        return ok;
    }

    // fl bits: 1 -> flg2 0x20; 2 -> flg3 0x20; 4 -> flg2 0x40; 8 -> flg2 0x80;
    // 0x10 -> flg3 0x90; 0x20 -> flg3 0x40.
    bool AddEntLine(int lg, int ly, int co, int tp, int fl, double px1, double py1, double px2, double py2)
    {
        TEntJwcLine e;
        e.lay = LayerByte(lg, ly);
        e.col = static_cast<std::uint8_t>(co & 0xFF);
        e.typ = static_cast<std::uint8_t>(tp & 0xFF);
        JwcColorLtypeCheck(e.col, e.typ);
        e.x1 = ToSingle(px1);
        e.y1 = ToSingle(py1);
        e.x2 = ToSingle(px2);
        e.y2 = ToSingle(py2);
        if (fl & 0x01) e.flg2 |= 0x20;
        if (fl & 0x02) e.flg3 |= 0x20;
        if (fl & 0x04) e.flg2 |= 0x40;
        if (fl & 0x08) e.flg2 |= 0x80;
        if (fl & 0x10) e.flg3 |= 0x90;
        if (fl & 0x20) e.flg3 |= 0x40;
        return Append(EntLine, std::move(e));
    }

    // fl bits: 1 -> flg2 0x20; 2 -> flg2 0x40; 0x10 -> flg2 0x80.
    bool AddEntArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr, double ph, double psa,
                   double pea, double pka)
    {
        TEntJwcArc2 e;
        e.lay = LayerByte(lg, ly);
        e.col = static_cast<std::uint8_t>(co & 0xFF);
        e.typ = static_cast<std::uint8_t>(tp & 0xFF);
        JwcColorLtypeCheck(e.col, e.typ);
        e.x = ToSingle(px);
        e.y = ToSingle(py);
        e.r = ToSingle(pr);
        e.h = ToSingle(ph);
        e.st = ToSingle(psa);
        e.et = ToSingle(pea);
        e.tt = ToSingle(pka);
        if (fl & 0x01) e.flg2 |= 0x20;
        if (fl & 0x02) e.flg2 |= 0x40;
        if (fl & 0x10) e.flg2 |= 0x80;
        return Append(EntArc, std::move(e));
    }

    // mn outside 1-10 becomes kind 10. fl bits: 2 -> flg1 0x10 and flg2 0x40;
    // 4 -> flg1 0x20 (vertical); 8 -> flg1 0x40; 0x10 -> flg1 0x80;
    // 0x20 -> flg2 0x01; 0x40 -> flg2 0x02; 0x80 -> flg2 0x04;
    // 0x100 -> flg2 0x10; 0x200 -> flg2 0x80.
    bool AddEntMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2, double py2,
                    const std::u16string& ps)
    {
        TEntJwcMoji2 e;
        e.lay = LayerByte(lg, ly);
        e.no = static_cast<std::uint8_t>(mn >= 1 && mn <= 10 ? mn : 10);
        e.x1 = ToSingle(px1);
        e.y1 = ToSingle(py1);
        e.x2 = ToSingle(px2);
        e.y2 = ToSingle(py2);
        e.p = 0;
        if (fl & 0x002) {
            e.flg1 |= 0x10;
            e.flg2 |= 0x40;
        }
        if (fl & 0x004) e.flg1 |= 0x20;
        if (fl & 0x008) e.flg1 |= 0x40;
        if (fl & 0x010) e.flg1 |= 0x80;
        if (fl & 0x020) e.flg2 |= 0x01;
        if (fl & 0x040) e.flg2 |= 0x02;
        if (fl & 0x080) e.flg2 |= 0x04;
        if (fl & 0x100) e.flg2 |= 0x10;
        if (fl & 0x200) e.flg2 |= 0x80;
        try {
            e.s = ps;
        } catch (const std::bad_alloc&) {
            return false;
        }
        return Append(EntMoji, std::move(e));
    }

    // fl bits: 1 -> flg1 0x20; 2 -> flg1 0x40; 0x10 -> flg1 0x80.
    bool AddEntTen(int lg, int ly, int co, int fl, double px, double py)
    {
        TEntJwcTen e;
        e.lay = LayerByte(lg, ly);
        e.col = static_cast<std::uint8_t>(co & 0xFF);
        JwcColorCheck(e.col);
        e.x = ToSingle(px);
        e.y = ToSingle(py);
        if (fl & 0x01) e.flg1 |= 0x20;
        if (fl & 0x02) e.flg1 |= 0x40;
        if (fl & 0x10) e.flg1 |= 0x80;
        return Append(EntTen, std::move(e));
    }

    // ---- Extents ----

    // Into ZahyoMinX ... ZahyoMaxY and myMinWx ... myMaxWy. The extents start
    // from the seed - the origin, or the first line's start, first arc's
    // centre, first text's start, first point or virtual point 1 - or, where
    // that gives none (a first text whose ends coincide), from the first point
    // measured; with nothing to measure they are kEmptyOldExtents. What the
    // globals held before never counts.
    void GetMinMaxZahyo()
    {
        const double d = self().OldExtentDivisor();
        double x1 = std::numeric_limits<double>::infinity();
        double y1 = x1;
        double x2 = -x1;
        double y2 = -x1;
        auto set = [&](double x, double y) { MinMaxSet(x1, y1, x2, y2, x, y, d); };
        auto add = [&](double x, double y) {
            if (std::isfinite(x1))
                MinMaxAdd(x1, y1, x2, y2, x, y, d);
            else
                MinMaxSet(x1, y1, x2, y2, x, y, d);
        };
        const auto lines = Walk(EntLine, self().Enthd.lineCount);
        const auto arcs = Walk(EntArc, self().Enthd.arcCount);
        const auto mojis = Walk(EntMoji, self().Enthd.mojiCount);
        const auto tens = Walk(EntTen, self().Enthd.tenCount);
        const std::span<TEntJwcVten> vtens = self().OldVtens();

        if (self().OldSeedAtOrigin()) {
            set(0, 0);
        } else if (!lines.empty()) {
            set(lines[0].x1, lines[0].y1);
        } else if (!arcs.empty()) {
            set(arcs[0].x, arcs[0].y);
        } else if (!mojis.empty()) {
            if (!SamePoint(mojis[0].x1, mojis[0].y1, mojis[0].x2, mojis[0].y2)) set(mojis[0].x1, mojis[0].y1);
        } else if (!tens.empty()) {
            set(tens[0].x, tens[0].y);
        } else if (!vtens.empty()) {
            set(vtens[0].x, vtens[0].y);
        }

        for (const auto& e : lines) {
            add(e.x1, e.y1);
            add(e.x2, e.y2);
        }
        for (const auto& e : arcs) ArcExtentPoints(e, add);
        for (const auto& e : mojis) {
            if (SamePoint(e.x1, e.y1, e.x2, e.y2)) continue;
            add(e.x1, e.y1);
            add(e.x2, e.y2);
        }
        for (const auto& e : tens) add(e.x, e.y);
        for (const auto& e : vtens) add(e.x, e.y);

        if (!std::isfinite(x1)) {
            x1 = kEmptyOldExtents[0];
            y1 = kEmptyOldExtents[1];
            x2 = kEmptyOldExtents[2];
            y2 = kEmptyOldExtents[3];
        }
        if (SamePoint(x1, y1, x2, y2)) {
            x1 -= 10;
            y1 -= 10;
            x2 += 10;
            y2 += 10;
        }
        ZahyoMinX = myMinWx = x1;
        ZahyoMinY = myMinWy = y1;
        ZahyoMaxX = myMaxWx = x2;
        ZahyoMaxY = myMaxWy = y2;
    }

    // ---- Counts (n1 lines, n2 arcs, n3 points, n4 virtual points, n5 texts) ----

    // A record counts when lay1 is -1 or its group, and lay2 is -1 or its layer.
    void GetElementNum(int lay1, int lay2, int& n1, int& n2, int& n3, int& n4, int& n5)
    {
        auto on = [&](std::uint8_t lay) {
            return (lay1 == -1 || lay1 == lay / 16) && (lay2 == -1 || lay2 == lay % 16);
        };
        n1 = CountIf(Walk(EntLine, self().Enthd.lineCount), [&](const auto& e) { return on(e.lay); });
        n2 = CountIf(Walk(EntArc, self().Enthd.arcCount), [&](const auto& e) { return on(e.lay); });
        n3 = CountIf(Walk(EntTen, self().Enthd.tenCount), [&](const auto& e) { return on(e.lay); });
        n4 = CountIf(self().OldVtens(), [&](const auto& e) { return on(e.lay); });
        n5 = CountIf(Walk(EntMoji, self().Enthd.mojiCount), [&](const auto& e) { return on(e.lay); });
    }

    void GetElementCNum(int co1, int& n1, int& n2, int& n3, int& n4, int& n5)
    {
        n1 = CountIf(Walk(EntLine, self().Enthd.lineCount), [&](const auto& e) { return e.col == co1; });
        n2 = CountIf(Walk(EntArc, self().Enthd.arcCount), [&](const auto& e) { return e.col == co1; });
        n3 = CountIf(Walk(EntTen, self().Enthd.tenCount), [&](const auto& e) { return e.col == co1; });
        n4 = 0;
        n5 = 0;
    }

    // Line type for lines and arcs, text kind for texts.
    void GetElementTNum(int ty1, int& n1, int& n2, int& n3, int& n4, int& n5)
    {
        n1 = CountIf(Walk(EntLine, self().Enthd.lineCount), [&](const auto& e) { return e.typ == ty1; });
        n2 = CountIf(Walk(EntArc, self().Enthd.arcCount), [&](const auto& e) { return e.typ == ty1; });
        n3 = 0;
        n4 = 0;
        n5 = CountIf(Walk(EntMoji, self().Enthd.mojiCount), [&](const auto& e) { return e.no == ty1; });
    }

    // ---- Moving and scaling ----

    void MoveEntALL(double dx, double dy)
    {
        const double f = self().OldMoveFactor();
        dx *= f;
        dy *= f;
        auto mv = [&](float& x, float& y) {
            x = ToSingle(x + dx);
            y = ToSingle(y + dy);
        };
        EachPoint(mv, [](float&) {});
    }

    // Points move towards or away from (cx, cy); radii scale; flatness,
    // angles and text kinds stay.
    void ScaleEntALL(double cx, double cy, double sc)
    {
        auto sp = [&](float& x, float& y) {
            x = ToSingle(cx + (x - cx) * sc);
            y = ToSingle(cy + (y - cy) * sc);
        };
        EachPoint(sp, [&](float& r) { r = ToSingle(r * sc); });
    }

protected:
    // No list keeps room beyond its records; false when an allocation failed.
    bool ShrinkLists()
    {
        try {
            EntLine.shrink_to_fit();
            EntArc.shrink_to_fit();
            EntTen.shrink_to_fit();
            EntMoji.shrink_to_fit();
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    static std::uint8_t LayerByte(int lg, int ly)
    {
        if (lg < 0 || lg > 15) lg = 0;
        if (ly < 0 || ly > 15) ly = 0;
        return static_cast<std::uint8_t>(lg * 16 + ly);
    }

    // The first min(count, held) records of a list.
    template <class T>
    static std::span<T> Walk(std::vector<T>& v, int count)
    {
        const std::size_t n = count <= 0 ? 0 : std::min(v.size(), static_cast<std::size_t>(count));
        return std::span<T>(v.data(), n);
    }

    // The curve's points that bound it: a closed curve its four axis points,
    // an open one its ends and the axis points inside its sweep.
    template <class Add>
    static void ArcExtentPoints(const TEntJwcArc2& a, Add&& add)
    {
        const double tilt = a.tt * kDegToRad;
        auto at = [&](double ang) {
            const double px = a.r * std::cos(ang);
            const double py = static_cast<double>(a.r) * a.h * std::sin(ang);
            add(RotateX(px, py, 0, 0, tilt) + a.x, RotateY(px, py, 0, 0, tilt) + a.y);
        };
        constexpr double pi = std::numbers::pi;
        const double e = Wrap360(a.st);
        const double g = Wrap360(a.et - e);
        if (std::fabs(g) < 1e-14 || std::fabs(g - 360) < 1e-14) {
            at(0);
            at(pi / 2);
            at(pi);
            at(3 * pi / 2);
            return;
        }
        at(a.st * kDegToRad);
        at(a.et * kDegToRad);
        if (g >= 360 - e) at(0);
        for (int k = 1; k <= 3; ++k) {
            double d = 90.0 * k - e;
            if (d < 0) d += 360;
            if (g >= d) at(k * pi / 2);
        }
    }

    // By whole turns into [0, 360); a number too large for turns to matter
    // comes out as what fmod leaves of it, never looping.
    static double Wrap360(double v)
    {
        double r = std::fmod(v, 360.0);
        if (r < 0) r += 360.0;
        if (r >= 360.0) r -= 360.0;
        return r;
    }

private:
    Doc& self() { return static_cast<Doc&>(*this); }

    bool ReadFile(const std::filesystem::path& FName, TOldReadKind kind, int ZMaxN, bool display)
    {
        self().DataInit();
        TJwcByteSource src(FName);
        return ReadDone(kind, OldGuardedRead([&] { return self().OldRead(src, kind, ZMaxN, display ? &FName : nullptr); }));
    }

    bool ReadBuffer(std::string_view bytes, TOldReadKind kind, int ZMaxN)
    {
        self().DataInit();
        TJwcByteSource src(bytes);
        return ReadDone(kind, OldGuardedRead([&] { return self().OldRead(src, kind, ZMaxN, nullptr); }));
    }

    // After a preview, succeeded or not, the lists keep no room beyond what was read.
    bool ReadDone(TOldReadKind kind, bool ok)
    {
        if (kind == TOldReadKind::Preview) ShrinkLists();
        return ok;
    }

    template <class T>
    static bool Append(std::vector<T>& v, T&& e)
    {
        try {
            const std::size_t n = v.size() + 1;
            if (n % kJwcListStep == 1) v.reserve(n + kJwcListStep - 1);
            v.push_back(std::move(e));
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
    }

    template <class Span, class Pred>
    static int CountIf(Span s, Pred p)
    {
        return static_cast<int>(std::count_if(s.begin(), s.end(), p));
    }

    // Every point of the walked records (and the virtual points), then every radius.
    template <class Pt, class Rad>
    void EachPoint(Pt&& pt, Rad&& rad)
    {
        for (auto& e : Walk(EntLine, self().Enthd.lineCount)) {
            pt(e.x1, e.y1);
            pt(e.x2, e.y2);
        }
        for (auto& e : Walk(EntArc, self().Enthd.arcCount)) {
            pt(e.x, e.y);
            rad(e.r);
        }
        for (auto& e : Walk(EntMoji, self().Enthd.mojiCount)) {
            pt(e.x1, e.y1);
            pt(e.x2, e.y2);
        }
        for (auto& e : Walk(EntTen, self().Enthd.tenCount)) pt(e.x, e.y);
        for (auto& e : self().OldVtens()) pt(e.x, e.y);
    }
};
