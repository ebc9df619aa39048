#pragma once

// A strict walker of written JWW files, for tests only.  It parses a whole
// file by the format's rules - header by version, entity list, block
// definitions, images - and checks its structure on the way:
//
// - class introductions carry the file's version as schema, name a class the
//   section may hold, and happen once per class; class numbers and object
//   numbers follow the one running counter (a block definition is numbered
//   after its object count, before its objects);
// - a class reference names an introduced class, in its short form below
//   0x7FFF; no tag refers to an object;
// - every COUNT and string length is in its shortest form; an ANSI length is
//   never 0xFFFE or 0xFFFF and never ends inside a double-byte character; a
//   UTF-16 length is never 0xFFFF and never ends between the halves of a
//   surrogate pair;
// - points carry their marker fields exactly when their style is 100, solids
//   their colour exactly when their pen is 10;
// - block definitions are numbered 0, 1, 2 ... in file order and every
//   insert's number is below the definition count;
// - the file ends exactly where the last object (or image) ends.
//
// The first failure stops the walk and is reported with its offset.  What was
// read up to there stays in the result, which also holds the header and
// tables, every object decoded into the document's records, the images and
// the offsets of the header's landmarks.
//
// Header-only, so that the tests of any module can include it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "jww/JwwData.h"

namespace jwwtest {

using JwwRecord = std::variant<TEntJwwLine, TEntJwwEnko, TEntJwwTen, TEntJwwMoji, TEntJwwSunpo, TEntJwwSolid,
                               TEntJwwBlock>;

struct JwwWalkObject {
    int kind = 0;               // 1-7
    uint32_t number = 0;        // the object's number in the archive
    std::size_t offset = 0;     // where its class tag begins
    bool introduced = false;    // its tag introduced the class
    JwwRecord record;

    template <class T>
    const T& as() const { return std::get<T>(record); }
};

struct JwwWalkBlockDef {
    uint32_t objectNo = 0;      // the definition's number in the archive
    std::size_t offset = 0;
    TEntJwwAttr att;
    uint32_t number = 0;        // the definition's block number
    uint32_t bRefferd = 0;
    uint32_t dtime = 0;
    std::u16string name;
    std::vector<JwwWalkObject> objects;
};

struct JwwWalkImage {
    std::u16string name;
    std::string bytes;
};

struct JwwWalk {
    bool ok = false;
    std::string error;          // the first failure
    std::size_t errorOffset = 0;

    std::size_t size = 0;       // bytes of the file
    int32_t version = 0;
    // Header and tables as the file holds them (Enthd, EntLgrp, EntLay,
    // EntCol, EntLtp1-3, EntColS, EntLtpS, EntMoj).
    TJwwData doc;
    // The print setting as written (nPrtDispOnlyNonDraw plus the print
    // resolution's tens).
    uint32_t printSetting = 0;

    std::vector<JwwWalkObject> entities;
    std::vector<JwwWalkBlockDef> blockDefs;
    std::vector<JwwWalkImage> images;
    bool hasImageSection = false;

    std::size_t ansiStrings = 0;
    std::size_t utf16Strings = 0;
    std::map<std::string, uint32_t> classNumbers;  // class name -> number
    uint32_t counter = 0;                          // the counter after the walk

    // Offsets of the header's landmarks, by field name: "strMemo", "nZumen",
    // "layerStates", "filler", "lnSunpou1", "nMaxDrawWid", "DPPrtGenten_x",
    // "layerNames", "groupNames", "dKageLevel", "nMMTani3D", "zoomJumps",
    // "adFukusenSuuchi", "pens", "printPens", "ltypes", "nDrawGamenTen",
    // "printSetting", "lnDrawTime", "dSenNagasaSnpou", "nSolidNinniColor",
    // "sxfColors", "sxfColorNames", "sxfLtypes", "sxfLtypeNames",
    // "mojiKinds", "dMojiSizeX", "entityList", "blockDefs", "images".
    // Rows a version does not write are absent.
    std::map<std::string, std::size_t> offsets;
};

JwwWalk WalkJww(const std::string& bytes);
// An unreadable file gives a failed walk.
JwwWalk WalkJwwFile(const std::filesystem::path& path);

// The whole content of a file ("" when it cannot be read).
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace jwwtest

#include "jww/tests/JwwArchiveWalkerImpl.h"
