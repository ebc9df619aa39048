#pragma once

// The JWC drawing of the older Jw_cad generation: a header of settings, 101
// virtual-point slots, twelve text kinds, 16 layer groups, 256 layers and
// four entity lists. The document holds the file's coordinates multiplied by
// dataUnit (paper width in millimetres over the file's drawWidth), so that
// they are paper millimetres; the writer divides by the same factor.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "jwother/JwOldDoc.h"

class TJwcByteSource;

struct TEntJwcHeader {
    std::u16string jwID;
    std::u16string comment1;
    std::u16string comment2;
    bool scaleF = true; // group scales as floats (character 22 of jwID is "f") or 16-bit integers

    // Block 2.
    int lineCount = 0;
    int arcCount = 0;
    int mojiCount = 0;
    int tenCount = 0;
    int vtenCount = 0; // virtual points in use; kept as read, whatever it holds
    int curFno = 1;
    int curMfno = 1;
    int curMlcol = 1;
    int curMpcol = 1;
    float wLayScale = 1.0f;
    int wLayNo = 0;
    int psize = 3; // paper size code
    int lcol = 2;
    int ltyp = 1;
    float plotOrgX = 0;
    float plotOrgY = 0;
    float lpitch1 = 5.0f;
    float lpitch2 = 10.0f;
    int drawtime = 0;
    std::array<int, 6> penWidth{}; // pens 1-6
    float gridX = 5.0f;
    float gridY = 5.0f;
    float gridOrgX = 0;
    float gridOrgY = 0;
    float gridScale = 0;
    int drawWidth = 518; // file units across the paper; 0 in a file reads as 518
    int flgPthin = 0;

    // Block 3.
    float mvDist = 0;
    float mtDist = 0;
    float arLen = 3.0f;
    float arAng = 15.0f;
    int locMR = 0;
    int flgMconma = 0;
    int flgMzeros = 0;
    int typLside = 0;
    int mvUnit = 0;
    int mvKeta = 1;
    float sOfsetXL = 0;
    float sOfsetXM = 0;
    float sOfsetXR = 0;
    float sOfsetYD = 0;
    float sOfsetYM = 0;
    float sOfsetYT = 0;
    int s1len = 0;
    int sOrgXm = 0;
    int sOrgYm = 0;
    float dlinDistB = 100.0f;
    std::array<float, 5> dlinDist{100.0f, 100.0f, 100.0f, 100.0f, 100.0f};
    float svScrnOX = 0;
    float svScrnOY = 0;
    float svScrnScl = 1.0f;

    // Block 4.
    int sBufAdr1 = 0x60000; // address of the text area's first byte
    int sBufAdr2 = 0x60000; // address just past it; the writer computes it
    float subZm0X = 0, subZm0Y = 0, subZm0S = 0;
    float subZm1X = 0, subZm1Y = 0, subZm1S = 0;
    float subZm2X = 0, subZm2Y = 0, subZm2S = 0;
    float subZm3X = 0, subZm3Y = 0, subZm3S = 0;
    float subZm4X = 0, subZm4Y = 0, subZm4S = 0;
    float hiIdo = 0;
    float hiHi = 0;
    float hiTaka = 0;
    int flgHok = 0;
    int flg25Dm = 0;

    std::vector<std::u16string> para; // one block's value texts while it is read
    float dataUnit = 1.0f;            // document units per file unit

    bool operator==(const TEntJwcHeader&) const = default;
};

// The identification DataDefaultSet gives ("f" at character 22: float group
// scales) and the 20 characters that make a file a JWC drawing.
inline constexpr char16_t kJwcDefaultId[] = u"jw_cad(c)data.......a.f.m...............";
inline constexpr char16_t kJwcFileId[] = u"jw_cad(c)data.......";
inline constexpr std::size_t kJwcScaleFlagIndex = 22;

// The drawing's tables.
inline constexpr std::size_t kJwcVtenSlots = 101; // slot 0 is carried, 1-100 are the virtual points
inline constexpr int kJwcVtenMax = 100;
inline constexpr std::size_t kJwcMojiKinds = 12;  // 0-10 in the file, 11 never
inline constexpr std::size_t kJwcGroups = 16;
inline constexpr std::size_t kJwcLayers = 256;

// The paper width in millimetres by psize as the units see it: 0 to 4 the A
// sheets, 8 to 14 the large ones; any other code has no paper (0).
double JwcUnitPaperWidth(int psize);
// Document units per file unit: that width / drawWidth, or 1 without a paper.
float JwcDataUnit(int psize, int drawWidth);

class TJwcData : public TJwOldDoc<TJwcData> {
public:
    TEntJwcHeader Enthd;
    std::vector<TEntJwcVten> EntVten;      // 101 slots
    std::vector<TEntJwcLayerGroup> EntLgrp; // 16 groups
    std::vector<TEntJwcLayer> EntLay;       // 256 layers, group * 16 + layer

    TJwcData() { DataInit(); }
    ~TJwcData() { DataFree(); }
    TJwcData(const TJwcData&) = default;
    TJwcData& operator=(const TJwcData&) = default;

    // Every list and table empty, the header at its empty values.
    void DataInit();
    void DataFree() { DataInit(); }
    // The header, dataUnit and tables of a new drawing; lists and counts stay.
    void DataDefaultSet();

    // True when the file's first 20 bytes read as the drawing identification.
    static bool FileCheck(const std::filesystem::path& FName);
    // The drawing as a JWC file, written beside FName and renamed into place.
    // The document is left as it was but for sBufAdr2, which becomes the
    // address past the text area written.
    bool FileOut(const std::filesystem::path& FName);

    // Adds virtual point vtenCount + 1; false while vtenCount is not in
    // 0 ... 99 or the slots are missing.
    bool AddEntVten(int lg, int ly, double px, double py);
    // Paper width and height in millimetres by psize (A0 for codes without one).
    void GetPaperSize(double& px, double& py) const;

    // Hooks of the shared operations.
    double OldExtentDivisor() const { return 1.0; }
    bool OldSeedAtOrigin() const { return false; }
    double OldMoveFactor() const { return 1.0; }
    // Virtual points 1 ... min(vtenCount, 100) of the slots held.
    std::span<TEntJwcVten> OldVtens();
    void OldAfterPost() {}
    // FName, when given, becomes the display globals' file once the header is read.
    bool OldRead(TJwcByteSource& src, TOldReadKind kind, int ZMaxN, const std::filesystem::path* FName);

private:
    bool HeaderIn(TJwcByteSource& src);
    bool FixedBodyIn(TJwcByteSource& src);
    bool NamesIn(TJwcByteSource& src);
};
