#include "jww/JwwReaderEntities.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/Numeric.h"
#include "jww/JwwArchive.h"
#include "platform/HugePages.h"

namespace {

// One owner of a draw order and its entity lists, as the reader fills them.
struct ListRef {
    std::vector<TEntJwwNo>& no;
    std::vector<TEntJwwLine>& line;
    std::vector<TEntJwwEnko>& enko;
    std::vector<TEntJwwTen>& ten;
    std::vector<TEntJwwMoji>& moji;
    std::vector<TEntJwwSunpo>& sunpo;
    std::vector<TEntJwwSolid>& solid;
    std::vector<TEntJwwBlock>& block;
};

ListRef MainList(TJwDocCore& d) {
    return {d.EntNo, d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntSolid, d.EntBlock};
}

ListRef DefList(TEntJwwBlockDef& b) {
    return {b.mNo, b.mLine, b.mEnko, b.mTen, b.mMoji, b.mSunpo, b.mSolid, b.mBlock};
}

// A list is trimmed when more than a quarter of its room is unused: the
// lists grow geometrically, and trimming each one would copy the whole
// drawing once more for at most half its size in spare room.
template <class T>
void Trim(std::vector<T>& v) {
    if (v.capacity() - v.size() > v.capacity() / 4) v.shrink_to_fit();
}

// Room for exactly more records, all of which the file holds; fresh room
// is filled faster in huge pages and backed at once.
template <class T>
void Reserve(std::vector<T>& v, std::size_t more) {
    if (more == 0) return;
    ReserveToFill(v, v.size() + more);
}

// Which of the point's marker fields a point that is not of style 100 gets.
enum class TenUse { entity, dimensionPart };

class EntityReader {
public:
    EntityReader(TJwwArchiveReader& ar, int32_t ver, TJwwPreviewLimit* limit) : ar_(ar), ver_(ver), limit_(limit) {}

    void ListIn(const ListRef& l) {
        const uint32_t count = ar_.CountIn();
        ObjectsIn(l, count);
    }

    void BlockDefsIn(TJwDocCore& d) {
        if (limit_ && limit_->Reached()) return;
        const uint32_t count = ar_.CountIn();
        if (count == 0) return;
        const uint32_t bounded = JwwBoundedCount(count, ar_.Left(), kJwwMinBlockDefBytes);
        Reserve(d.EntBlockDef, bounded);
        d.EntBlockDef.resize(bounded);
        for (std::size_t k = 0; k < d.EntBlockDef.size(); ++k) {
            if (limit_ && limit_->Reached()) return;
            TEntJwwBlockDef& b = d.EntBlockDef[k];
            DefTagIn();
            b.att = ar_.AttrIn(ver_);
            b.nNumber = ar_.DWordIn();
            b.bRefferd = ar_.DWordIn();
            b.dtime = ar_.DWordIn();
            if (b.dtime & 0x80000000u) {
                ar_.Skip(8);
                b.dtime = static_cast<uint32_t>(k + 1);
            }
            b.strName = ar_.StrInTrim();
            const uint32_t objects = ar_.CountIn();
            ++counter_;
            ObjectsIn(DefList(b), objects);
        }
        // More definitions than the file could hold: it is cut.
        if (d.EntBlockDef.size() < count) throw TJwwReadError(kJwwIoError);
    }

private:
    // How many objects of each kind the next n objects hold, found by a walk
    // over their bytes that keeps nothing; the reader and the class
    // numbering are back where they were afterwards.  Each list is then
    // sized once: a list grown record by record would copy the drawing
    // several times over.  A fault ends the count; the reading walk meets
    // it again.
    std::array<std::size_t, kJwwClassCount> CountAhead(std::size_t n) {
        std::array<std::size_t, kJwwClassCount> kinds{};
        if (limit_)
            n = static_cast<std::size_t>(
                std::clamp<int64_t>(limit_->max - limit_->taken, 0, static_cast<int64_t>(n)));
        const std::uint64_t at = ar_.Tell();
        const uint32_t counter = counter_;
        const auto classNo = classNo_;
        try {
            for (std::size_t i = 0; i < n && !ar_.AtEnd(); ++i) {
                const int kind = TagIn();
                SkipRecord(kind);
                ++kinds[static_cast<std::size_t>(kind)];
                ++counter_;
            }
        } catch (const TJwwReadError&) {
        }
        ar_.Seek(at);
        counter_ = counter;
        classNo_ = classNo;
        return kinds;
    }

