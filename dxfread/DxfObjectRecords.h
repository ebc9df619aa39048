#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/SharedRecords.h"
#include "dxfread/DxfEntityRecords.h"

namespace LoadUnit {

// One block: index 0 is the paper-space work block, 1 the default leader
// arrow, and the blocks of the BLOCKS section follow in file order.
struct TDXFBlockField {
    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;
    std::u16string nam;
    std::u16string laynam;
    std::u16string blknam;
    std::u16string xref;
    std::u16string ex;
    int flag = 0;
    T3DPoint ip;
    TDXFEntityInfoField mem;
    bool ref_flag = false;
    int ref_no = 0;
};

struct TDXFBlockInfoField {
    std::vector<TDXFBlockField> Block;
};

// One LAYOUT object: its plot settings, then its layout fields.
struct TDXFLayoutField {
    std::u16string pag;
    std::u16string prn;
    std::u16string pap;
    std::u16string pvw;
    double mgl = 0;
    double mgb = 0;
    double mgr = 0;
    double mgt = 0;
    double pax = 0;
    double pay = 0;
    T2DPoint org;
    T2DPoint pw1;
    T2DPoint pw2;
    double ps1 = 1.0;
    double ps2 = 1.0;
    int plf = 0;
    int pun = 1;
    int pro = 0;
    int ptp = 5;
    std::u16string pst;
    int psc = 16;
    double psl = 1.0;
    T2DPoint pio;

    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;
    TDxfHandle hhnd = -1;
    TDxfHandle bhnd = -1;
    TDxfHandle vhnd = -1;
    TDxfHandle uhnd1 = -1;
    TDxfHandle uhnd2 = -1;
    std::u16string nam;
    int cfl = 0;
    int tab = 0;
    int flat = 0;
    T2DPoint lmn;
    T2DPoint lmx;
    T3DPoint ip;
    T3DPoint emn;
    T3DPoint emx;
    T3DPoint uo;
    T3DPoint ux;
    T3DPoint uy;
};

struct TDXFLayoutInfoField {
    std::vector<TDXFLayoutField> Layout;
};

struct TDXFMLineStyleEntityField {
    double ofs = 0;
    int col = 256;
    bool fcolf = false;
    std::uint32_t fcol = 0;
    std::u16string ltpnam = u"BYLAYER";
};

struct TDXFMLineStyleField {
    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;
    std::u16string nam;
    std::u16string ex;
    int fl = 0;
    int col = 256;
    bool fcolf = false;
    std::uint32_t fcol = 0;
    double an1 = 90;
    double an2 = 90;
    std::vector<TDXFMLineStyleEntityField> e;  // sized by group 71
};

struct TDXFMLinesInfoField {
    std::vector<TDXFMLineStyleField> MLineStl;
};

struct TDXFImageDefField {
    TDxfHandle hnd = -1;
    TDxfHandle shnd = -1;
    int ver = 0;
    std::u16string nam;
    T2DPoint sz;
    T2DPoint ra;
    int fl = 1;
    int un = 0;
    std::u16string sfnam;  // source file found for the image
    std::u16string dfnam;  // name of its copy beside the output
};

struct TDXFImageDefInfoField {
    std::vector<TDXFImageDefField> ImgDef;
};

// One drawn block use: a point q of block defno lands at R * (q - base) + t.
// The names are the model's own interned copies (TDXFmodel::BlockTreeNames):
// a tree of a million nodes holds each distinct name once.
struct TDxfBlockTreeField {
    int idx = 0;
    std::u16string_view laynam;
    std::u16string_view ltpnam;
    int col = 0;
    int wid = 0;
    bool fcolf = false;
    std::uint32_t fcol = 0;
    int level = 0;
    int parent = -1;
    int defno = -1;
    std::u16string_view nam;
    double x = 0;
    double y = 0;
    double z = 0;
    double r1 = 0;
    double r2 = 0;
    double r3 = 0;
    double r4 = 0;
    double r5 = 0;
    double r6 = 0;
    double r7 = 0;
    double r8 = 0;
    double r9 = 0;
};

}  // namespace LoadUnit
