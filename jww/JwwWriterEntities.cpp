#include "jww/JwwWriterEntities.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/Strings.h"
#include "jww/JwwWriterAttr.h"
#include "jww/JwwWriterHeader.h"
#include "jww/JwwWriterText.h"

namespace {

// One owner of a draw order and its entity lists: the document's main list
// or a block definition.
struct ListRef {
    const std::vector<TEntJwwNo>& no;
    const std::vector<TEntJwwLine>& line;
    const std::vector<TEntJwwEnko>& enko;
    const std::vector<TEntJwwTen>& ten;
    const std::vector<TEntJwwMoji>& moji;
    const std::vector<TEntJwwSunpo>& sunpo;
    const std::vector<TEntJwwSolid>& solid;
    const std::vector<TEntJwwBlock>& block;
};

ListRef MainList(const TJwDocCore& d) {
    return {d.EntNo, d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntSolid, d.EntBlock};
}

ListRef DefList(const TEntJwwBlockDef& b) {
    return {b.mNo, b.mLine, b.mEnko, b.mTen, b.mMoji, b.mSunpo, b.mSolid, b.mBlock};
}

template <class T>
bool InList(const std::vector<T>& v, int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size();
}

class EntityWriter {
public:
    EntityWriter(TJwwArchiveWriter& ar, const TJwwWriteSettings& s, const TJwwBlockNumbers& numbers)
        : ar_(ar), s_(s), numbers_(numbers) {}

    // COUNT of the list's objects, then the objects.  A block definition is
    // itself an object, numbered between its COUNT and its objects.
    void ListOut(const ListRef& l, bool ofDefinition = false) {
        uint64_t count = 0;
        for (const TEntJwwNo& e : l.no) count += ObjectsOf(l, e);
        if (count > std::numeric_limits<uint32_t>::max()) {
            ar_.Fail();
            return;
        }
        ar_.CountOut(static_cast<uint32_t>(count));
        if (ofDefinition) ar_.ObjectOut();
        // A failed archive takes nothing more: a stop or a full disk must
        // not wait for millions of records to be formed for nothing.
        for (const TEntJwwNo& e : l.no) {
            if (ar_.Failed()) return;
            EntryOut(l, e);
        }
    }

    void BlockDefsOut(const TJwDocCore& d) {
        ar_.CountOut(numbers_.Count());
        uint32_t number = 0;
        for (const TEntJwwBlockDef& b : d.EntBlockDef) {
            if (ar_.Failed()) return;
            if (!b.ref_flag) continue;
            ar_.ClassTagOut(kJwwClassList);
            AttrOut(ar_, s_.ver, kJwwClassList, b.att);
            ar_.DWordOut(number++);
            ar_.DWordOut(b.bRefferd);
            ar_.DWordOut(b.dtime);
            // A time with its top bit set announces 8 more bytes to a reader.
            if (b.dtime & 0x80000000u) {
                ar_.DWordOut(0);
                ar_.DWordOut(0);
            }
            ar_.StrOut(DelCrLfMark(b.strName));
            ListOut(DefList(b), true);
        }
    }

private:
    // Number of objects an entry becomes: 0 when it is not written, 7 for an
    // SXF dimension split into plain objects for an older version.
    uint64_t ObjectsOf(const ListRef& l, const TEntJwwNo& e) const {
        switch (e.EntType) {
            case kJwwLine: return InList(l.line, e.EntNo) ? 1 : 0;
            case kJwwEnko: return InList(l.enko, e.EntNo) ? 1 : 0;
            case kJwwTen: return InList(l.ten, e.EntNo) ? 1 : 0;
            case kJwwMoji: return InList(l.moji, e.EntNo) ? 1 : 0;
            case kJwwSunpo:
                if (!InList(l.sunpo, e.EntNo)) return 0;
                return SplitsSxf(l.sunpo[static_cast<std::size_t>(e.EntNo)]) ? 7 : 1;
            case kJwwSolid: return InList(l.solid, e.EntNo) ? 1 : 0;
            case kJwwBlock:
                return InList(l.block, e.EntNo) && numbers_.Written(l.block[static_cast<std::size_t>(e.EntNo)].nNumber)
                           ? 1
                           : 0;
            default: return 0;
        }
    }