    std::uint64_t AttrBytes() const { return ver_ >= 351 ? 15 : 13; }

    // A point's bytes: its fixed part, and the marker values of style 100.
    void SkipTen() {
        ar_.Skip(4);
        const uint8_t style = ar_.ByteIn();
        ar_.Skip(AttrBytes() - 5 + 16 + 4);
        if (style == 100) ar_.Skip(4 + 16);
    }

    void SkipMoji() {
        ar_.Skip(AttrBytes() + 32 + 4 + 32);
        ar_.SkipStr();
        ar_.SkipStr();
    }

    void SkipRecord(int kind) {
        const std::uint64_t attr = AttrBytes();
        switch (kind) {
            case kJwwLine: ar_.Skip(attr + 32); break;
            case kJwwEnko: ar_.Skip(attr + 56 + 4); break;
            case kJwwTen: SkipTen(); break;
            case kJwwMoji: SkipMoji(); break;
            case kJwwSunpo:
                ar_.Skip(attr + attr + 32);
                SkipMoji();
                if (ver_ >= 420) {
                    ar_.Skip(2 + 2 * (attr + 32));
                    for (int i = 0; i < 4; ++i) SkipTen();
                }
                break;
            case kJwwSolid: {
                ar_.Skip(5);
                const uint16_t color = ar_.WordIn();
                ar_.Skip(attr - 7 + 64);
                if (color == 10) ar_.Skip(4);
                break;
            }
            default: ar_.Skip(attr + 40 + 4); break;
        }
    }

    void ObjectsIn(const ListRef& l, uint32_t count) {
        const uint32_t bounded = JwwBoundedCount(count, ar_.Left(), kJwwMinObjectBytes);
        Reserve(l.no, bounded);
        l.no.assign(bounded, TEntJwwNo{});
        const auto kinds = CountAhead(l.no.size());
        Reserve(l.line, kinds[kJwwLine]);
        Reserve(l.enko, kinds[kJwwEnko]);
        Reserve(l.ten, kinds[kJwwTen]);
        Reserve(l.moji, kinds[kJwwMoji]);
        Reserve(l.sunpo, kinds[kJwwSunpo]);
        Reserve(l.solid, kinds[kJwwSolid]);
        Reserve(l.block, kinds[kJwwBlock]);
        std::size_t walked = 0;
        bool cut = false;
        for (TEntJwwNo& entry : l.no) {
            if (ar_.AtEnd()) break;
            if (limit_) {
                if (limit_->Reached()) break;
                ++limit_->taken;
            }
            const int kind = TagIn();
            try {
                entry = RecordIn(l, kind);
            } catch (const TJwwReadError&) {
                // Cut short: the record is dropped and the entry stays empty.
                cut = true;
            }
            ++counter_;
            ++walked;
        }
        // Fewer objects than the count, or one cut short: the file ends
        // inside the list, even where nothing after the list would notice.
        if ((walked < count || cut) && !(limit_ && limit_->Reached())) {
            ar_.Skip(ar_.Left());
            throw TJwwReadError(kJwwIoError);
        }
        Trim(l.line);
        Trim(l.enko);
        Trim(l.ten);
        Trim(l.moji);
        Trim(l.sunpo);
        Trim(l.solid);
        Trim(l.block);
    }

