/*
 * Loads, corrects and saves the line-type tables as a plain sequence of lines. OpenTblFile first
 * resets every pattern to the defaults, then lets ReadPattern overwrite them in place through one
 * TLineReader, whose position carries on from pattern to pattern. Numbers pass through the Check
 * functions on the way in, so a damaged value becomes a valid one without shifting the lines after
 * it. SaveTblFile writes the same order of lines back. LtpTableKeys is derived from the names and
 * has to be rebuilt with MakeLtpTableKeys after they change.
 */
#include "common/LtypeTable.h"

#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLines.h"
#include "common/TextTrim.h"

#include <algorithm>

namespace {

struct TDefaultName {
    const char16_t* name;
    int no;
};

// Lower-case names still get upper-case keys, since MakeLtpTableKeys passes them through
// LtpTableName: "dotted" has the key "DOTTED".
constexpr TDefaultName kDefaultNames[] = {
    {u"CONTINUOUS", 1},
    {u"DOT", 2},
    {u"DOT2", 2},
    {u"DOTX2", 2},
    {u"DASHED", 4},
    {u"DASHED2", 3},
    {u"DASHEDX2", 19},
    {u"HIDDEN", 4},
    {u"HIDDEN2", 3},
    {u"HIDDENX2", 18},
    {u"BORDER", 6},
    {u"BORDER2", 5},
    {u"BORDERX2", 16},
    {u"CENTER", 6},
    {u"CENTER2", 5},
    {u"CENTERX2", 16},
    {u"DASHDOT", 6},
    {u"DASHDOT2", 5},
    {u"DASHDOTX2", 16},
    {u"DIVIDE", 8},
    {u"DIVIDE2", 7},
    {u"DIVIDEX2", 17},
    {u"PHANTOM", 8},
    {u"PHANTOM2", 7},
    {u"PHANTOMX2", 17},
    {u"ACAD_ISO01W100", 31},
    {u"ACAD_ISO02W100", 32},
    {u"ACAD_ISO03W100", 33},
    {u"ACAD_ISO04W100", 34},
    {u"ACAD_ISO05W100", 35},
    {u"ACAD_ISO06W100", 36},
    {u"ACAD_ISO07W100", 37},
    {u"ACAD_ISO08W100", 38},
    {u"ACAD_ISO09W100", 39},
    {u"ACAD_ISO10W100", 40},
    {u"ACAD_ISO11W100", 41},
    {u"ACAD_ISO12W100", 42},
    {u"ACAD_ISO13W100", 43},
    {u"ACAD_ISO14W100", 44},
    {u"ACAD_ISO15W100", 45},
    {u"DOT1", 2},
    {u"DASHED1", 2},
    {u"DASHED3", 4},
    {u"CENTER1", 5},
    {u"PHANTOM1", 7},
    {u"DUMMY", 1},
    {u"RAND1", 11},
    {u"RAND2", 12},
    {u"RAND3", 13},
    {u"RAND4", 14},
    {u"RAND5", 15},
    {u"LONG1", 16},
    {u"LONG2", 17},
    {u"LONG3", 18},
    {u"LONG4", 19},
    {u"dashed_spaced", 33},
    {u"long_dashed_dotted", 34},
    {u"long_dashed_double-dotted", 35},
    {u"long_dashed_triplicate-dotted", 36},
    {u"dotted", 37},
    {u"chain", 38},
    {u"chain_double_dash", 39},
    {u"dashed_dotted", 40},
    {u"double-dashed_dotted", 41},
    {u"dashed_double-dotted", 42},
    {u"double-dashed_double-dotted", 43},
    {u"dashed_triplicate-dotted", 44},
    {u"double-dashed_triplicate-dotted", 45},
    {u"undefined", 31},
};

TLtypeTable MakeDefaultPattern()
{
    TLtypeTable t;
    for (TLtypeItem& item : t.JwwSLtype) {
        item.udot = 32;
        item.seg = 2;
        item.pitch = {5, 1, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01};
    }
    for (const TDefaultName& d : kDefaultNames) {
        t.dxftransL.emplace_back(d.name);
        t.dxftransA.push_back(d.no);
    }
    return t;
}

int CheckUdot(int v) { return (v == 8 || v == 16 || v == 32) ? v : 32; }
int CheckSeg(int v) { return (v == 2 || v == 4 || v == 6 || v == 8) ? v : 2; }

// The lower bound also catches an unreadable number, which arrives as 0, and it is the smallest
// length that the two decimals of SaveTblFile can show.
double CheckPitch(double v)
{
    if (v <= 0.01) return 0.01;
    if (v >= 1000) return 1000;
    return v;
}

// Hands out the file's lines in order; false once they are used up.
class TLineReader {
public:
    // Holds a reference, so the lines must outlive the reader.
    explicit TLineReader(const std::vector<std::u16string>& lines) : lines_(lines) {}
    bool Next(std::u16string& s)
    {
        if (pos_ >= lines_.size()) return false;
        s = lines_[pos_++];
        return true;
    }
    // False means only that the lines ran out. Text that is no number still uses up its line and
    // gives 0, which the caller's check then corrects.
    bool NextInt(int& v)
    {
        std::u16string s;
        if (!Next(s)) return false;
        v = StrToIntZ(TrimBlankCtrl(s));
        return true;
    }
    bool NextReal(double& v)
    {
        std::u16string s;
        if (!Next(s)) return false;
        v = StrToRealZ(TrimBlankCtrl(s));
        return true;
    }

private:
    const std::vector<std::u16string>& lines_;
    std::size_t pos_ = 0;
};

// One pattern from the reader; false when the file ended within it.
bool ReadPattern(TLineReader& in, TLtypeTable& t)
{
    // Each value is stored as soon as it is read, so an early return keeps what came before it and
    // leaves the defaults in the rest.
    for (TLtypeItem& item : t.JwwSLtype) {
        int v = 0;
        if (!in.NextInt(v)) return false;
        item.udot = CheckUdot(v);
        if (!in.NextInt(v)) return false;
        item.seg = CheckSeg(v);
        for (double& p : item.pitch) {
            double r = 0;
            if (!in.NextReal(r)) return false;
            p = CheckPitch(r);
        }
    }
    int n = 0;
    if (!in.NextInt(n)) return false;
    // Cleared only once the count has been read: a file that ends before it keeps the default
    // names.
    t.dxftransL.clear();
    t.dxftransA.clear();
    for (int i = 0; i < n; ++i) {
        std::u16string name;
        int no = 0;
        // Both lines of a pair are read before either list grows, which keeps the two lists
        // equally long. A count larger than the file holds ends here too.
        if (!in.Next(name) || !in.NextInt(no)) return false;
        t.dxftransL.push_back(UpperStr(name));
        t.dxftransA.push_back(CheckLtpTableNumber(no));
    }
    return true;
}

}  // namespace

