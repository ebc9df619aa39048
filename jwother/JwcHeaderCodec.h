#pragma once

// The JWC header's value blocks 2 to 4 (32, 28 and 22 values) in the order
// the file holds them. Block 4 opens with the text area's two addresses, each
// written "SSSS:OOOO" (segment and offset in upper-case hexadecimal, address
// = segment * 16 + offset) with the one segment of the first address.

#include <string>

#include "jwother/JwcData.h"

inline constexpr int kJwcBlock2Values = 32;
inline constexpr int kJwcBlock3Values = 28;
inline constexpr int kJwcBlock4Values = 22;
// The largest segment or offset the four hexadecimal digits hold.
inline constexpr int kJwcAddressWordMax = 0xFFFF;

// Reads the three blocks (kJwcBlockSize bytes each) into h, para serving as
// the work list. drawWidth 0 reads as 518; dataUnit follows from psize and
// drawWidth.
void JwcHeaderBlocksIn(const std::string& block2, const std::string& block3, const std::string& block4,
                       TEntJwcHeader& h);

// Appends the three blocks of h as it stands (the caller has put the counts
// and sBufAdr2 to write into it). False, with nothing appended, when a block
// would not fit, sBufAdr1 is negative or its segment, or the second offset,
// does not fit four hexadecimal digits.
bool JwcHeaderBlocksOut(const TEntJwcHeader& h, std::string& out);
