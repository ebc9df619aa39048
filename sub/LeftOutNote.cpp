// The note of what a conversion left out: counted over the read model once,
// within named caps, and put into the words the window reads back.

#include "sub/LeftOutNote.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "common/Encoding.h"
#include "common/Files.h"
#include "common/OneLineText.h"
#include "dxfread/DxfDimensionBlocks.h"
#include "dxfread/DxfDimensionValue.h"
#include "dxfread/DxfEntitiesRead.h"
#include "dxfread/DxfModel.h"
#include "platform/ImageFileCopy.h"

// The note names the bounds in its words.
static_assert(kMaxImageFileBytes == std::uint64_t{256} << 20 && kMaxDrawingImageBytes == std::uint64_t{1} << 30);

namespace {

template <class R>
long long Displayed(const std::vector<R>& records)
{
    return std::count_if(records.begin(), records.end(), [](const R& r) { return !LoadUnit::NotDisplayed(r.at); });
}

// Kind names with their counts, at most kLeftOutKindsKept of them; entities
// of further names go to more.
struct TKindCounts {
    std::vector<std::pair<std::u16string, long long>> kept;
    std::unordered_map<std::u16string, std::size_t> index;  // into kept
    long long more = 0;

    void Add(const std::u16string& name, long long n)
    {
        if (n <= 0) return;
        if (const auto it = index.find(name); it != index.end()) {
            kept[it->second].second += n;
        } else if (kept.size() < kLeftOutKindsKept) {
            index.emplace(name, kept.size());
            kept.emplace_back(name, n);
        } else {
            more += n;
        }
    }

    void AddStore(const LoadUnit::TDXFEntityInfoField& e)
    {
        // Read, but nothing of them is drawn; those marked as not displayed
        // were never to be drawn (unsupported names come counted without
        // them).
        Add(u"3DSOLID", Displayed(e.e3Sld));
        Add(u"BODY", Displayed(e.e3Body));
        Add(u"REGION", Displayed(e.eRegon));
        for (const LoadUnit::TDXFEntElseField& x : e.eElse) Add(x.nam, x.cnt);
        more += e.eElseMore;
    }
};

// A name as the note shows it: without the characters that would break or
// reorder its line and blanks at its ends, cut to kNoteNameChars characters.
std::string Shown(const std::u16string& name)
{
    std::u16string s;
    for (const char16_t c : name)
        if (!BreaksOrReordersLine(c)) s += c;
    const auto first = s.find_first_not_of(u' ');
    s = first == std::u16string::npos ? std::u16string() : s.substr(first, s.find_last_not_of(u' ') - first + 1);
    if (s.size() > kNoteNameChars) {
        std::size_t end = kNoteNameChars;
        // Never half a surrogate pair.
        if (s[end - 1] >= 0xD800 && s[end - 1] <= 0xDBFF) --end;
        s = s.substr(0, end) + u"…";
    }
    return StrToUtf8Bytes(s);
}

// The items of a line of pictures: their names, then how many more.
std::string PictureItems(const std::vector<std::u16string>& names, long long more)
{
    std::string items;
    for (const std::u16string& name : names) items += (items.empty() ? "" : kNoteSeparator) + Shown(name);
    if (more > 0) items += (items.empty() ? "" : kNoteSeparator) + std::string(kNoteMorePictures) + std::to_string(more);
    return items;
}

}  // namespace