const TLtypeTable& DefaultLtpPattern()
{
    // Built on the first call and shared from then on; callers that need to change a pattern work
    // on a copy.
    static const TLtypeTable pattern = MakeDefaultPattern();
    return pattern;
}

int CheckLtpTableNumber(int n)
{
    if (n <= 0 || n == 10 || (n >= 20 && n <= 30) || n == 46 || n > 62) return 1;
    return n;
}

std::u16string LtpTableName(const std::u16string& line)
{
    const std::size_t semi = line.find(u';');
    // The comment is cut off before trimming, so the blank in front of the ";" goes as well:
    // "center ; axis" gives "CENTER".
    return UpperStr(TrimBlankCtrl(semi == std::u16string::npos ? line : line.substr(0, semi)));
}

TLtypeTables::TLtypeTables()
{
    LtpTable.fill(DefaultLtpPattern());
    MakeLtpTableKeys();
}

void TLtypeTables::OpenTblFile(const std::filesystem::path& fn, std::uintmax_t maxBytes)
{
    // Resetting first keeps values of an earlier load from showing through when the new file is
    // short or cannot be read.
    LtpTable.fill(DefaultLtpPattern());
    LtpTableN = 0;

    TTextLines file;
    if (file.LoadFromFile(fn, maxBytes)) {
        TLineReader in(file.Lines);
        int n = 0;
        if (in.NextInt(n)) {
            // SelectedLtpPattern and SelectedLtpKeys index their arrays with this number
            // unchecked, so one outside 0-4 must not get in.
            if (n >= 0 && n < kLtpPatternCount) LtpTableN = n;
            // The first pattern cut short ends the loop, and the patterns after it stay at their
            // defaults.
            for (TLtypeTable& t : LtpTable)
                if (!ReadPattern(in, t)) break;
        }
    }
    // Needed after a failed load too, because the names were reset above.
    MakeLtpTableKeys();
}

bool TLtypeTables::SaveTblFile(const std::filesystem::path& fn) const
{
    TTextLines file;
    std::vector<std::u16string>& out = file.Lines;
    out.push_back(IntToStrZ(LtpTableN));
    // A pattern takes 16 x 10 lines, one for the count and two per name: 299 with the 69 default
    // names, so five of them and the selection line make 1496.
    for (const TLtypeTable& t : LtpTable) {
        for (const TLtypeItem& item : t.JwwSLtype) {
            out.push_back(IntToStrZ(item.udot));
            out.push_back(IntToStrZ(item.seg));
            for (double p : item.pitch) out.push_back(RealToStrF(2, p));
        }
        // The lists are public and may differ in length; the shorter one sets the count, so the
        // pairs written match it.
        const std::size_t n = std::min(t.dxftransL.size(), t.dxftransA.size());
        out.push_back(IntToStrZ(static_cast<int>(n)));
        for (std::size_t i = 0; i < n; ++i) {
            out.push_back(UpperStr(t.dxftransL[i]));
            out.push_back(IntToStrZ(t.dxftransA[i]));
        }
    }
    return file.SaveToFileUtf8(fn);
}

void TLtypeTables::MakeLtpTableKeys()
{
    for (std::size_t p = 0; p < LtpTable.size(); ++p) {
        std::vector<std::u16string>& keys = LtpTableKeys[p];
        keys.clear();
        keys.reserve(LtpTable[p].dxftransL.size());
        // Keys keep the order of the names, so the index of a key found here also picks its number
        // in dxftransA.
        for (const std::u16string& entry : LtpTable[p].dxftransL) keys.push_back(LtpTableName(entry));
    }
}