    bool SplitsSxf(const TEntJwwSunpo& p) const { return s_.ver < 420 && s_.docVer >= 420 && p.bSxfMode != 0; }

    void EntryOut(const ListRef& l, const TEntJwwNo& e) {
        if (ObjectsOf(l, e) == 0) return;
        const auto i = static_cast<std::size_t>(e.EntNo);
        switch (e.EntType) {
            case kJwwLine:
                Tagged(kJwwLine);
                LineBody(l.line[i]);
                break;
            case kJwwEnko:
                Tagged(kJwwEnko);
                EnkoBody(l.enko[i]);
                break;
            case kJwwTen:
                Tagged(kJwwTen);
                TenBody(l.ten[i], l.ten[i].bKariten);
                break;
            case kJwwMoji:
                Tagged(kJwwMoji);
                MojiBody(l.moji[i], false);
                break;
            case kJwwSunpo:
                SunpoOut(l.sunpo[i]);
                break;
            case kJwwSolid:
                Tagged(kJwwSolid);
                SolidBody(l.solid[i]);
                break;
            case kJwwBlock:
                Tagged(kJwwBlock);
                BlockBody(l.block[i]);
                break;
            default:
                break;
        }
    }

    void Tagged(int kind) {
        ar_.ClassTagOut(kind);
        ar_.ObjectOut();
    }

    void LineBody(const TEntJwwLine& p) {
        AttrOut(ar_, s_.ver, kJwwLine, p.att);
        ar_.DoubleOut(p.start_x);
        ar_.DoubleOut(p.start_y);
        ar_.DoubleOut(p.end_x);
        ar_.DoubleOut(p.end_y);
    }

    void EnkoBody(const TEntJwwEnko& p) {
        AttrOut(ar_, s_.ver, kJwwEnko, p.att);
        ar_.DoubleOut(p.start_x);
        ar_.DoubleOut(p.start_y);
        ar_.DoubleOut(p.dHankei);
        ar_.DoubleOut(p.radKaishiKaku);
        ar_.DoubleOut(p.radEnkoKaku);
        ar_.DoubleOut(p.radKatamukiKaku);
        ar_.DoubleOut(p.dHenpeiRitsu);
        ar_.DWordOut(p.bZenEnFlg);
    }

    // The marker fields follow the style as written, so that a reader,
    // which can only go by the written style, always finds them.
    void TenBody(const TEntJwwTen& p, uint32_t kariten) {
        const TEntJwwAttr a = JwwAttrClamp(s_.ver, kJwwTen, p.att);
        AttrOut(ar_, s_.ver, kJwwTen, p.att);
        ar_.DoubleOut(p.start_x);
        ar_.DoubleOut(p.start_y);
        ar_.DWordOut(kariten);
        if (a.nPenStyle == 100) {
            ar_.DWordOut(p.nCode);
            ar_.DoubleOut(p.radKaitenKaku);
            ar_.DoubleOut(p.dBairitsu);
        }
    }

    void MojiBody(const TEntJwwMoji& p, bool dimensionText) {
        AttrOut(ar_, s_.ver, kJwwMoji, p.att);
        ar_.DoubleOut(p.start_x);
        ar_.DoubleOut(p.start_y);
        ar_.DoubleOut(p.end_x);
        ar_.DoubleOut(p.end_y);
        ar_.DWordOut(p.nMojiShu);
        ar_.DoubleOut(JwwTextSizeOut(p.dSizeX));
        ar_.DoubleOut(JwwTextSizeOut(p.dSizeY));
        ar_.DoubleOut(p.dKankaku);
        ar_.DoubleOut(p.degKakudo);
        ar_.StrOut(DelCrLfMark(p.strFontName));
        ar_.StrOut(JwwMojiStrOut(p.str, s_.opt, dimensionText));
    }

