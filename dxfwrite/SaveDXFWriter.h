// The DXF file writer: puts one output model out as an R12, R2000 or R2007
// text file. One writer serves one SaveDXF call; it owns the line buffer and
// hands full buffers to the atomic file, so the file is never held in memory
// as a whole and a failure never leaves a partial file.
//
// Handles: 1 .. Ltn + 5 are reserved for the objects that other records name
// before they are written (plot-style placeholder, layouts, dictionaries);
// everything else takes the next DXFHnd when it is written.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dxfwrite/SaveDXFText.h"
#include "dxfwrite/SaveModel.h"

class AtomicFileWriter;

namespace SaveUnit {

class TDXFFileWriter {
public:
    // The bytes gathered before they go to the file: large blocks, so that
    // the file system sees few writes.
    static constexpr std::size_t kBufferSize = 1024 * 1024;

    TDXFFileWriter(TDXFmodel& m, AtomicFileWriter& file);
    // Writes every section; false when a value cannot be written or the file
    // refuses a write. The model's DXFHnd, hn_blk and image handles are set.
    bool WriteAll();

    // The "$HANDSEED" count, which also hands the IMAGEDEF handles out.
    int CountHandles();

private:
    // ---- Lines ----
    // Group codes and numbers are formatted straight into the buffer; a
    // line of a number needs at most kNumberLine bytes.
    static constexpr std::size_t kNumberLine = kDXFNumberMax + 2;
    // Room for n more bytes (n at most kBufferSize) at the buffer's end.
    char* Room(std::size_t n) {
        if (len_ + n > kBufferSize) Flush();
        return buf_.get() + len_;
    }
    void Done(const char* end) { len_ = static_cast<std::size_t>(end - buf_.get()); }
    static char* Crlf(char* p) {
        p[0] = '\r';
        p[1] = '\n';
        return p + 2;
    }
    static char* PutCode(int code, char* p) {
        if (code < 0 || code >= 1000) return Crlf(WriteDXFInt(code, 3, p));
        p[0] = code >= 100 ? static_cast<char>('0' + code / 100) : ' ';
        p[1] = code >= 10 ? static_cast<char>('0' + code / 10 % 10) : ' ';
        p[2] = static_cast<char>('0' + code % 10);
        return Crlf(p + 3);
    }
    void Line(std::string_view bytes);
    void Flush();
    void OutStr(const std::u16string& s);   // text rule: CP932 or UTF-8
    void OutStrA(std::string_view s) { Line(s); }  // ASCII words, numbers, handles
    void OutName(const std::u16string& s);  // upper-cased for R12
    void Code(int code) { Done(PutCode(code, Room(kNumberLine))); }
    void Pair(int code, std::string_view ascii);
    void PairStr(int code, const std::u16string& s) {
        Code(code);
        OutStr(s);
    }
    void PairName(int code, const std::u16string& s) {
        Code(code);
        OutName(s);
    }
    void PairInt(int code, long long v) { PairNum(code, v, 6); }
    void PairInt9(int code, long long v) { PairNum(code, v, 9); }
    void PairNum(int code, long long v, int width) {
        Done(Crlf(WriteDXFInt(v, width, PutCode(code, Room(2 * kNumberLine)))));
    }
    void PairHex(int code, long long h) { Done(Crlf(WriteDXFHandle(h, PutCode(code, Room(2 * kNumberLine))))); }
    void OutReal(int code, double v);
    // Codes 10 + n, 20 + n, 30 + n.
    void OutPointN(int n, double x, double y, double z = 0);
    void OutPoint2(double x, double y) {
        OutReal(10, x);
        OutReal(20, y);
    }
    // The next handle, written under code (5 or 105).
    int OutHandle(int code = 5);
    bool R12() const { return m_.Ver == 0; }
    bool R2007() const { return m_.Ver == 2; }
    double DrawScale() const;