TLeftOutNote LeftOutOf(const LoadUnit::TDXFmodel& m)
{
    TLeftOutNote note;
    TKindCounts counts;
    // Block 0 holds copies of the drawing's paper-space entities, block 1 the
    // default arrow: neither is a block of the file.
    std::unordered_set<int> imageDefs;
    auto store = [&](const LoadUnit::TDXFEntityInfoField& e) {
        counts.AddStore(e);
        for (const LoadUnit::TDXFEntImageField& img : e.eImage)
            if (!LoadUnit::NotDisplayed(img.at)) imageDefs.insert(img.hd);
    };
    store(m.EntityInfo);
    const auto& blocks = m.BlockInfo.Block;
    for (std::size_t b = 2; b < blocks.size(); ++b) store(blocks[b].mem);

    std::stable_sort(counts.kept.begin(), counts.kept.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    note.otherKinds = counts.more;
    for (std::size_t i = 0; i < counts.kept.size(); ++i) {
        if (i < kNoteKindsNamed)
            note.kinds.push_back(counts.kept[i]);
        else
            note.otherKinds += counts.kept[i].second;
    }

    note.cutDimensionTexts = m.DimensionTextsCut;

    std::unordered_set<std::u16string> named;
    for (const LoadUnit::TDXFImageDefField& d : m.ImgDefInfo.ImgDef) {
        if (!d.sfnam.empty() || d.nam.empty() || imageDefs.count(d.hnd) == 0) continue;
        const std::u16string name = GetFileNameExt(m.UnicodeToStr(d.nam));
        if (!named.insert(name).second) continue;
        if (note.pictures.size() < kNotePicturesNamed)
            note.pictures.push_back(name);
        else
            ++note.morePictures;
    }
    // Counted as the file is read: the "・" of CP932 bytes without a
    // character cannot be told from the character once read.
    note.replacedCharStrings = m.DefaultCharLines;
    note.codePageLines = m.CodePageLines;
    note.codePageLinesName = m.CodePageLinesName;
    note.codeLinesNotNumbers = m.CodeLinesNotNumbers();
    note.firstCodeLineNotNumber = m.FirstCodeLineNotNumber();
    return note;
}

void TLeftOutNote::AddPicturePastBound(const std::u16string& name)
{
    if (picturesPastBound.size() < kNotePicturesNamed)
        picturesPastBound.push_back(name);
    else
        ++morePicturesPastBound;
}

std::string HatchesCounted(long long n) { return std::to_string(n) + (n == 1 ? kOneHatch : kHatches); }

std::string LeftOutNoteText(const TLeftOutNote& note)
{
    std::string text;
    if (!note.kinds.empty() || note.otherKinds > 0) {
        std::string items;
        for (const auto& [name, n] : note.kinds)
            items += (items.empty() ? "" : kNoteSeparator) + Shown(name) + " " + std::to_string(n);
        if (note.otherKinds > 0)
            items += (items.empty() ? "" : kNoteSeparator) + std::string(kNoteOtherKinds) + std::to_string(note.otherKinds);
        text += kLeftOutKindsNote + items + kLeftOutKindsHint + "\n";
    }
    if (!note.pictures.empty() || note.morePictures > 0)
        text += kMissingPicturesNote + PictureItems(note.pictures, note.morePictures) + "\n";
    if (note.PicturesPastBound())
        text += kPicturesPastBoundNote + PictureItems(note.picturesPastBound, note.morePicturesPastBound) + "\n";
    if (note.unclosedHatches > 0) text += kUnclosedHatchesNote + std::to_string(note.unclosedHatches) + "\n";
    if (note.cutHatches > 0) text += kNoteHead + HatchesCounted(note.cutHatches) + kCutHatchesWords + "\n";
    if (note.droppedHatches > 0)
        text += kNoteHead + HatchesCounted(note.droppedHatches) + kDroppedHatchesWords + "\n";
    if (note.limitHatches > 0) {
        text += kNoteHead + HatchesCounted(note.limitHatches) + kLimitHatchesWords + std::to_string(note.itemLimit) +
                kLimitHatchesEnd + "\n";
    }
    if (note.unbuiltDimensions > 0) text += kUnbuiltDimensionsNote + std::to_string(note.unbuiltDimensions) + "\n";
    if (note.dimensionsPastBound > 0) {
        text += kDimensionsPastBoundNote + std::to_string(LoadUnit::kMaxBuiltDimensionBlocks) +
                kDimensionsPastBoundWords + std::to_string(note.dimensionsPastBound) + "\n";
    }
    if (note.cutDimensionTexts > 0) {
        text += kCutDimensionTextsNote + std::to_string(LoadUnit::kMaxDimensionTextUnits) + kCutDimensionTextsWords +
                std::to_string(note.cutDimensionTexts) + "\n";
    }
    if (note.cellsLeftOut > 0) {
        text += kCellsLeftOutNote + std::to_string(note.cellBudget) + kCellsLeftOutWords +
                std::to_string(note.cellsLeftOut) + "\n";
    }
    if (note.lostCharStrings > 0) text += kLostCharsNote + std::to_string(note.lostCharStrings) + "\n";
    if (note.replacedCharStrings > 0) text += kReplacedCharsNote + std::to_string(note.replacedCharStrings) + "\n";
    if (note.codePageLines > 0) {
        text += kCodePageLinesNote + note.codePageLinesName + kCodePageLinesWords + std::to_string(note.codePageLines) +
                "\n";
    }
    if (note.cutStrings > 0) text += kCutStringsNote + std::to_string(note.cutStrings) + "\n";
    if (note.missingBlockInserts > 0)
        text += kMissingBlockInsertsNote + std::to_string(note.missingBlockInserts) + "\n";
    if (note.cycleCuts > 0) text += kCycleCutsNote + std::to_string(note.cycleCuts) + "\n";
    if (note.emptyPatternHatches > 0)
        text += kNoPatternLinesNote + std::to_string(note.emptyPatternHatches) + "\n";
    if (note.nonFiniteEntities > 0) text += kNonFiniteEntitiesNote + std::to_string(note.nonFiniteEntities) + "\n";
    if (note.noNumberEntities > 0) text += kNoNumberEntitiesNote + std::to_string(note.noNumberEntities) + "\n";
    if (note.codeLinesNotNumbers > 0) {
        text += kBadCodeLinesNote + std::to_string(note.codeLinesNotNumbers) + kBadCodeLinesWords +
                std::to_string(note.firstCodeLineNotNumber) + "\n";
    }
    return text;
}
