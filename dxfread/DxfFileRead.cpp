#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "common/Strings.h"
#include "dxfread/DxfDimensionBlocks.h"
#include "dxfread/DxfDwgCodePage.h"
#include "dxfread/DxfEntitiesRead.h"
#include "dxfread/DxfHatchEdgeAngles.h"
#include "dxfread/DxfLineDecoding.h"
#include "dxfread/DxfStandardPatterns.h"
#include "dxfread/DxfModel.h"
#include "platform/RegularFile.h"
#include "platform/StopSignals.h"
#include "dxfread/DxfToWorld.h"

namespace LoadUnit {

namespace {

// A binary DXF opens with these 22 bytes.
constexpr std::string_view kBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

struct NoSection {};

// The file is read in pieces of this many bytes.
constexpr std::size_t kReadPiece = std::size_t{16} << 20;

// The terminator is looked for in this many bytes at the start of the file.
constexpr std::size_t kHeadBytes = 2048;

// Looks for one header variable in the lines before the first ENDSEC: the
// line that names it (upper-cased, without blank removal), its group code,
// then its value. UpperStr keeps lengths, so only lines of the name's length
// need upper-casing.
class THeaderValueScan {
public:
    explicit THeaderValueScan(std::u16string_view name) : name_(name) {}

    void Take(const std::u16string& line) {
        switch (state_) {
            case State::Seeking:
                if (line.size() == name_.size() && UpperStr(line) == name_) state_ = State::SkipCode;
                break;
            case State::SkipCode:
                state_ = State::Value;
                break;
            case State::Value:
                value = line;
                state_ = State::Done;
                break;
            case State::Done:
                break;
        }
    }
    bool Done() const { return state_ == State::Done; }

