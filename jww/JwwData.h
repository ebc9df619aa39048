#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "jww/JwDocCore.h"
#include "jww/JwwHeader.h"
#include "jww/JwwTypes.h"

// One Jw_cad drawing in memory: the JWW header and tables on top of the
// shared document core.
//
// Lifecycle: empty (construction, DataInit, DataFree) -> defaulted
// (DataDefaultSet) -> being built (AddEntPre, the add operations, AddEntPost)
// -> written -> empty again (DataFree).
class TJwwData : public TJwDocCore {
public:
    TEntJwwHeader Enthd;
    std::vector<TEntJwwLayer> EntLay;          // 256, index group * 16 + layer
    std::vector<TEntJwwColorNo> EntCol;        // background and pens 1-9
    std::vector<TEntJwwLineTypeNo> EntLtp1;    // 8 line types
    std::vector<TEntJwwRandomLineNo> EntLtp2;  // 5 random lines
    std::vector<TEntJwwLineTypeNo> EntLtp3;    // 4 further line types
    std::vector<TEntJwwColorExNo> EntColS;     // 257 SXF colours (0-256)
    std::vector<TEntJwwLineTypeExNo> EntLtpS;  // 33 SXF line types (0-32)

    TJwwData() { DataInit(); }

    // Empties the document: tables, lists, header (see TEntJwwHeader for the
    // emptied values), bound images, fonts and export groups.  Keeps the
    // bound-image folder and switches, the export work records and extents.
    void DataInit();
    // Releases every list, those inside block definitions and export groups
    // included, and empties the document as DataInit does.
    void DataFree();
    // Sets the header and every table to the defaults of a new drawing.  The
    // tables are sized afresh; the entity lists and block definitions are
    // left alone, so it is meant for an empty document.
    void DataDefaultSet();

    // ---- Extents and paper size ------------------------------------------

    // Measures the drawing (main lists and, through the block tree, the
    // block contents) into the run-wide extents ZahyoMinX ... ZahyoMaxY and
    // into myMinWx ... myMaxWy.  Call it after the block tree is built.  A
    // drawing with nothing to measure gets (0, 0)-(400, 400); extents that
    // are a single point are widened by 10 on every side.
    void GetMinMaxZahyo();

    // Sheet width px and height py in millimetres for Enthd.nZumen; an
    // unknown number gives the largest A sheet.
    void GetPaperSize(double& px, double& py) const;

    // ---- Writing the JWW file ------------------------------------------
    //
    // Writes the document as a JWW file of version Ver (222-700; the
    // conversion uses 600 and 700) under the options of FileOutOpt.  The file
    // is written beside FName under a temporary name and renamed over FName
    // only when every byte was written: false leaves no file behind and a
    // file that was already there untouched.  Needs the tables of
    // DataDefaultSet and the block tree's marks.  Changes only jwID (to
    // "JwwData.") and the bound images' working flags.
    bool FileOut(const std::filesystem::path& FName, int32_t Ver);
    // The size of the file FileOut(FName, Ver) would write, counted by the
    // same writer without writing anything (a disk can be asked whether it
    // holds the drawing first); empty when FileOut would refuse or fail.
    std::optional<std::uint64_t> FileOutBytes(int32_t Ver);

    // ---- Reading JWW files ---------------------------------------------
    //
    // A failed read answers false and never throws.  The three reading
    // operations empty the document first, so a failed read leaves it empty
    // or partly filled, never mixed with what it held before.

    // True when FName begins with "JwwData." and a version of 220-700.
    // Leaves the document alone.
    bool FileCheck(const std::filesystem::path& FName) const;
    // Empties the document and reads the header alone; true when the whole
    // header was read.
    bool FileHeaderIn(const std::filesystem::path& FName);
    // Empties the document and reads the whole file: header, the display
    // values of the file last read (JwFileName, JwDrawTime, JwMemo*,
    // PrtScale), entities, block definitions and, from version 700, the bound
    // images into BindImageFolder; then builds the block tree whenever the
    // header was read.  True when the walk reached its end; records cut
    // short are dropped without failing it.
    bool FileIn(const std::filesystem::path& FName);
    // As FileIn, without display values and images, reading the tags of at
    // most ZMaxN objects (entity list and definitions' contents together);
    // the draw order keeps the file's (bounded) count, with empty entries for
    // the objects not read.
    bool FilePrevIn(const std::filesystem::path& FName, int32_t ZMaxN);

private:
    // What the shared reading sequence needs of this document's file.
    TArchiveReadSteps ReadSteps(const std::filesystem::path& FName);
};
