#include "dxfread/DxfModel.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "common/NumberText.h"
#include "common/Strings.h"

namespace LoadUnit {

namespace {

// A group code is written in decimal, with an optional sign and blanks on
// either side; nothing else (no hexadecimal "$A", "0x0A" or "x1", no blank
// between digits) is one, nor is a number outside the codes DXF has.
std::optional<int> DecimalCode(const std::u16string& s) {
    std::size_t k = 0;
    std::size_t end = s.size();
    while (k < end && s[k] == u' ') ++k;
    while (end > k && s[end - 1] == u' ') --end;
    bool negative = false;
    if (k < end && (s[k] == u'+' || s[k] == u'-')) negative = s[k++] == u'-';
    if (k == end) return std::nullopt;
    long long v = 0;
    for (; k < end; ++k) {
        if (s[k] < u'0' || s[k] > u'9') return std::nullopt;
        v = v * 10 + (s[k] - u'0');
        if (v > kLastGroupCode) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < 0 || v > kLastGroupCode) return std::nullopt;
    return static_cast<int>(v);
}

// Nothing but blanks (and control bytes, which every line loses).
bool BlankBytes(std::string_view b) {
    return std::all_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

}  // namespace

std::unique_ptr<TDXFmodel> DXFmodel;

void CreateDXFmodel() {
    DXFmodel.reset();
    DXFmodel = std::make_unique<TDXFmodel>();
}

void FreeDXFmodel() { DXFmodel.reset(); }

TDXFmodel::TDXFmodel() { DataInit(true); }

TDXFmodel::~TDXFmodel() { DataInit(false); }

void TDXFmodel::DataInit(bool /*flag*/) {
    buffer.Clear();
    buffer.SetDecoding(TLineDecoding{});
    CRcode.clear();
    CRcodeN = 0;
    CRcodeB.clear();
    InsertNo = -1;
    ACver = u"AC1009";
    FSize = 0;
    NonFinitePieces = 0;
    crvlin = 8;
    JwwVer = 0;
    HeaderInfo = {};
    HeaderInfoStart = HeaderInfoEnd = -1;
    ClassInfoStart = ClassInfoEnd = -1;
    TableInfoStart = TableInfoEnd = -1;
    BlockInfoStart = BlockInfoEnd = -1;
    EntityInfoStart = EntityInfoEnd = -1;
    ObjectInfoStart = ObjectInfoEnd = -1;
    TableInfo = {};
    for (auto& b : BlockInfo.Block) EntDataInit(true, b.mem);
    BlockInfo = {};
    EntDataInit(true, EntityInfo);
    LayoutInfo = {};
    MLinesInfo = {};
    ImgDefInfo = {};
    BlockTree = {};
    BlockTreeNames.Clear();
    DimensionsNotBuilt = 0;
    PatternsImperial = false;
    DimensionTextsCut = 0;
    DimensionTextsCutKeys.clear();
    ClearDTextStr();
    ClearMTextStr();
    marks_.clear();
    marksBuilt_ = false;
    badCodeLines_ = 0;
    firstBadCodeLine_ = 0;
    eofSeen_ = false;
    for (TDXFNameIndex* x : {&layerIndex_, &styleIndex_, &dimStyleIndex_, &mlineStyleIndex_, &blockRecIndex_,
                             &blockIndex_, &blockNameIndex_}) {
        x->Clear();
    }
    for (TDXFHandleIndex* x : {&blockRecHandles_, &layoutHandles_, &layoutRecHandles_, &blockHandles_}) x->Clear();
}

void TDXFmodel::EntDataInit(bool /*flag*/, TDXFEntityInfoField& e) {
    e = {};
    InsertNo = -1;
}

void TDXFmodel::FreeEntityRecords() {
    for (auto& b : BlockInfo.Block) EntDataInit(true, b.mem);
    EntDataInit(true, EntityInfo);
}

void TDXFmodel::ClearDTextStr() {
    DTextStr.ul1 = {};
    DTextStr.ul2 = {};
    DTextStr.dl1 = {};
    DTextStr.dl2 = {};
}

void TDXFmodel::ClearMTextStr() {
    MTextStr.ul1 = {};
    MTextStr.ul2 = {};
    MTextStr.cl1 = {};
    MTextStr.cl2 = {};
    MTextStr.dl1 = {};
    MTextStr.dl2 = {};
    MTextStr.fmt = {};
    MTextStr.fm = {};
    MTextStr.stack = {};
    MTextStr.st = {};
    MTextStr.fmf = false;
    wText = {};
    wTxLine = {};
    wTxArc = {};
    wTxSld = {};
}

std::optional<int> TDXFmodel::GroupCodeOf(int i) const {
    if (const int plain = PlainGroupCode(i); plain >= 0) return plain;
    // Writers pad a code line with blanks on either side; they are no part
    // of the number, and StrToIntOpt reads the rest.
    const std::string_view b = buffer.Bytes(i);
    // A pair of two blank lines (as some writers leave before an ENDSEC)
    // holds nothing, and reads as a comment, which every reader passes over.
    if (BlankBytes(b) && i + 1 < buffer.size() && BlankBytes(buffer.Bytes(i + 1))) return kCommentGroup;
    return DecimalCode(buffer[i]);
}

std::u16string TDXFmodel::CleanValue(int i) const { return UpperStr(DelBlank(buffer[i])); }

TDxfHandle TDXFmodel::HandleValue(const std::u16string& clean) { return DxfHandleValue(clean); }

}  // namespace LoadUnit