    // The kind (1-7) of the object whose tag comes next.
    int TagIn() {
        const uint16_t t = ar_.WordIn();
        if (t == 0xFFFF) {
            ar_.WordIn();  // schema
            const uint16_t len = ar_.WordIn();
            if (len > kJwwMaxClassNameBytes) throw TJwwReadError(kJwwIoError);
            const std::string name = ar_.BytesIn(len);
            for (int kind = kJwwLine; kind <= kJwwBlock; ++kind) {
                if (name == JwwClassName(kind)) {
                    classNo_[static_cast<std::size_t>(kind)] = counter_++;
                    return kind;
                }
            }
            throw TJwwReadError(kJwwIoError);
        }
        uint32_t i = 0;
        if (t == 0x7FFF) {
            const uint32_t v = ar_.DWordIn();
            if ((v & 0x80000000u) == 0) throw TJwwReadError(kJwwIoError);
            i = v & 0x7FFFFFFFu;
        } else if (t & 0x8000) {
            i = t & 0x7FFFu;
        } else {
            throw TJwwReadError(kJwwIoError);  // a reference to an object
        }
        for (int kind = kJwwLine; kind <= kJwwBlock; ++kind)
            if (i != 0 && classNo_[static_cast<std::size_t>(kind)] == i) return kind;
        throw TJwwReadError(kJwwIoError);
    }

    // The class tag of a block definition: its name is not looked at.
    void DefTagIn() {
        const uint16_t t = ar_.WordIn();
        if (t == 0xFFFF) {
            ar_.WordIn();
            ar_.Skip(ar_.WordIn());
            ++counter_;
        } else if (t == 0x7FFF) {
            ar_.DWordIn();
        }
    }

    // The record is read in place at the end of its list; a record cut
    // short is taken off again.
    template <class T, class Fill>
    static TEntJwwNo Append(std::vector<T>& v, int kind, Fill fill) {
        T& r = v.emplace_back();
        try {
            fill(r);
        } catch (...) {
            v.pop_back();
            throw;
        }
        return {kind, static_cast<int32_t>(v.size() - 1)};
    }

    TEntJwwNo RecordIn(const ListRef& l, int kind) {
        switch (kind) {
            case kJwwLine: return Append(l.line, kind, [&](TEntJwwLine& r) { r = LineIn(); });
            case kJwwEnko: return Append(l.enko, kind, [&](TEntJwwEnko& r) { r = EnkoIn(); });
            case kJwwTen: return Append(l.ten, kind, [&](TEntJwwTen& r) { r = TenIn(TenUse::entity); });
            case kJwwMoji: return Append(l.moji, kind, [&](TEntJwwMoji& r) { MojiIn(r); });
            case kJwwSunpo: return Append(l.sunpo, kind, [&](TEntJwwSunpo& r) { SunpoIn(r); });
            case kJwwSolid: return Append(l.solid, kind, [&](TEntJwwSolid& r) { r = SolidIn(); });
            default: return Append(l.block, kind, [&](TEntJwwBlock& r) { r = BlockIn(); });
        }
    }

    TEntJwwLine LineIn() {
        TEntJwwLine p;
        p.att = ar_.AttrIn(ver_);
        p.start_x = ar_.DoubleIn();
        p.start_y = ar_.DoubleIn();
        p.end_x = ar_.DoubleIn();
        p.end_y = ar_.DoubleIn();
        return p;
    }

    TEntJwwEnko EnkoIn() {
        TEntJwwEnko p;
        p.att = ar_.AttrIn(ver_);
        p.start_x = ar_.DoubleIn();
        p.start_y = ar_.DoubleIn();
        p.dHankei = ar_.DoubleIn();
        p.radKaishiKaku = ar_.DoubleIn();
        p.radEnkoKaku = ar_.DoubleIn();
        p.radKatamukiKaku = ar_.DoubleIn();
        p.dHenpeiRitsu = ar_.DoubleIn();
        p.bZenEnFlg = ar_.DWordIn();
        return p;
    }