    std::u16string value;

private:
    enum class State { Seeking, SkipCode, Value, Done };
    std::u16string_view name_;
    State state_ = State::Seeking;
};

}  // namespace

bool TDXFmodel::LoadDXF(const std::filesystem::path& src, const std::filesystem::path& dst) {
    srcfile = src;
    dstfile = dst;
    LoadFault = TLoadFault::None;
    CutShort = false;
    EndsUnmarked = false;
    EntitiesCut = 0;
    DimensionsNotBuilt = 0;
    PatternsImperial = false;
    DimensionTextsCut = 0;
    DimensionTextsCutKeys.clear();
    DefaultCharLines = 0;
    CodePageLines = 0;
    CodePageLinesName.clear();
    NonFiniteEntitiesRead = 0;
    bool ok = ReadDXFFile(src);
    if (ok) {
        // A model too large for memory is a failed read, not a crash; what
        // was read until then stays.
        try {
            GetHeaderInfo();
            PatternsImperial = ImperialMeasurement(HeaderInfo);
            FindClassSection();
            FindTableSection();
            FindBlockSection();
            FindEntitySection();
            FindObjectSection();
            // Text without a single section is no drawing, even when it
            // splits into lines: converting it would report an empty
            // drawing as a success.
            if (HeaderInfoStart < 0 && ClassInfoStart < 0 && TableInfoStart < 0 && BlockInfoStart < 0 &&
                EntityInfoStart < 0 && ObjectInfoStart < 0) {
                throw NoSection{};
            }
            CutShort = EndsInsideSection();
            EndsUnmarked = !HoldsEndMarker();
            ReadTableInfo();
            AddWorkBlocks();
            ReadBlockInfo();
            ReadEntityInfo();
            ReadObjectInfo();
            AddDimensionBlocks(*this);
            SetImageFileName();
            // Every handler and the block tree read world coordinates, and
            // elliptic hatch edges by their parameters.
            StandardLinesOutOfPlan(EntityInfo, PatternsImperial);
            for (TDXFBlockField& b : BlockInfo.Block) StandardLinesOutOfPlan(b.mem, PatternsImperial);
            HatchEdgeAnglesToParameters(EntityInfo);
            for (TDXFBlockField& b : BlockInfo.Block) HatchEdgeAnglesToParameters(b.mem);
            EntitiesToWorld(EntityInfo);
            for (TDXFBlockField& b : BlockInfo.Block) EntitiesToWorld(b.mem);
            // The tree is built from the records alone: the lines go first,
            // so that the two are never held at once.
            DefaultCharLines = buffer.DefaultedLines();
            CodePageLines = buffer.CodePageLines();
            buffer.Clear();
            marks_.clear();
            marksBuilt_ = false;
            try {
                MakeBlockTree();
            } catch (const std::bad_alloc&) {
                // Model space needs only the marks, which come without the
                // nodes; a sheet that shows the model builds them again.
                MakeBlockTree(0);
            }
        } catch (const std::bad_alloc&) {
            ok = false;
            LoadFault = TLoadFault::NoMemory;
        } catch (const std::length_error&) {
            ok = false;
            LoadFault = TLoadFault::NoMemory;
        } catch (const NoSection&) {
            ok = false;
            LoadFault = TLoadFault::NotText;
        } catch (const TDXFReadStopped&) {
            ok = false;
            LoadFault = TLoadFault::Stopped;
        }
    }
    // Nothing reads the lines once the model is built.
    DefaultCharLines = std::max(DefaultCharLines, buffer.DefaultedLines());
    CodePageLines = std::max(CodePageLines, buffer.CodePageLines());
    CodePageLinesName = buffer.CodePageName();
    buffer.Clear();
    marks_.clear();
    marksBuilt_ = false;
    return ok;
}

bool TDXFmodel::ReadDXFFile(const std::filesystem::path& src) {
    buffer.Clear();
    marks_.clear();
    marksBuilt_ = false;
    try {
        TFileKind kind = TFileKind::Missing;
        std::uint64_t size = 0;
        TRegularFile f = OpenRegularFile(src, kind, size);
        if (!f) return Fault(kind == TFileKind::NotRegular ? TLoadFault::NotRegular : TLoadFault::Unreadable);

        // Read the whole file into one block: its size first, then whatever
        // more there is (a file that grows).
        TDXFLineBuffer::TBlock bytes;
        std::size_t filled = 0;
        bytes.resize(static_cast<std::size_t>(size) + 1);
        bool failed = false;
        for (;;) {
            if (StopSignalled()) return Fault(TLoadFault::Stopped);
            if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
            // In pieces, so that a stop need not wait for a huge file.
            const std::size_t want = std::min(bytes.size() - filled, kReadPiece);
            const std::size_t n = std::fread(bytes.data() + filled, 1, want, f.get());
            filled += n;
            if (n < want) {
                failed = std::ferror(f.get()) != 0;
                break;
            }
        }
        f.reset();
        bytes.resize(filled);
        FSize = static_cast<std::int64_t>(filled);

        if (failed) return Fault(TLoadFault::Unreadable);
        if (std::string_view(bytes.data(), std::min(filled, kBinarySentinel.size())) == kBinarySentinel) {
            return Fault(TLoadFault::Binary);
        }

        // A 0 byte is dropped on its own; the bytes around it join up.
        std::string head;
        for (std::size_t k = 0; k < std::min(filled, kHeadBytes); ++k) {
            if (bytes[k] != 0) head.push_back(bytes[k]);
        }
        if (std::memchr(bytes.data(), 0, filled) != nullptr) {
            bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
        }

        CheckCRcode(head);
        if (CRcode.empty()) {
            // An empty file is an empty drawing (that holds no section);
            // anything else without a line terminator is not a text DXF.
            return filled == 0 || Fault(TLoadFault::NotText);
        }
        if (!buffer.Assign(std::move(bytes), CRcodeB)) return Fault(TLoadFault::NoMemory);
        std::u16string codePage;
        CheckACver(codePage);
        // Every line is decoded when it is read, after this, as the whole
        // file's lines decide.
        buffer.SetDecoding(DecideLineDecoding(buffer, ACver >= u"AC1021", DwgCodePageConverterName(codePage)));
        return true;
    } catch (const std::bad_alloc&) {
        buffer.Clear();
        return Fault(TLoadFault::NoMemory);
    } catch (const std::length_error&) {
        buffer.Clear();
        return Fault(TLoadFault::NoMemory);
    }
}

void TDXFmodel::CheckCRcode(const std::string& head) {
    // Longer terminators first: a file whose lines end in "\r\n" also holds "\r" and "\n".
    static const std::array<std::string, 7> kTerminators = {
        "\r\r\n\n", "\r\r\n", "\r\n\n", "\r\n", "\n\r", "\r", "\n"};
    CRcode.clear();
    CRcodeB.clear();
    CRcodeN = 0;
    for (const auto& t : kTerminators) {
        const std::size_t pos = head.find(t);
        if (pos != std::string::npos && pos >= 1) {
            CRcodeB = t;
            CRcode.assign(t.begin(), t.end());
            CRcodeN = static_cast<int>(t.size());
            return;
        }
    }
}

void TDXFmodel::CheckACver(std::u16string& codePage) {
    // The version and the code page decide how the lines are decoded, so
    // they are read with the CP932 decoder (they are ASCII).
    THeaderValueScan version(u"$ACADVER");
    THeaderValueScan page(u"$DWGCODEPAGE");
    for (int i = 0; i < buffer.size() && !(version.Done() && page.Done()); ++i) {
        const std::u16string s = buffer.AnsiLine(i);
        if (s.size() == 6 && UpperStr(s) == u"ENDSEC") break;
        version.Take(s);
        page.Take(s);
    }
    if (version.Done()) ACver = UpperStr(version.value);
    codePage = page.value;
}

}  // namespace LoadUnit
