// The OBJECTS section (R2000+): the root dictionary and its four
// dictionaries, the plot-style placeholder, one LAYOUT per space and, when
// images are registered, the image dictionary, raster variables, IMAGEDEFs
// and image reactors. Also the end of file and the copy of the image files.
#include "common/Files.h"
#include "common/Strings.h"
#include "dxfwrite/SaveDXFWriter.h"
#include "platform/ImageFileCopy.h"

namespace SaveUnit {

namespace {

std::u16string LayoutName(int i) {
    std::u16string s = u"レイアウト";
    for (const char c : std::to_string(i)) s.push_back(static_cast<char16_t>(c));
    return s;
}

}  // namespace

// f(image) for every image written by the entity writers: block definitions
// first, each in its own order, then the drawing order.
template <class F>
void TDXFFileWriter::ForEachImage(F f) {
    for (const TDXF_BlockDef& b : m_.deBlockDef)
        for (const TDXF_EntNo& e : b.dmNo)
            if (e.tp == kEntImage) f(b.dmImag[static_cast<std::size_t>(e.no)]);
    for (const TDXF_EntNo& e : m_.deNo)
        if (e.tp == kEntImage) f(m_.deImag[static_cast<std::size_t>(e.no)]);
}

void TDXFFileWriter::OutLayout(int hnd, int owner, double p, double q, int flags, int plotType,
                               const std::u16string& name, int tab, int blockRecord) {
    Pair(0, "LAYOUT");
    PairHex(5, hnd);
    Pair(102, "{ACAD_REACTORS");
    PairHex(330, owner);
    Pair(102, "}");
    PairHex(330, owner);
    Pair(100, "AcDbPlotSettings");
    Pair(1, "");
    Pair(2, "none_device");
    Pair(4, "");
    Pair(6, "");
    for (const int c : {40, 41, 42, 43}) OutReal(c, 0.0);
    OutReal(44, p);
    OutReal(45, q);
    for (const int c : {46, 47, 48, 49, 140, 141}) OutReal(c, 0.0);
    OutReal(142, 1.0);
    OutReal(143, 1.0);
    PairInt(70, flags);
    PairInt(72, 1);
    PairInt(73, 0);
    PairInt(74, plotType);
    Pair(7, "");
    PairInt(75, 16);
    OutReal(147, 1.0);
    OutReal(148, 0.0);
    OutReal(149, 0.0);
    Pair(100, "AcDbLayout");
    PairStr(1, name);
    PairInt(70, 1);
    PairInt(71, tab);
    OutPoint2(0, 0);
    OutReal(11, m_.papx);
    OutReal(21, m_.papy);
    OutPointN(2, 0, 0, 0);
    OutPointN(4, m_.MinWx, m_.MinWy, 0);
    OutPointN(5, m_.MaxWx, m_.MaxWy, 0);
    OutReal(146, 0.0);
    OutPointN(3, 0, 0, 0);
    OutPointN(6, 1, 0, 0);
    OutPointN(7, 0, 1, 0);
    PairInt(76, 0);
    PairHex(330, blockRecord);
}

void TDXFFileWriter::OutObjects() {
    if (R12()) return;
    const bool images = m_.deFListN() > 0;
    const int root = m_.Ltn + 3;
    const int d1 = m_.DXFHnd, d2 = d1 + 1, d3 = d1 + 2, d4 = d1 + 3;
    const auto owned = [&](int owner) {
        Pair(102, "{ACAD_REACTORS");
        PairHex(330, owner);
        Pair(102, "}");
        PairHex(330, owner);
    };

    Pair(0, "SECTION");
    Pair(2, "OBJECTS");
    Pair(0, "DICTIONARY");
    PairHex(5, root);
    Pair(330, "0");
    Pair(100, "AcDbDictionary");
    PairInt(281, 1);
    Pair(3, "ACAD_COLOR");
    PairHex(350, d1);
    Pair(3, "ACAD_GROUP");
    PairHex(350, d2);
    Pair(3, "ACAD_LAYOUT");
    PairHex(350, d3);
    Pair(3, "ACAD_PLOTSTYLENAME");
    PairHex(350, d4);
    if (images) {
        Pair(3, "ACAD_IMAGE_DICT");
        PairHex(350, m_.Ltn + 4);
        Pair(3, "ACAD_IMAGE_VARS");
        PairHex(350, m_.Ltn + 5);
    }
    if (images) {
        ForEachImage([&](const TDXF_Image& im) {
            if (im.hnd == 0) return;  // left out by the entity writer
            Pair(0, "IMAGEDEF_REACTOR");
            PairHex(5, im.hnd + 1);
            PairHex(330, im.hnd);
            Pair(100, "AcDbRasterImageDefReactor");
            PairInt9(90, 2);
            PairHex(330, im.hnd);
        });
    }
    for (int k = 0; k < 2; ++k) {  // ACAD_COLOR, ACAD_GROUP: no entries
        Pair(0, "DICTIONARY");
        OutHandle();
        owned(root);
        Pair(100, "AcDbDictionary");
        PairInt(281, 1);
    }
    Pair(0, "DICTIONARY");
    OutHandle();
    owned(root);
    Pair(100, "AcDbDictionary");
    PairInt(281, 1);
    Pair(3, "Model");
    Pair(350, "2");
    for (int i = 1; i <= m_.Ltn; ++i) {
        PairStr(3, LayoutName(i));
        PairHex(350, i + 2);
    }
    Pair(0, "ACDBDICTIONARYWDFLT");
    OutHandle();
    owned(root);
    Pair(100, "AcDbDictionary");
    PairInt(281, 1);
    Pair(3, "Normal");
    Pair(350, "1");
    Pair(100, "AcDbDictionaryWithDefault");
    Pair(340, "1");
    Pair(0, "ACDBPLACEHOLDER");
    Pair(5, "1");
    owned(d4);

    OutLayout(2, d3, m_.papx, m_.papy, 11952, 0, u"Model", 0, m_.hn_blk + 1);
    for (int i = 1; i <= m_.Ltn; ++i) {
        double p = m_.papx, q = m_.papy;
        if (m_.Spa == 1 && i == 2) {
            p = q = 0;
        } else if (m_.Spa == 2) {
            if (i <= m_.zw_wn()) {
                const TJwZumenWakuWork& z = m_.zw_w[static_cast<std::size_t>(i - 1)];
                p = z.x2 - z.x1;
                q = z.y2 - z.y1;
            } else {
                p = q = 0;
            }
        }
        OutLayout(i + 2, d3, p, q, 688, 5, LayoutName(i), i, m_.hn_blk + i + 1);
    }

    if (images) {
        Pair(0, "DICTIONARY");
        PairHex(5, m_.Ltn + 4);
        owned(root);
        Pair(100, "AcDbDictionary");
        PairInt(281, 1);
        for (const TDXF_FileNameList& f : m_.deFList) {
            PairStr(3, GetFileNameExt(f.dst));
            PairHex(350, f.hnd);
        }
        Pair(0, "RASTERVARIABLES");
        PairHex(5, m_.Ltn + 5);
        owned(root);
        Pair(100, "AcDbRasterVariables");
        PairInt9(90, 0);
        PairInt(70, 1);
        PairInt(71, 1);
        PairInt(72, 1);
        for (const TDXF_FileNameList& f : m_.deFList) {
            Pair(0, "IMAGEDEF");
            PairHex(5, f.hnd);
            Pair(102, "{ACAD_REACTORS");
            PairHex(330, m_.Ltn + 4);
            // Names compare case-blind, as the image writer's lookup does.
            const std::u16string src = UpperStr(f.src);
            ForEachImage([&](const TDXF_Image& im) {
                if (im.hnd != 0 && UpperStr(im.fna) == src) PairHex(330, im.hnd + 1);
            });
            Pair(102, "}");
            PairHex(330, m_.Ltn + 4);
            Pair(100, "AcDbRasterImageDef");
            PairInt9(90, 0);
            PairStr(1, GetFileNameExt(f.dst));
            OutReal(10, f.ix);
            OutReal(20, f.iy);
            OutReal(11, f.sx / f.ix);
            OutReal(21, f.sy / f.iy);
            PairInt(280, 1);
            PairInt(281, 0);
        }
    }
    Pair(0, "ENDSEC");
}

void TDXFmodel::CopyImageFiles() {
    // The names come from the drawing: only pictures are copied, within the
    // bounds of one output; a failed copy leaves no file and never removes
    // or replaces one that was there, and an identical copy is kept as it is.
    TImageCopyBudget budget;
    for (const TDXF_FileNameList& f : deFList) CopyImageFile(LocalPath(f.src), LocalPath(f.dst), budget);
}

}  // namespace SaveUnit
