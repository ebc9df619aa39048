#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "dxfread/DxfEntitiesRead.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

// A section runs from the line after its name pair to the line of the pair
// that closes it: the next SECTION, ENDSEC or EOF. A section still open at the
// end of the file (a truncated file) ends after its last whole pair, so that
// what came before the cut is read.

namespace {

const std::array<std::u16string, 6> kSectionNames = {u"HEADER", u"CLASSES", u"TABLES",
                                                     u"BLOCKS", u"ENTITIES", u"OBJECTS"};

// The length of a line once blanks and control characters are removed and it
// is upper-cased, when that follows from its bytes alone (ASCII, which
// upper-casing keeps at one character per byte); -1 otherwise.
int CleanAsciiLength(std::string_view bytes) {
    int n = 0;
    for (unsigned char c : bytes) {
        if (c >= 0x80) return -1;
        if (c > 0x20) ++n;
    }
    return n;
}

bool MayBe(std::string_view bytes, std::initializer_list<int> lengths) {
    const int n = CleanAsciiLength(bytes);
    return n < 0 || std::find(lengths.begin(), lengths.end(), n) != lengths.end();
}

}  // namespace

const std::vector<TDXFmodel::TSectionMark>& TDXFmodel::SectionMarks() const {
    if (marksBuilt_) return marks_;
    marks_.clear();
    int bad = 0;
    int badBeforeEof = 0;
    bool eofSeen = false;
    firstBadCodeLine_ = 0;
    for (int i = 0; i + 1 < buffer.size(); i += 2) {
        StopCheck(i);
        const int plain = PlainGroupCode(i);
        const std::optional<int> read = plain >= 0 ? std::optional<int>(plain) : GroupCodeOf(i);
        if (!read) {
            if (bad++ == 0) firstBadCodeLine_ = i + 1;
        }
        const int code = read.value_or(0);
        // Most values cannot clean up to a keyword; their length shows it
        // without decoding them.
        if (code == 0 && MayBe(buffer.Bytes(i + 1), {3, 6, 7})) {
            const std::u16string v = CleanValue(i + 1);
            if (v == u"SECTION") {
                marks_.push_back({TSectionMark::Open, i, {}});
            } else if (v == u"ENDSEC" || v == u"EOF") {
                marks_.push_back({TSectionMark::Close, i, {}});
                if (v == u"EOF") {
                    eofSeen = true;
                    badBeforeEof = bad;
                }
            }
        } else if (code == 2 && MayBe(buffer.Bytes(i + 1), {6, 7, 8})) {
            std::u16string v = CleanValue(i + 1);
            if (std::find(kSectionNames.begin(), kSectionNames.end(), v) != kSectionNames.end()) {
                marks_.push_back({TSectionMark::Name, i, std::move(v)});
            }
        }
    }
    eofSeen_ = eofSeen;
    badCodeLines_ = eofSeen ? badBeforeEof : bad;
    if (badCodeLines_ == 0) firstBadCodeLine_ = 0;
    marksBuilt_ = true;
    return marks_;
}

bool TDXFmodel::EndsInsideSection() const {
    const auto& marks = SectionMarks();
    const auto last = std::find_if(marks.rbegin(), marks.rend(),
                                   [](const TSectionMark& m) { return m.kind != TSectionMark::Name; });
    return last != marks.rend() && last->kind == TSectionMark::Open;
}