    TEntJwwTen TenIn(TenUse use) {
        TEntJwwTen p;
        p.att = ar_.AttrIn(ver_);
        p.start_x = ar_.DoubleIn();
        p.start_y = ar_.DoubleIn();
        p.bKariten = ar_.DWordIn();
        if (p.att.nPenStyle == 100) {
            p.nCode = ar_.DWordIn();
            p.radKaitenKaku = ar_.DoubleIn();
            p.dBairitsu = ar_.DoubleIn();
        } else if (use == TenUse::entity) {
            // A plain point has no marker; its scale is the neutral one.
            p.dBairitsu = 1.0;
        }
        return p;
    }

    void MojiIn(TEntJwwMoji& p) {
        p.att = ar_.AttrIn(ver_);
        p.start_x = ar_.DoubleIn();
        p.start_y = ar_.DoubleIn();
        p.end_x = ar_.DoubleIn();
        p.end_y = ar_.DoubleIn();
        p.nMojiShu = ar_.DWordIn();
        p.dSizeX = ar_.DoubleIn();
        p.dSizeY = ar_.DoubleIn();
        p.dKankaku = ar_.DoubleIn();
        p.degKakudo = ar_.DoubleIn();
        p.strFontName = ar_.StrInTrim();
        p.str = ar_.StrInTrim();
        if (!IsRealValid(p.dSizeX)) p.dSizeX = 3.0;
        if (!IsRealValid(p.dSizeY)) p.dSizeY = 3.0;
        if (!IsRealValid(p.dKankaku)) p.dKankaku = 0.0;
    }

    void SunpoIn(TEntJwwSunpo& p) {
        p.att = ar_.AttrIn(ver_);
        p.Sen = LineIn();
        MojiIn(p.Moji);
        if (ver_ >= 420) {
            p.bSxfMode = ar_.WordIn();
            p.Ho1 = LineIn();
            p.Ho2 = LineIn();
            p.Te1 = TenIn(TenUse::dimensionPart);
            p.Te2 = TenIn(TenUse::dimensionPart);
            p.Kt1 = TenIn(TenUse::dimensionPart);
            p.Kt2 = TenIn(TenUse::dimensionPart);
            return;
        }
        // An older file has no SXF parts: they carry the dimension's
        // attributes and nothing else.
        AttrCopy(p.att, p.Ho1.att);
        AttrCopy(p.att, p.Ho2.att);
        for (TEntJwwTen* t : {&p.Te1, &p.Te2, &p.Kt1, &p.Kt2}) {
            AttrCopy(p.att, t->att);
            t->att.nPenStyle = 0;
        }
    }

    TEntJwwSolid SolidIn() {
        TEntJwwSolid p;
        p.att = ar_.AttrIn(ver_);
        p.start_x = ar_.DoubleIn();
        p.start_y = ar_.DoubleIn();
        p.end_x = ar_.DoubleIn();
        p.end_y = ar_.DoubleIn();
        p.DPoint2_x = ar_.DoubleIn();
        p.DPoint2_y = ar_.DoubleIn();
        p.DPoint3_x = ar_.DoubleIn();
        p.DPoint3_y = ar_.DoubleIn();
        if (p.att.nPenColor == 10) p.Color = ar_.DWordIn();
        return p;
    }

    TEntJwwBlock BlockIn() {
        TEntJwwBlock p;
        p.att = ar_.AttrIn(ver_);
        p.DPKijunTen_x = ar_.DoubleIn();
        p.DPKijunTen_y = ar_.DoubleIn();
        p.dBairitsuX = ar_.DoubleIn();
        p.dBairitsuY = ar_.DoubleIn();
        p.radKaitenKaku = ar_.DoubleIn();
        p.nNumber = ar_.DWordIn();
        return p;
    }

    TJwwArchiveReader& ar_;
    int32_t ver_;
    TJwwPreviewLimit* limit_;
    uint32_t counter_ = 1;
    std::array<uint32_t, kJwwClassCount> classNo_{};  // 0: not defined yet
};

}  // namespace

void JwwEntitiesIn(TJwwArchiveReader& ar, TJwDocCore& d, int32_t ver, TJwwPreviewLimit* limit) {
    EntityReader r(ar, ver, limit);
    r.ListIn(MainList(d));
    r.BlockDefsIn(d);
}
