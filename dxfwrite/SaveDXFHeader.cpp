// The HEADER and CLASSES sections and the handle count behind "$HANDSEED".
// The header is a table: each variable names the versions that carry it and
// how its value is made; most values are fixed.
#include <cmath>

#include "common/Files.h"
#include "dxfwrite/SaveDXFWriter.h"

namespace SaveUnit {

namespace {

// Writes the fixed and computed header variables and the class list that precede the drawing's
// contents. OutHeader walks the kHeader table, keeps the entries whose version bits include the
// target's single bit, and lets the kind of each entry decide how its value is made. On the way it
// calls CountHandles, which predicts how many handles the whole file will need and also numbers
// the image files. The drawing's lists must therefore be complete before the header is written,
// and the image writers must come after it. OutClasses stands apart and depends just on the
// version and on whether there are image files.
enum Vers : unsigned char { V12 = 1, V2000 = 2, V2007 = 4, VNew = V2000 | V2007, VAll = V12 | VNew };

// The kinds up to Pt3 take their value from the table entry; those from AcadVer on are computed in
// OutHeader from the drawing, the source file or the target version. A new kind needs a case in
// that switch, otherwise its variable name would be written with no value after it.
enum class HV : unsigned char {
    Int,       // a: the integer, six columns
    Real,      // a: through the real rule
    Text,      // t: written exactly
    Name,      // t: name rule
    Pt2,       // a, b under 10, 20
    Pt3,       // a, b, c under 10, 20, 30
    AcadVer,
    MaintVer,
    ExtMin,
    ExtMax,
    LimMax,
    LtScale,
    Created,
    UCreated,
    Updated,
    UUpdated,
    InDwg,
    HandSeed,
};

// One header variable. The kind decides which value fields are read, and the helpers below fill
// the others with 0 or an empty string. The point kinds do not read code, because the point
// writers choose the group codes themselves.
struct HeaderVar {
    const char* name;
    unsigned char vers;
    HV kind;
    int code;
    double a, b, c;
    const char* t;
};

// The integer is held in the double field a and cast back when written, which is exact for the
// small whole numbers of the table.
constexpr HeaderVar I(const char* n, unsigned char v, int code, double a) { return {n, v, HV::Int, code, a, 0, 0, ""}; }
constexpr HeaderVar R(const char* n, unsigned char v, int code, double a) { return {n, v, HV::Real, code, a, 0, 0, ""}; }
// The text reaches Pair unchanged, so an empty string still yields a pair with an empty value and
// the variable keeps its place.
constexpr HeaderVar S(const char* n, unsigned char v, int code, const char* t) { return {n, v, HV::Text, code, 0, 0, 0, t}; }
// Differs from S in that the text goes through PairName, like the names of the drawing's own
// tables, and so follows the same name rule.
constexpr HeaderVar N(const char* n, unsigned char v, int code, const char* t) { return {n, v, HV::Name, code, 0, 0, 0, t}; }
constexpr HeaderVar P2(const char* n, unsigned char v, double a, double b) { return {n, v, HV::Pt2, 10, a, b, 0, ""}; }
constexpr HeaderVar P3(const char* n, unsigned char v, double a, double b, double c) {
    return {n, v, HV::Pt3, 10, a, b, c, ""};
}
// For values known just at writing time: the entry holds the kind and the group code and no
// constant.
constexpr HeaderVar C(const char* n, unsigned char v, HV k, int code) { return {n, v, k, code, 0, 0, 0, ""}; }

// "$CMATERIAL", "$INTERFEREOBJVS" and "$INTERFEREVPVS" are not written: they
// would name objects this file does not hold, or unrelated ones.
constexpr HeaderVar kHeader[] = {
    C("$ACADVER", VAll, HV::AcadVer, 1),
    C("$ACADMAINTVER", VNew, HV::MaintVer, 70),
    S("$DWGCODEPAGE", VAll, 3, "ANSI_932"),
    S("$LASTSAVEDBY", V2007, 1, "Quorva"),
    P3("$INSBASE", VAll, 0, 0, 0),
    C("$EXTMIN", VAll, HV::ExtMin, 10),
    C("$EXTMAX", VAll, HV::ExtMax, 10),
    P2("$LIMMIN", VAll, 0, 0),
    C("$LIMMAX", VAll, HV::LimMax, 10),
    I("$ORTHOMODE", VAll, 70, 0),
    I("$REGENMODE", VAll, 70, 1),
    I("$FILLMODE", VAll, 70, 1),
    I("$QTEXTMODE", VAll, 70, 0),
    I("$MIRRTEXT", VAll, 70, 0),
    I("$DRAGMODE", V12, 70, 2),
    C("$LTSCALE", VAll, HV::LtScale, 40),
    I("$OSMODE", V12, 70, 37),
    I("$ATTMODE", VAll, 70, 1),
    R("$TEXTSIZE", VAll, 40, 2.5),
    S("$TRACEWID", VAll, 40, "1.0"),
    N("$TEXTSTYLE", VAll, 7, "Standard"),
    S("$CLAYER", VAll, 8, "0"),
    N("$CELTYPE", VAll, 6, "ByLayer"),
    I("$CECOLOR", VAll, 62, 256),
    R("$CELTSCALE", VNew, 40, 1.0),
    I("$DISPSILH", VNew, 70, 0),
    R("$DIMSCALE", VAll, 40, 1.0),
    R("$DIMASZ", VAll, 40, 2.5),
    R("$DIMEXO", VAll, 40, 0.625),
    R("$DIMDLI", VAll, 40, 3.75),
    R("$DIMRND", VAll, 40, 0.0),
    R("$DIMDLE", VAll, 40, 0.0),
    R("$DIMEXE", VAll, 40, 1.25),
    R("$DIMTP", VAll, 40, 0.0),
    R("$DIMTM", VAll, 40, 0.0),
    R("$DIMTXT", VAll, 40, 2.5),
    R("$DIMCEN", VAll, 40, 2.5),
    R("$DIMTSZ", VAll, 40, 0.0),
    I("$DIMTOL", VAll, 70, 0),
    I("$DIMLIM", VAll, 70, 0),
    I("$DIMTIH", VAll, 70, 0),
    I("$DIMTOH", VAll, 70, 0),
    I("$DIMSE1", VAll, 70, 0),
    I("$DIMSE2", VAll, 70, 0),
    I("$DIMTAD", VAll, 70, 1),
    I("$DIMZIN", VAll, 70, 8),
    S("$DIMBLK", VAll, 1, ""),
    I("$DIMASO", VAll, 70, 1),
    I("$DIMSHO", VAll, 70, 1),
    S("$DIMPOST", VAll, 1, ""),
    S("$DIMAPOST", VAll, 1, ""),
    I("$DIMALT", VAll, 70, 0),
    I("$DIMALTD", VAll, 70, 3),
    R("$DIMALTF", VAll, 40, 0.03937007874016),
    R("$DIMLFAC", VAll, 40, 1.0),
    I("$DIMTOFL", VAll, 70, 1),
    R("$DIMTVP", VAll, 40, 0.0),
    I("$DIMTIX", VAll, 70, 0),
    I("$DIMSOXD", VAll, 70, 0),
    I("$DIMSAH", VAll, 70, 0),
    S("$DIMBLK1", VAll, 1, ""),
    S("$DIMBLK2", VAll, 1, ""),
    S("$DIMSTYLE", VAll, 2, "ISO-25"),
    I("$DIMCLRD", VAll, 70, 0),
    I("$DIMCLRE", VAll, 70, 0),
    I("$DIMCLRT", VAll, 70, 0),
    R("$DIMTFAC", VAll, 40, 1.0),
    R("$DIMGAP", VAll, 40, 0.625),
    I("$DIMJUST", VNew, 70, 0),
    I("$DIMSD1", VNew, 70, 0),
    I("$DIMSD2", VNew, 70, 0),
    I("$DIMTOLJ", VNew, 70, 0),
    I("$DIMTZIN", VNew, 70, 8),
    I("$DIMALTZ", VNew, 70, 0),
    I("$DIMALTTZ", VNew, 70, 0),
    I("$DIMUPT", VNew, 70, 0),
    I("$DIMDEC", VNew, 70, 2),
    I("$DIMTDEC", VNew, 70, 2),
    I("$DIMALTU", VNew, 70, 2),
    I("$DIMALTTD", VNew, 70, 3),
    S("$DIMTXSTY", VNew, 7, "Standard"),
    I("$DIMAUNIT", VNew, 70, 0),
    I("$DIMADEC", VNew, 70, 0),
    R("$DIMALTRND", VNew, 40, 0.0),
    I("$DIMAZIN", VNew, 70, 0),
    I("$DIMDSEP", VNew, 70, 44),
    I("$DIMATFIT", VNew, 70, 3),
    I("$DIMFRAC", VNew, 70, 0),
    S("$DIMLDRBLK", VNew, 1, ""),
    I("$DIMLUNIT", VNew, 70, 2),
    I("$DIMLWD", VNew, 70, -2),
    I("$DIMLWE", VNew, 70, -2),
    I("$DIMTMOVE", VNew, 70, 0),
    R("$DIMFXL", V2007, 40, 1.0),
    I("$DIMFXLON", V2007, 70, 0),
    R("$DIMJOGANG", V2007, 40, M_PI / 4),
    I("$DIMTFILL", V2007, 70, 0),
    I("$DIMTFILLCLR", V2007, 70, 0),
    I("$DIMARCSYM", V2007, 70, 0),
    S("$DIMLTYPE", V2007, 6, ""),
    S("$DIMLTEX1", V2007, 6, ""),
    S("$DIMLTEX2", V2007, 6, ""),
    I("$LUNITS", VAll, 70, 2),
    I("$LUPREC", VAll, 70, 4),
    R("$SKETCHINC", VAll, 40, 1.0),
    R("$FILLETRAD", VAll, 40, 0.0),
    I("$AUNITS", VAll, 70, 0),
    I("$AUPREC", VAll, 70, 0),
    S("$MENU", VAll, 1, "."),
    R("$ELEVATION", VAll, 40, 0.0),
    R("$PELEVATION", VAll, 40, 0.0),
    R("$THICKNESS", VAll, 40, 0.0),
    I("$LIMCHECK", VAll, 70, 0),
    I("$BLIPMODE", V12, 70, 0),
    R("$CHAMFERA", VAll, 40, 0.0),
    R("$CHAMFERB", VAll, 40, 0.0),
    R("$CHAMFERC", VNew, 40, 0.0),
    R("$CHAMFERD", VNew, 40, 0.0),
    I("$SKPOLY", VAll, 70, 0),
    C("$TDCREATE", VAll, HV::Created, 40),
    C("$TDUCREATE", VNew, HV::UCreated, 40),
    C("$TDUPDATE", VAll, HV::Updated, 40),
    C("$TDUUPDATE", VNew, HV::UUpdated, 40),
    C("$TDINDWG", VAll, HV::InDwg, 40),
    C("$TDUSRTIMER", VAll, HV::InDwg, 40),
    I("$USRTIMER", VAll, 70, 1),
    R("$ANGBASE", VAll, 50, 0.0),
    I("$ANGDIR", VAll, 70, 0),
    I("$PDMODE", VAll, 70, 0),
    R("$PDSIZE", VAll, 40, 0.0),
    R("$PLINEWID", VAll, 40, 0.0),
    I("$COORDS", V12, 70, 1),
    I("$SPLFRAME", VAll, 70, 0),
    I("$SPLINETYPE", VAll, 70, 6),
    I("$SPLINESEGS", VAll, 70, 8),
    I("$ATTDIA", V12, 70, 0),
    I("$ATTREQ", V12, 70, 1),
    I("$HANDLING", V12, 70, 1),
    C("$HANDSEED", VAll, HV::HandSeed, 5),
    I("$SURFTAB1", VAll, 70, 6),
    I("$SURFTAB2", VAll, 70, 6),
    I("$SURFTYPE", VAll, 70, 6),
    I("$SURFU", VAll, 70, 6),
    I("$SURFV", VAll, 70, 6),
    S("$UCSBASE", VNew, 2, ""),
    S("$UCSNAME", VAll, 2, ""),
    P3("$UCSORG", VAll, 0, 0, 0),
    P3("$UCSXDIR", VAll, 1, 0, 0),
    P3("$UCSYDIR", VAll, 0, 1, 0),
    S("$UCSORTHOREF", VNew, 2, ""),
    I("$UCSORTHOVIEW", VNew, 70, 0),
    P3("$UCSORGTOP", VNew, 0, 0, 0),
    P3("$UCSORGBOTTOM", VNew, 0, 0, 0),
    P3("$UCSORGLEFT", VNew, 0, 0, 0),
    P3("$UCSORGRIGHT", VNew, 0, 0, 0),
    P3("$UCSORGFRONT", VNew, 0, 0, 0),
    P3("$UCSORGBACK", VNew, 0, 0, 0),
    S("$PUCSBASE", VNew, 2, ""),
    S("$PUCSNAME", VAll, 2, ""),
    P3("$PUCSORG", VAll, 0, 0, 0),
    P3("$PUCSXDIR", VAll, 1, 0, 0),
    P3("$PUCSYDIR", VAll, 0, 1, 0),
    S("$PUCSORTHOREF", VNew, 2, ""),
    I("$PUCSORTHOVIEW", VNew, 70, 0),
    P3("$PUCSORGTOP", VNew, 0, 0, 0),
    P3("$PUCSORGBOTTOM", VNew, 0, 0, 0),
    P3("$PUCSORGLEFT", VNew, 0, 0, 0),
    P3("$PUCSORGRIGHT", VNew, 0, 0, 0),
    P3("$PUCSORGFRONT", VNew, 0, 0, 0),
    P3("$PUCSORGBACK", VNew, 0, 0, 0),
    I("$USERI1", VAll, 70, 0),
    I("$USERI2", VAll, 70, 0),
    I("$USERI3", VAll, 70, 0),
    I("$USERI4", VAll, 70, 0),
    I("$USERI5", VAll, 70, 0),
    R("$USERR1", VAll, 40, 0.0),
    R("$USERR2", VAll, 40, 0.0),
    R("$USERR3", VAll, 40, 0.0),
    R("$USERR4", VAll, 40, 0.0),
    R("$USERR5", VAll, 40, 0.0),
    I("$WORLDVIEW", VAll, 70, 1),
    I("$SHADEDGE", VAll, 70, 3),
    I("$SHADEDIF", VAll, 70, 70),
    I("$TILEMODE", VAll, 70, 1),
    I("$MAXACTVP", VAll, 70, 64),
    P3("$PINSBASE", VNew, 0, 0, 0),
    I("$PLIMCHECK", VAll, 70, 0),
    P3("$PEXTMIN", VAll, 0, 0, 0),
    P3("$PEXTMAX", VAll, 0, 0, 0),
    P2("$PLIMMIN", VAll, 0, 0),
    P2("$PLIMMAX", VAll, 12, 9),
    I("$UNITMODE", VAll, 70, 0),
    I("$VISRETAIN", VAll, 70, 1),
    I("$PLINEGEN", VAll, 70, 0),
    I("$PSLTSCALE", VAll, 70, 1),
    I("$TREEDEPTH", VNew, 70, 3020),
    S("$CMLSTYLE", VNew, 2, "Standard"),
    I("$CMLJUST", VNew, 70, 0),
    R("$CMLSCALE", VNew, 40, 20.0),
    I("$PROXYGRAPHICS", VNew, 70, 1),
    I("$MEASUREMENT", VNew, 70, 1),
    I("$CELWEIGHT", VNew, 370, -1),
    I("$ENDCAPS", VNew, 280, 0),
    I("$JOINSTYLE", VNew, 280, 0),
    I("$LWDISPLAY", VNew, 290, 0),
    I("$INSUNITS", VNew, 70, 4),
    S("$HYPERLINKBASE", VNew, 1, ""),
    S("$STYLESHEET", VNew, 1, ""),
    I("$XEDIT", VNew, 290, 1),
    I("$CEPSNTYPE", VNew, 380, 0),
    I("$PSTYLEMODE", VNew, 290, 1),
    S("$FINGERPRINTGUID", VNew, 2, "{6019E739-C788-4E54-93F8-ECD6D3CB3CA4}"),
    S("$VERSIONGUID", VNew, 2, "{B40E65E2-8CF7-4087-AAED-9AA55CE0143C}"),
    I("$EXTNAMES", VNew, 290, 1),
    R("$PSVPSCALE", VNew, 40, 0.0),
    I("$OLESTARTUP", VNew, 290, 0),
    I("$SORTENTS", V2007, 280, 127),
    I("$INDEXCTL", V2007, 280, 0),
    I("$HIDETEXT", V2007, 280, 1),
    I("$XCLIPFRAME", V2007, 290, 0),
    I("$HALOGAP", V2007, 280, 0),
    I("$OBSCOLOR", V2007, 70, 257),
    I("$OBSLTYPE", V2007, 280, 0),
    I("$INTERSECTIONDISPLAY", V2007, 280, 0),
    I("$INTERSECTIONCOLOR", V2007, 70, 257),
    I("$DIMASSOC", V2007, 280, 2),
    S("$PROJECTNAME", V2007, 1, ""),
    I("$CAMERADISPLAY", V2007, 290, 0),
    R("$LENSLENGTH", V2007, 40, 50.0),
    R("$CAMERAHEIGHT", V2007, 40, 0.0),
    R("$STEPSPERSEC", V2007, 40, 2.0),
    R("$STEPSIZE", V2007, 40, 6.0),
    R("$3DDWFPREC", V2007, 40, 2.0),
    R("$PSOLWIDTH", V2007, 40, 5.0),
    R("$PSOLHEIGHT", V2007, 40, 80.0),
    R("$LOFTANG1", V2007, 40, M_PI / 2),
    R("$LOFTANG2", V2007, 40, M_PI / 2),
    R("$LOFTMAG1", V2007, 40, 0.0),
    R("$LOFTMAG2", V2007, 40, 0.0),
    I("$LOFTPARAM", V2007, 70, 7),
    I("$LOFTNORMALS", V2007, 280, 1),
    R("$LATITUDE", V2007, 40, 37.795),
    R("$LONGITUDE", V2007, 40, -122.394),
    R("$NORTHDIRECTION", V2007, 40, 0.0),
    I("$TIMEZONE", V2007, 70, -8000),
    I("$LIGHTGLYPHDISPLAY", V2007, 280, 1),
    I("$TILEMODELIGHTSYNCH", V2007, 280, 1),
    I("$SOLIDHIST", V2007, 280, 1),
    I("$SHOWHIST", V2007, 280, 1),
    I("$DWFFRAME", V2007, 280, 2),
    I("$DGNFRAME", V2007, 280, 0),
    I("$REALWORLDSCALE", V2007, 290, 1),
    I("$INTERFERECOLOR", V2007, 62, 1),
    I("$CSHADOW", V2007, 280, 0),
    R("$SHADOWPLANELOCATION", V2007, 40, 0.0),
};

// TDateTime (days since 1899-12-30) as a Julian date.
constexpr double kJulianOfZero = 2415018.5;

}  // namespace

void TDXFFileWriter::OutHeader() {
    // Exactly one bit is set, so the mask test in the loop answers whether this version carries
    // the variable. VNew and VAll are combinations for the table and are not used as a target.
    const unsigned char ver = R12() ? V12 : R2007() ? V2007 : V2000;
    const double s = DrawScale();
    // Both dates come from the source file, not from the moment of writing. The offset turns days
    // since 1899-12-30 into a Julian date: a value of 1.5 becomes 2415020.0.
    const double created = GetFileCreateTime(m_.srcPath_) + kJulianOfZero;
    const double updated = GetFileWriteTime(m_.srcPath_) + kJulianOfZero;
    Pair(0, "SECTION");
    Pair(2, "HEADER");
    for (const HeaderVar& v : kHeader) {
        // The test comes before the name is written, so a variable of another version leaves no
        // trace, neither name nor value.
        if (!(v.vers & ver)) continue;
        Pair(9, v.name);
        switch (v.kind) {
            case HV::Int: PairInt(v.code, static_cast<long long>(v.a)); break;
            case HV::Real: OutReal(v.code, v.a); break;
            case HV::Text: Pair(v.code, v.t); break;
            case HV::Name: {
                std::u16string n;
                // Widens the characters one by one, which is correct for ASCII; a table name with
                // other characters would need a real conversion.
                for (const char* p = v.t; *p; ++p) n.push_back(static_cast<char16_t>(*p));
                PairName(v.code, n);
                break;
            }
            case HV::Pt2: OutPoint2(v.a, v.b); break;
            case HV::Pt3: OutPointN(0, v.a, v.b, v.c); break;
            // AC1009 is R12, AC1015 is 2000 and AC1021 is 2007. The value tells a reader which
            // format follows, so it has to agree with the R12 and R2007 tests used throughout the
            // writer.
            case HV::AcadVer: Pair(v.code, R12() ? "AC1009" : R2007() ? "AC1021" : "AC1015"); break;
            case HV::MaintVer: PairInt(v.code, R2007() ? 25 : 20); break;
            // The extents are stored unscaled and multiplied by the drawing scale here, as is the
            // paper size for the upper limit, so both end up in the same units.
            case HV::ExtMin: OutPointN(0, m_.MinWx * s, m_.MinWy * s, 0); break;
            case HV::ExtMax: OutPointN(0, m_.MaxWx * s, m_.MaxWy * s, 0); break;
            case HV::LimMax: OutPoint2(m_.papx * s, m_.papy * s); break;
            // Line type patterns are enlarged by the same factor as the extents: at a scale of 100
            // the value is 100.
            case HV::LtScale: OutReal(v.code, s); break;
            case HV::Created: OutReal(v.code, created); break;
            // The universal-time variables are the local ones less 0.375 day, which is 9 hours.
            // The offset is fixed and does not follow the machine's time zone: 08:00 becomes 23:00
            // of the day before.
            case HV::UCreated: OutReal(v.code, created - 0.375); break;
            case HV::Updated: OutReal(v.code, updated); break;
            case HV::UUpdated: OutReal(v.code, updated - 0.375); break;
            // A length of time in days, not a date; the Julian offset is in both terms and cancels
            // out. The same value serves as the user timer.
            case HV::InDwg: OutReal(v.code, updated - created); break;
            // The seed must lie above every handle in the file, hence one more than the predicted
            // last number. The call also assigns the image file handles, so this table entry is
            // more than a value to print.
            case HV::HandSeed: PairHex(v.code, CountHandles() + 1); break;
        }
    }
    Pair(0, "ENDSEC");
}

// Predicts the last handle before the entities are written, starting from the counter's present
// value. The result may be too high, for instance by a viewport inside a block, which is counted
// but not written; that just leaves numbers unused, whereas too low a result would let a reader
// give out a handle twice. Calling it again once the counter has moved would renumber the image
// files and break references already written.
int TDXFFileWriter::CountHandles() {
    const bool newer = !R12();
    // The layouts after the first paper space, matching the loop from 2 to Ltn in OutBlocks: Ltn 3
    // gives 2, and Ltn 0 or 1 gives none.
    const int further = std::max(m_.Ltn - 1, 0);
    long long r = m_.DXFHnd + m_.Ltn + 5;
    // These versions also give a handle to each line type, layer, text style, layout and block
    // definition, so the table sizes are added.
    if (newer) r += m_.ltpn() + m_.layn() + m_.mstn() + m_.Ltn + m_.deBlockDefN() + 22;
    r += 6;
    // The blocks of the further layouts, which the reserved numbers above
    // do not cover once there are ten or more layouts.
    r += 2LL * further;
    // An R12 ellipse is a polyline of at most 73 vertices and its SEQEND.
    constexpr int kR12EllipseRecords = 74;
    // Counts one handle per entity and then adds the extra ones of the kinds that need more. A
    // polyline of 5 vertices adds 6 to its own, giving the 7 that OutEntPLine uses. These extras
    // must be kept in step with the entity writers.
    const auto entities = [&r, newer](const std::vector<TDXF_EntNo>& no, const std::vector<TDXF_PLine>& pl) {
        r += static_cast<long long>(no.size());
        for (const TDXF_EntNo& e : no) {
            if (e.tp == kEntImage) {
                r += 1;
            } else if (e.tp == kEntEllipse && !newer) {
                // The larger case is assumed for each ellipse: an open one uses all 74 extra
                // handles, a full one uses 73 and leaves a number free.
                r += kR12EllipseRecords;
            } else if (e.tp == kEntPLine && e.no >= 0 && static_cast<std::size_t>(e.no) < pl.size()) {
                r += pl[static_cast<std::size_t>(e.no)].vn() + 1;
            }
        }
    };
    for (const TDXF_BlockDef& b : m_.deBlockDef) {
        // The BLOCK and ENDBLK records of the definition, on top of its entities.
        r += 2;
        entities(b.dmNo, b.dmPLin);
    }
    // This list holds the entities of every space, and each is counted once, whether it is later
    // written in a layout's block or in the ENTITIES section.
    entities(m_.deNo, m_.dePLin);
    // R12 stops here: its images are skipped, so no file handle is needed.
    if (!newer) return static_cast<int>(r);
    r += 3;
    r += 4;  // the four dictionaries of the OBJECTS section
    // Numbers the image files one after another, above everything counted so far, so they cannot
    // meet the handles the running counter gives out. With r at 500 the first file gets 501.
    // OutEntImage writes these numbers under group 340.
    for (TDXF_FileNameList& f : m_.deFList) f.hnd = static_cast<int>(++r);
    return static_cast<int>(r);
}

// Writes one class record. The flag ism chooses between the two application names, and entity is 1
// for a class whose instances are drawn entities and 0 for plain objects.
void TDXFFileWriter::OutClass(const char* rec, const char* cls, bool ism, int flags, int count, int entity) {
    Pair(0, "CLASS");
    Pair(1, rec);
    Pair(2, cls);
    Pair(3, ism ? "ISM" : "ObjectDBX Classes");
    PairInt9(90, flags);
    // The instance count is a group that the 2000 format does not have, so there the count
    // argument is ignored.
    if (R2007()) PairInt9(91, count);
    PairInt(280, 0);
    PairInt(281, entity);
}

void TDXFFileWriter::OutClasses() {
    Pair(0, "SECTION");
    Pair(2, "CLASSES");
    OutClass("ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", false, 0, 1, 0);
    // Declared for the 2000 format alone; their count of 0 is never written, since group 91 is
    // left out there.
    if (!R2007()) {
        OutClass("ACDBPLACEHOLDER", "AcDbPlaceHolder", false, 0, 0, 0);
        OutClass("LAYOUT", "AcDbLayout", false, 0, 0, 0);
    }
    // The counts in these calls are constants and are not taken from the drawing.
    OutClass("DICTIONARYVAR", "AcDbDictionaryVar", false, 0, 5, 0);
    OutClass("TABLESTYLE", "AcDbTableStyle", false, 4095, 1, 0);
    OutClass("MATERIAL", "AcDbMaterial", false, 1153, 3, 0);
    OutClass("VISUALSTYLE", "AcDbVisualStyle", false, 4095, 16, 0);
    OutClass("SCALE", "AcDbScale", false, 1153, 33, 0);
    OutClass("MLEADERSTYLE", "AcDbMLeaderStyle", false, 4095, 2, 0);
    OutClass("CELLSTYLEMAP", "AcDbCellStyleMap", false, 1152, 5, 0);
    // The image classes are declared just when the drawing refers to an image file. IMAGE alone is
    // marked as an entity, because its records stand among the drawing's entities.
    if (m_.deFListN() > 0) {
        OutClass("RASTERVARIABLES", "AcDbRasterVariables", true, 0, 4, 0);
        OutClass("IMAGEDEF", "AcDbRasterImageDef", true, 0, 4, 0);
        OutClass("IMAGE", "AcDbRasterImage", true, 127, 5, 1);
        OutClass("IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", true, 1, 4, 0);
    }
    Pair(0, "ENDSEC");
}

}  // namespace SaveUnit
