// Reading and writing the JWC header's value blocks. One list of the fields
// per block serves both directions, so that the reader and the writer can
// never disagree on the order.

#include "jwother/JwcHeaderCodec.h"

#include <cstdint>
#include <vector>

#include "common/NumberText.h"
#include "jwother/JwcValueBlock.h"

namespace {

// Read as 0 in a file, drawWidth takes this.
constexpr int kJwcDefaultDrawWidth = 518;

// H is const when writing and plain when reading. The order of the calls is the file's order, and
// the reader takes para by index without a bounds check, so a block must supply all 32 texts
// visited here.
template <class H, class V>
void Block2(H& h, V&& v)
{
    v(h.lineCount);
    v(h.arcCount);
    v(h.mojiCount);
    v(h.tenCount);
    v(h.vtenCount);
    v(h.curFno);
    v(h.curMfno);
    v(h.curMlcol);
    v(h.curMpcol);
    v(h.wLayScale);
    v(h.wLayNo);
    v(h.psize);
    v(h.lcol);
    v(h.ltyp);
    v(h.plotOrgX);
    v(h.plotOrgY);
    v(h.lpitch1);
    v(h.lpitch2);
    v(h.drawtime);
    for (auto& w : h.penWidth) v(w);
    v(h.gridX);
    v(h.gridY);
    v(h.gridOrgX);
    v(h.gridOrgY);
    v(h.gridScale);
    v(h.drawWidth);
    v(h.flgPthin);
}

template <class H, class V>
void Block3(H& h, V&& v)
{
    v(h.mvDist);
    v(h.mtDist);
    v(h.arLen);
    v(h.arAng);
    v(h.locMR);
    v(h.flgMconma);
    v(h.flgMzeros);
    v(h.typLside);
    v(h.mvUnit);
    v(h.mvKeta);
    v(h.sOfsetXL);
    v(h.sOfsetXM);
    v(h.sOfsetXR);
    v(h.sOfsetYD);
    v(h.sOfsetYM);
    v(h.sOfsetYT);
    v(h.s1len);
    v(h.sOrgXm);
    v(h.sOrgYm);
    v(h.dlinDistB);
    // The five distances count one value each, which brings this block to 28.
    for (auto& d : h.dlinDist) v(d);
    v(h.svScrnOX);
    v(h.svScrnOY);
    v(h.svScrnScl);
}

// Block 4 after its two addresses.
template <class H, class V>
void Block4Rest(H& h, V&& v)
{
    v(h.subZm0X);
    v(h.subZm0Y);
    v(h.subZm0S);
    v(h.subZm1X);
    v(h.subZm1Y);
    v(h.subZm1S);
    v(h.subZm2X);
    v(h.subZm2Y);
    v(h.subZm2S);
    v(h.subZm3X);
    v(h.subZm3Y);
    v(h.subZm3S);
    v(h.subZm4X);
    v(h.subZm4Y);
    v(h.subZm4S);
    v(h.hiIdo);
    v(h.hiHi);
    v(h.hiTaka);
    v(h.flgHok);
    v(h.flg25Dm);
}

// Fills each field from the next value text.
struct TValueReader {
    // Refers to the header's own para, so a reader is good for one block: the next ReadBlock
    // refills the texts, and a new reader starts again at 0.
    const std::vector<std::u16string>& para;
    std::size_t next = 0;
    // The field's type picks the conversion here and in TValueWriter, so changing a header field
    // between int and float changes how its text is read and written.
    void operator()(int& f) { f = ValueToInt(para[next++]); }
    void operator()(float& f) { f = ValueToSingle(para[next++]); }
};

// Appends each field's value text.
struct TValueWriter {
    std::vector<std::u16string>& values;
    void operator()(const int& f) { values.push_back(IntValueText(f)); }
    void operator()(const float& f) { values.push_back(SingleValueText(f)); }
};

// Characters first to first + 3 of a piece read as hexadecimal; 0 when they
// are none.
int HexWord(const std::u16string& piece, std::size_t first)
{
    if (piece.size() <= first) return 0;
    // The $ prefix marks the digits as hexadecimal. In "6000:0010", first 0 gives 0x6000 and first
    // 5, just past the colon, gives 0x10.
    return StrToIntZ(u"$" + piece.substr(first, 4));
}

std::u16string HexWordText(int v)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::u16string s;
    // Gives four digits, highest first and zero-padded, so 0x10 becomes "0010". Bits above the low
    // 16 are dropped; the caller keeps v within them.
    for (int shift = 12; shift >= 0; shift -= 4) s.push_back(digits[(v >> shift) & 0xF]);
    return s;
}

void ReadBlock(const std::string& block, int count, TEntJwcHeader& h)
{
    h.para = ReadValueBlock(reinterpret_cast<const unsigned char*>(block.data()), count);
}

}  // namespace

void JwcHeaderBlocksIn(const std::string& block2, const std::string& block3, const std::string& block4,
                       TEntJwcHeader& h)
{
    ReadBlock(block2, kJwcBlock2Values, h);
    Block2(h, TValueReader{h.para});
    ReadBlock(block3, kJwcBlock3Values, h);
    Block3(h, TValueReader{h.para});
    ReadBlock(block4, kJwcBlock4Values, h);
    // Segment times 16 plus offset: "6000:0010" becomes 0x60010.
    h.sBufAdr1 = HexWord(h.para[0], 0) * 16 + HexWord(h.para[0], 5);
    h.sBufAdr2 = HexWord(h.para[1], 0) * 16 + HexWord(h.para[1], 5);
    // Starts at 2 because the first two texts are the addresses just taken.
    TValueReader rest{h.para, 2};
    Block4Rest(h, rest);
    // para takes part in the header's comparison, so leftover texts would make otherwise equal
    // headers differ.
    h.para.clear();
    // Must come before JwcDataUnit, which divides by drawWidth.
    if (h.drawWidth == 0) h.drawWidth = kJwcDefaultDrawWidth;
    h.dataUnit = JwcDataUnit(h.psize, h.drawWidth);
}

bool JwcHeaderBlocksOut(const TEntJwcHeader& h, std::string& out)
{
    if (h.sBufAdr1 < 0) return false;
    const std::int64_t segment = h.sBufAdr1 / 16;
    const std::int64_t offset1 = h.sBufAdr1 - segment * 16;
    // Both addresses are written with the first one's segment. From 0x60008 to 0x60020 the offsets
    // are 8 and 0x20, giving "6000:0008" and "6000:0020"; an end below the segment or beyond a
    // 16-bit offset is refused.
    const std::int64_t offset2 = static_cast<std::int64_t>(h.sBufAdr2) - segment * 16;
    if (segment > kJwcAddressWordMax || offset2 < 0 || offset2 > kJwcAddressWordMax) return false;

    std::vector<std::u16string> v2, v3, v4;
    Block2(h, TValueWriter{v2});
    Block3(h, TValueWriter{v3});
    const std::u16string seg = HexWordText(static_cast<int>(segment));
    v4.push_back(seg + u":" + HexWordText(static_cast<int>(offset1)));
    v4.push_back(seg + u":" + HexWordText(static_cast<int>(offset2)));
    Block4Rest(h, TValueWriter{v4});

    std::string b2, b3, b4;
    // All three blocks are built before out is touched, so a failure leaves out as it was.
    if (!WriteValueBlock(v2, b2) || !WriteValueBlock(v3, b3) || !WriteValueBlock(v4, b4)) return false;
    out += b2;
    out += b3;
    out += b4;
    return true;
}