    void SunpoOut(const TEntJwwSunpo& p) {
        Tagged(kJwwSunpo);
        AttrOut(ar_, s_.ver, kJwwSunpo, p.att);
        LineBody(p.Sen);
        MojiBody(p.Moji, true);
        if (s_.ver >= 420) {
            ar_.WordOut(p.bSxfMode);
            LineBody(p.Ho1);
            LineBody(p.Ho2);
            TenBody(p.Te1, p.Te1.bKariten);
            TenBody(p.Te2, p.Te2.bKariten);
            TenBody(p.Kt1, p.Kt1.bKariten);
            TenBody(p.Kt2, p.Kt2.bKariten);
            return;
        }
        if (!SplitsSxf(p)) return;
        // An older version has no SXF parts: they follow as plain objects,
        // the reference points as temporary points.
        for (const TEntJwwLine* h : {&p.Ho1, &p.Ho2}) {
            Tagged(kJwwLine);
            LineBody(*h);
        }
        for (const TEntJwwTen* t : {&p.Te1, &p.Te2}) {
            Tagged(kJwwTen);
            TenBody(*t, t->bKariten);
        }
        for (const TEntJwwTen* t : {&p.Kt1, &p.Kt2}) {
            Tagged(kJwwTen);
            TenBody(*t, 1);
        }
    }

    void SolidBody(const TEntJwwSolid& p) {
        const TEntJwwAttr a = JwwAttrClamp(s_.ver, kJwwSolid, p.att);
        AttrOut(ar_, s_.ver, kJwwSolid, p.att);
        ar_.DoubleOut(p.start_x);
        ar_.DoubleOut(p.start_y);
        ar_.DoubleOut(p.end_x);
        ar_.DoubleOut(p.end_y);
        ar_.DoubleOut(p.DPoint2_x);
        ar_.DoubleOut(p.DPoint2_y);
        ar_.DoubleOut(p.DPoint3_x);
        ar_.DoubleOut(p.DPoint3_y);
        if (a.nPenColor == 10) ar_.DWordOut(p.Color);
    }

    void BlockBody(const TEntJwwBlock& p) {
        AttrOut(ar_, s_.ver, kJwwBlock, p.att);
        ar_.DoubleOut(p.DPKijunTen_x);
        ar_.DoubleOut(p.DPKijunTen_y);
        ar_.DoubleOut(p.dBairitsuX);
        ar_.DoubleOut(p.dBairitsuY);
        ar_.DoubleOut(p.radKaitenKaku);
        ar_.DWordOut(*numbers_.Written(p.nNumber));
    }

    TJwwArchiveWriter& ar_;
    const TJwwWriteSettings& s_;
    const TJwwBlockNumbers& numbers_;
};

}  // namespace

uint64_t JwwRecordBytesAtLeast(int kind) {
    // A class already named is tagged by its number; the attributes take 15
    // bytes, a string at least its length byte.
    constexpr uint64_t kTag = 2;
    constexpr uint64_t kAttr = 15;
    constexpr uint64_t kLineBody = kAttr + 4 * 8;
    constexpr uint64_t kMojiBody = kAttr + 4 * 8 + 4 + 4 * 8 + 2 * 1;
    switch (kind) {
        case kJwwLine: return kTag + kLineBody;
        case kJwwEnko: return kTag + kAttr + 7 * 8 + 4;
        case kJwwTen: return kTag + kAttr + 2 * 8 + 4;
        case kJwwMoji: return kTag + kMojiBody;
        case kJwwSunpo: return kTag + kAttr + kLineBody + kMojiBody;
        case kJwwSolid: return kTag + kAttr + 8 * 8;
        default: return 0;
    }
}

uint64_t JwwStringBytesAtLeast(const std::u16string& s, bool moji) {
    // The characters the writer keeps, walked as DelCrLfMark walks them. A
    // low surrogate counts nothing: with its high half it is one character,
    // which may take a single byte.
    std::array<char16_t, 4> head{};
    std::size_t headN = 0;
    uint64_t kept = 0;
    uint64_t fromComma = 0;
    bool comma = false;
    for (std::size_t p = 0; p < s.size();) {
        if (p + 1 < s.size() && ((s[p] == u'^' && s[p + 1] == u'm') || (s[p] == u'\\' && s[p + 1] == u'n'))) {
            p += 2;
            continue;
        }
        const char16_t c = s[p++];
        if (c < 0x20) continue;
        if (headN < head.size()) head[headN++] = c;
        comma = comma || c == u',';
        if (c >= 0xDC00 && c <= 0xDFFF) continue;
        ++kept;
        if (comma) ++fromComma;
    }
    if (moji) {
        // The options may replace a "%%" text whole, and cut an image
        // text's path and its "%temp%" down to nothing: what follows the
        // first comma stays.
        const std::u16string_view h(head.data(), headN);
        if (h.starts_with(u"%%")) kept = 0;
        if (h.starts_with(u"^@BM")) kept = 4 + fromComma;
    }
    // At least one byte a character, cut where the longest string ends (a
    // character short of it at most); the length takes three bytes from 255.
    const uint64_t n = std::min<uint64_t>(kept, kJwwMaxAnsiBytes - 1);
    return n + (n < 0xFF ? 1 : 3);
}