    // ---- Sections ----
    void OutComment();
    void OutHeader();
    void OutClass(const char* rec, const char* cls, bool ism, int flags, int count, int entity);
    void OutClasses();
    void OutTables();
    void OutBlocks();
    void OutEntities();
    void OutObjects();
    void OutEOF();

    // ---- BLOCKS helpers ----
    void OutBlockBegin(const std::u16string& name, bool nameRule, int owner, bool paper);
    void OutBlockEnd(int owner, bool paper);
    void OutDrawOrder(int a, int o);

    // ---- Entities (a: space selector, o: owner, 0 = derived) ----
    void OutEnt(const TDXF_EntNo& e, int a, int o, TDXF_BlockDef* b);
    bool Taken(int a, int spc) const { return (a != 0 || spc <= 1) && (a < 2 || spc == a); }
    // Head lines up to the layer (and the subclass, R2000+); lay -1 is the
    // viewports' layer "VP".
    void OutHead(const char* name, int o, int spc, int lay, const char* subclass);
    void OutLtype(int typ);
    void OutColor(int col);
    void OutWidth(int wid);
    const std::u16string& LayerName(int lay) const;
    // The names entities repeat, encoded once per file: layers as texts,
    // line types, block definitions and text styles as names.
    struct TNameCache {
        std::vector<std::string> text;
        std::vector<unsigned char> ready;
    };
    const std::string& Cached(TNameCache& c, std::size_t i, const std::u16string& s, bool name);
    void PairLayer(int lay) {
        Code(8);
        Line(Cached(layText_, static_cast<std::size_t>(lay), LayerName(lay), false));
    }
    void PairLtypeName(int code, int i) {
        Code(code);
        Line(Cached(ltpName_, static_cast<std::size_t>(i), m_.ltps[static_cast<std::size_t>(i)].nam, true));
    }
    void PairBlockName(int code, int i) {
        Code(code);
        Line(Cached(blkName_, static_cast<std::size_t>(i), m_.deBlockDef[static_cast<std::size_t>(i)].nam, true));
    }
    void PairStyleName(int code, int i) {
        Code(code);
        Line(Cached(mstName_, static_cast<std::size_t>(i), m_.msts[static_cast<std::size_t>(i)].nam, true));
    }
    // The block of a symbol point code (-7 .. 11), -1 when there is none.
    int SymbolBlock(int code);
    void OutEntLine(int a, int o, const TDXF_Line& r);
    void OutEntCircle(int a, int o, const TDXF_Circle& r);
    void OutEntArc(int a, int o, const TDXF_Arc& r);
    void OutEntEllipse(int a, int o, const TDXF_Ellipse& r);
    void OutEntTen(int a, int o, const TDXF_Ten& r);
    void OutEntSolid3(int a, int o, const TDXF_Solid3& r);
    void OutEntSolid4(int a, int o, const TDXF_Solid4& r);
    void OutEntMoji(int a, int o, const TDXF_Moji& r);
    void OutEntImage(int a, int o, TDXF_Image& r);
    void OutEntPLine(int a, int o, const TDXF_PLine& r);
    void OutEntVPort(int a, int o, const TDXF_ViewPort& r);
    void OutEntDim(int a, int o, const TDXF_Dimension& r);
    void OutEntBlock(int a, int o, const TDXF_Block& r);
    // The INSERT of a symbol or point block for a point record.
    void OutTenInsert(int o, const TDXF_Ten& r, int bln);

    // ---- OBJECTS helpers ----
    void OutLayout(int hnd, int owner, double p, double q, int flags, int plotType, const std::u16string& name,
                   int tab, int blockRecord);
    template <class F>
    void ForEachImage(F f);

    TDXFmodel& m_;
    AtomicFileWriter& file_;
    std::unique_ptr<char[]> buf_;
    std::size_t len_ = 0;
    std::string work_;
    TNameCache layText_, ltpName_, blkName_, mstName_;
    // Per symbol code from -7: the block index plus 2, 0 when not looked up.
    std::array<int, 19> symbol_{};
    TDXFTextEncoder enc_;
    bool failed_ = false;
};

}  // namespace SaveUnit