bool TDXFmodel::HoldsEndMarker() const {
    SectionMarks();
    if (eofSeen_) return true;
    // A last line without its line end is no line, but an "EOF" there ends
    // the file as well as one with it: many writers leave the last line
    // open. Its group code is then the file's last line.
    const int last = buffer.size() - 1;
    if (last < 0 || (last & 1) != 0 || GroupCode(last) != 0) return false;
    std::string word;
    for (const char c : buffer.Tail()) {
        if (static_cast<unsigned char>(c) <= 0x20) continue;
        if (word.size() == 3) return false;
        word += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    return word == "EOF";
}

void TDXFmodel::FindSection(const std::u16string& name, int from, int& start, int& end) const {
    start = end = -1;
    bool open = false;
    bool inside = false;
    const auto& marks = SectionMarks();
    auto it = std::lower_bound(marks.begin(), marks.end(), from,
                               [](const TSectionMark& m, int line) { return m.line < line; });
    for (; it != marks.end(); ++it) {
        switch (it->kind) {
            case TSectionMark::Open:
                if (inside) end = it->line;
                open = true;
                inside = false;
                break;
            case TSectionMark::Close:
                if (inside) end = it->line;
                open = inside = false;
                break;
            case TSectionMark::Name:
                // The first name pair starts the section; a later pair with
                // the same value inside it (a layer or block of that name)
                // does not.
                if (open && !inside && it->name == name) {
                    start = it->line + 2;
                    inside = true;
                }
                break;
        }
        if (end >= 0 && !inside) break;
    }
    if (inside && end < 0) end = PairsEnd();
}

std::vector<TDXFmodel::TSectionRange> TDXFmodel::SectionRanges(const std::u16string& name, int start,
                                                                int end) const {
    std::vector<TSectionRange> ranges;
    // A drawing may repeat a section (recovered or concatenated files): its
    // later copies hold more of the same lists.
    while (start >= 0 && end >= start) {
        ranges.push_back({start, end});
        const int from = end;
        FindSection(name, from, start, end);
    }
    return ranges;
}

int TDXFmodel::ReleaseFloor(std::initializer_list<const std::vector<TSectionRange>*> later) const {
    int floor = buffer.size();
    for (const auto* ranges : later) {
        for (const auto& r : *ranges) floor = std::min(floor, r.start);
    }
    return floor;
}

void TDXFmodel::GetHeaderInfo() {
    HeaderInfo = {};
    FindSection(u"HEADER", 0, HeaderInfoStart, HeaderInfoEnd);
    for (const auto& r : SectionRanges(u"HEADER", HeaderInfoStart, HeaderInfoEnd)) {
        // Group-0 pairs inside HEADER are passed over.
        for (int i = r.start; i + 1 < r.end; i += 2) {
            const int code = GroupCode(i);
            if (code != 0) HeaderInfo.push_back({code, RawValue(i + 1)});
        }
    }
    HeaderInfo.shrink_to_fit();
}

// The sections are expected in the order HEADER, CLASSES, TABLES, BLOCKS,
// ENTITIES, OBJECTS: each is looked for only after the bounds of those before
// it that were found.

void TDXFmodel::FindClassSection() {
    const int from = std::max({0, HeaderInfoStart, HeaderInfoEnd});
    FindSection(u"CLASSES", from, ClassInfoStart, ClassInfoEnd);
}

void TDXFmodel::FindTableSection() {
    const int from = std::max({0, HeaderInfoStart, HeaderInfoEnd, ClassInfoStart, ClassInfoEnd});
    FindSection(u"TABLES", from, TableInfoStart, TableInfoEnd);
}

void TDXFmodel::FindBlockSection() {
    const int from = std::max({0, HeaderInfoStart, HeaderInfoEnd, ClassInfoStart, ClassInfoEnd,
                               TableInfoStart, TableInfoEnd});
    FindSection(u"BLOCKS", from, BlockInfoStart, BlockInfoEnd);
}

void TDXFmodel::FindEntitySection() {
    const int from = std::max({0, HeaderInfoStart, HeaderInfoEnd, ClassInfoStart, ClassInfoEnd,
                               TableInfoStart, TableInfoEnd, BlockInfoStart, BlockInfoEnd});
    FindSection(u"ENTITIES", from, EntityInfoStart, EntityInfoEnd);
}

void TDXFmodel::FindObjectSection() {
    const int from = std::max({0, HeaderInfoStart, HeaderInfoEnd, ClassInfoStart, ClassInfoEnd,
                               TableInfoStart, TableInfoEnd, BlockInfoStart, BlockInfoEnd,
                               EntityInfoStart, EntityInfoEnd});
    FindSection(u"OBJECTS", from, ObjectInfoStart, ObjectInfoEnd);
}

}  // namespace LoadUnit