namespace {

// What a text's two strings add to its record beyond their length bytes.
uint64_t MojiStrings(const TEntJwwMoji& m) {
    return JwwStringBytesAtLeast(m.strFontName, false) - 1 + JwwStringBytesAtLeast(m.str, true) - 1;
}

}  // namespace

template <class Lists>
uint64_t TJwwBytesTally::CountList(const Lists& l) {
    const std::array<std::size_t, 6> sizes{l.line.size(), l.enko.size(), l.ten.size(),
                                           l.moji.size(), l.sunpo.size(), l.solid.size()};
    // A list that lost records is another list now: counted afresh.
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        if (sizes[k] < counted_[k]) {
            *this = TJwwBytesTally{};
            break;
        }
    }
    static constexpr std::array<int, 6> kKinds{kJwwLine, kJwwEnko, kJwwTen, kJwwMoji, kJwwSunpo, kJwwSolid};
    for (std::size_t k = 0; k < sizes.size(); ++k)
        bytes_ += (sizes[k] - counted_[k]) * JwwRecordBytesAtLeast(kKinds[k]);
    for (std::size_t i = counted_[3]; i < sizes[3]; ++i) strings_ += MojiStrings(l.moji[i]);
    for (std::size_t i = counted_[4]; i < sizes[4]; ++i) strings_ += MojiStrings(l.sunpo[i].Moji);
    counted_ = sizes;
    return bytes_ + strings_;
}

uint64_t TJwwBytesTally::Count(const TJwDocCore& d) { return CountList(MainList(d)); }

uint64_t TJwwBytesTally::Count(const TEntJwwBlockDef& b) { return CountList(DefList(b)); }

uint64_t JwwMainListBytesAtLeast(const TJwDocCore& d) { return TJwwBytesTally().Count(d); }

uint64_t JwwDefBytesAtLeast(const TEntJwwBlockDef& b) {
    // Its own object: class tag, attributes, number, use, time, name and
    // the count of its records.
    constexpr uint64_t kHead = 2 + 15 + 3 * 4 + 2;
    return kHead + JwwStringBytesAtLeast(b.strName, false) + TJwwBytesTally().Count(b);
}

uint32_t JwwChangeBlockNo(const TJwDocCore& d, uint32_t n) {
    for (const TEntJwwBlockDef& b : d.EntBlockDef) {
        if (b.nNumber != n) continue;
        return b.ref_flag ? static_cast<uint32_t>(b.ref_no) : n;
    }
    return 0;
}

TJwwBlockNumbers::TJwwBlockNumbers(const TJwDocCore& d) {
    std::unordered_set<uint32_t> seen;
    for (const TEntJwwBlockDef& b : d.EntBlockDef) {
        const bool first = seen.insert(b.nNumber).second;
        if (!b.ref_flag) continue;
        if (first) written_.emplace(b.nNumber, count_);
        ++count_;
    }
}

std::optional<uint32_t> TJwwBlockNumbers::Written(uint32_t n) const {
    const auto it = written_.find(n);
    if (it == written_.end()) return std::nullopt;
    return it->second;
}

void JwwEntitiesOut(TJwwArchiveWriter& ar, const TJwDocCore& d, const TJwwWriteSettings& s) {
    const TJwwBlockNumbers numbers(d);
    EntityWriter w(ar, s, numbers);
    w.ListOut(MainList(d));
    w.BlockDefsOut(d);
}
