#pragma once

#include <array>
#include <cstdint>
#include <string>

// The header of a JWW drawing, fields in the order of the file header apart
// from those the file does not carry (bSenHaba100, nMaxDrawWidBak).
//
// The header's two counts (entries of the main draw order, block
// definitions) are not stored here: they are the sizes of the document's
// lists, read through TJwDocCore::n1() and n2(), so that no count can
// disagree with the list it counts.
//
// The member initialisers give the emptied state: everything 0, "" or false
// except the scale factors (1.0) and the zoom-jump layer groups (-1).  The
// arrays indexed 1-8 in the format are held at positions 0-7.
struct TEntJwwHeader {
    std::u16string jwID;
    int32_t jwVer = 0;
    std::u16string strMemo;
    int32_t nZumen = 0;
    int32_t nWriteGLay = 0;
    int32_t lnSunpou1 = 0;
    int32_t lnSunpou2 = 0;
    int32_t lnSunpou3 = 0;
    int32_t lnSunpou4 = 0;
    int32_t lnSunpou5 = 0;
    int32_t nMaxDrawWid = 0;
    bool bSenHaba100 = false;
    int32_t nMaxDrawWidBak = 0;
    double DPPrtGenten_x = 0;
    double DPPrtGenten_y = 0;
    double dPrtBairitsu = 1.0;
    int32_t nPrtSet = 0;
    int32_t nMemoriMode = 0;
    double dMemoriHyoujiMin = 1.0;
    double dMemoriX = 1.0;
    double dMemoriY = 1.0;
    double DpMemoriKjTen_x = 0;
    double DpMemoriKjTen_y = 0;
    double dKageLevel = 0;
    double dKageIdo = 0;
    int32_t nKage9_15JiFlg = 0;
    double dKabeKageLevel = 0;
    double dTenkuuZuLevel = 0;
    double dTenkuuZuEnkoR = 0;
    int32_t nMMTani3D = 0;
    double dBairitsu = 1.0;
    double DPGenten_x = 0;
    double DPGenten_y = 0;
    double dHanniBairitsu = 1.0;
    double DPHanniGenten_x = 0;
    double DPHanniGenten_y = 0;
    std::array<double, 8> dZoomJumpBairitsu{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    std::array<double, 8> DPZoomJumpGenten_x{};
    std::array<double, 8> DPZoomJumpGenten_y{};
    std::array<int32_t, 8> nZoomJumpGLay{-1, -1, -1, -1, -1, -1, -1, -1};
    double dDm11 = 0;
    double dDm12 = 0;
    double dDm13 = 0;
    int32_t lnDm1 = 0;
    double dDm21 = 0;
    double dDm22 = 0;
    double dMojiBG = 0;
    int32_t nMojiBG = 0;
    std::array<double, 10> adFukusenSuuchi{};
    double dRyougawaFukusenTomeDe = 0;
    int32_t nDrawGamenTen = 0;
    int32_t nDrawPrtTen = 0;
    int32_t nBitMapFirstDraw = 0;
    int32_t nGyakuDraw = 0;
    int32_t nGyakuSearch = 0;
    int32_t nColorPrint = 0;
    int32_t nLayJunPrint = 0;
    int32_t nColJunPrint = 0;
    int32_t nPrtRenzoku = 0;
    int32_t nPrtKyoutsuuGray = 0;
    int32_t nPrtDispOnlyNonDraw = 0;
    int32_t nPrtDpi = 0;
    int32_t lnDrawTime = 0;
    int32_t nEyeInit = 0;
    int32_t dEye_H_Ichi_1 = 0;   // integers despite the prefix: the file holds DWORDs
    int32_t dEye_H_Ichi_2 = 0;
    int32_t dEye_H_Ichi_3 = 0;
    double dEye_Z_Ichi_1 = 0;
    double dEye_Y_Ichi_1 = 0;
    double dEye_Z_Ichi_2 = 0;
    double dEye_Y_Ichi_2 = 0;
    double dEye_V_Ichi_3 = 0;
    double dSenNagasaSnpou = 0;
    double dBoxSunpouX = 0;
    double dBoxSunpouY = 0;
    double dEnHankeiSnpou = 0;
    int32_t nSolidNinniColor = 0;  // pen number of solids with their own colour
    int32_t SolidColor = 0;        // current solid colour, r + g*256 + b*65536
    double dMojiSizeX = 0;         // current text width, height, spacing (paper mm)
    double dMojiSizeY = 0;
    double dMojiKankaku = 0;
    int32_t nMojiColor = 0;
    int32_t nMojiShu = 0;
    double dMojiSeiriGyouKan = 0;
    double dMojiSeiriSuu = 0;
    int32_t nMojiKijunZureOn = 0;
    double adMojiKijunZureX0 = 0;
    double adMojiKijunZureX1 = 0;
    double adMojiKijunZureX2 = 0;
    double adMojiKijunZureY0 = 0;
    double adMojiKijunZureY1 = 0;
    double adMojiKijunZureY2 = 0;
};
