#pragma once

#include <string>

// Reads a Jw_cad image text: "^@BM" + file name + "," + up to nine numbers
// R1..R6, K1..K3 separated by commas (a bad number reads as 0). Defaults: name
// empty, R1..R4 and R6 0, R5 1, K1..K3 -1. One number sets R2 = R1 too. The
// result is True for the simple form (at most two numbers: the image box is
// R1 x R2 from the text's start point) and False for the full one; when K1 is
// given, K2 and K3 left at -1 become 0. A text without the prefix or without
// a comma gives the defaults and True.
bool GetBmMojiInfo(const std::u16string& s, std::u16string& name, double& R1, double& R2, double& R3,
                   double& R4, double& R5, double& R6, int& K1, int& K2, int& K3);
