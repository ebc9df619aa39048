#include <gtest/gtest.h>

#include "common/Encoding.h"
#include "dxfread/DxfEntityName.h"
#include "dxfread/DxfEntityRead.h"

namespace {

// Every kind the reader knows, and kinds of real files it only counts (from
// AutoCAD, its verticals and other programs), can be entity names.
TEST(DxfEntityName, RealEntityTypeNamesAre) {
    const char16_t* const read[] = {
        u"LINE",   u"POINT",   u"CIRCLE",    u"ARC",        u"ELLIPSE",   u"XLINE",  u"RAY",    u"PLINE",
        u"POLYLINE", u"VERTEX", u"SEQEND",   u"LWPOLYLINE", u"SPLINE",    u"MLINE",  u"TRACE",  u"SOLID",
        u"3DFACE", u"3DSOLID", u"BODY",      u"HATCH",      u"REGION",    u"IMAGE",  u"TEXT",   u"MTEXT",
        u"ATTDEF", u"ATTRIB",  u"DIMENSION", u"TOLERANCE",  u"LEADER",    u"VIEWPORT", u"INSERT"};
    for (const char16_t* name : read) {
        EXPECT_GE(LoadUnit::EntKindOfName(name), 0) << StrToUtf8Bytes(name);
        EXPECT_TRUE(LoadUnit::CanBeEntityName(name)) << StrToUtf8Bytes(name);
    }
    const char16_t* const counted[] = {
        u"ACAD_TABLE", u"MULTILEADER", u"MESH",        u"WIPEOUT",         u"HELIX",      u"3DLINE",
        u"OLE2FRAME",  u"OLEFRAME",    u"ARC_DIMENSION", u"ACAD_PROXY_ENTITY", u"PDFUNDERLAY", u"LIGHT",
        u"SUN",        u"SHAPE",       u"RTEXT",       u"AECC_COGO_POINT", u"ACIDBLOCKREFERENCE",
        u"EXTRUDEDSURFACE",
        // Compared as keywords are: blanks dropped, any case.
        u"Wipeout",    u" HELIX ",     u"ACAD_ TABLE", u"helix\u3000"};
    for (const char16_t* name : counted) {
        EXPECT_TRUE(LoadUnit::CanBeEntityName(name)) << StrToUtf8Bytes(name);
    }
}

// Group codes, numbers and other values that pairs out of step put where an
// entity name belongs.
TEST(DxfEntityName, NumbersAndOtherValuesAreNot) {
    const char16_t* const values[] = {
        u"",       u"   ",    u"0",      u"  8",    u" 10",    u"100",     u"1071",   u"-1",   u"1.5",
        u"1E5",    u"1e-05",  u"2E+3",   u"9E999",  u"3_D",    u"_HIDDEN", u"LINE;",  u"$ACADVER",
        u"{ACAD_REACTORS",   u"*MODEL_SPACE",      u"C:\\x.dxf",         u"\uFF28\uFF25\uFF2C\uFF29\uFF38",
        u"A-B",    u"LAYER.1"};
    for (const char16_t* value : values) {
        EXPECT_FALSE(LoadUnit::CanBeEntityName(value)) << StrToUtf8Bytes(value);
    }
}

}  // namespace
