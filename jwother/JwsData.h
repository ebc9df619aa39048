#pragma once

#include <cstdint>
#include <filesystem>

#include "jwother/JwsHeader.h"
#include "jww/JwDocCore.h"

// One Jw_cad symbol (a JWS file) in memory: the short symbol header on top
// of the document core the drawing document uses too, so that building,
// the block tree, the entity lists of the file and the bound-image list are
// one implementation for both.  The symbol has no layer, colour or line-type
// tables, and its file carries no images.
//
// Lifecycle: empty (construction, DataInit, DataFree) -> defaulted
// (DataDefaultSet) -> being built (AddEntPre, the add operations, AddEntPost)
// -> written -> empty again (DataFree); or empty -> read (FileIn).
class TJwsData : public TJwDocCore {
public:
    TEntJwsHeader Enthd;

    TJwsData() { DataInit(); }

    // Empties the document: header (see TEntJwsHeader), layer groups, text
    // kinds, lists, bound images, fonts and export groups.  Keeps the
    // bound-image folder and switches, the export work records and extents.
    void DataInit();
    // Releases every list, those inside block definitions and export groups
    // included, and empties the document as DataInit does.
    void DataFree();
    // Sets the header defaults of a new symbol (identifier, version 600,
    // base point 0, reserved values 1-6 and 1.0-6.0), 16 layer groups of
    // scale 1 and the 10 text kinds.  Leaves extents, entities and options.
    void DataDefaultSet();

    // ---- Building and extents --------------------------------------------

    // Ends a building pass as the core does (trims every list, rebuilds the
    // block tree) and then, unless the symbol holds neither an entity nor a
    // definition, measures it and stores the extents in Enthd.Mx1 ... My2.
    // Called through a TJwDocCore reference it is the core's, which stores
    // nothing.  False when trimming failed.
    bool AddEntPost();

    // Measures the symbol from its base point: the main lists and, through
    // the block tree, the block contents, into the run-wide extents
    // ZahyoMinX ... ZahyoMaxY and into myMinWx ... myMaxWy.  Each tree node
    // sets CurScale to its layer group's scale (a group beyond EntLgrp leaves
    // it alone).  A base point beyond the helpers' range seeds nothing: the
    // first point measured does, and with nothing measured the result is
    // (0, 0)-(400, 400).  Extents that are a single point - an empty symbol's
    // base point - are widened by 10 on every side.
    void GetMinMaxZahyo();

    // ---- Bound images ----------------------------------------------------
    //
    // The symbol keeps the list and its files but never packs or unpacks
    // anything; copying and deleting are the core's.  Both pass over an
    // entry that is not a plain name, as every bound-image operation does.

    // Does nothing: a symbol's files stay as they are.
    void BindImageExplode() {}
    // Renames every unpacked entry whose file and packed twin are both in
    // the work folder to the twin; writes no file.
    void BindImagePack();

    // ---- The JWS file ----------------------------------------------------
    //
    // A failed read answers false and never throws.  The reading operations
    // empty the document first; a read that fails after the header keeps
    // what it read and builds the block tree over it.

    // True when FName begins with "JwsData" and, at offset 200, a version
    // of 230-700.  Leaves the document alone.
    bool FileCheck(const std::filesystem::path& FName) const;
    // Empties the document and reads the 452-byte header alone; true when
    // all of it was read.  Run-wide values are not touched.
    bool FileHeaderIn(const std::filesystem::path& FName);
    // Empties the document and reads the whole file; once the header is
    // read the values of the file last read are set (JwFileName; JwDrawTime,
    // JwMemo, JwMemo1, JwMemo2 empty; PrtScale 1), whatever follows.  True
    // when the walk reached its end.
    bool FileIn(const std::filesystem::path& FName);
    // As FileIn without the run-wide values, reading at most ZMaxN objects
    // (entity list and definitions' contents together); stopping at the
    // limit is a success.  The draw order keeps the file's (bounded) count,
    // with empty entries for the objects not read.
    bool FilePrevIn(const std::filesystem::path& FName, int32_t ZMaxN);
    // Writes the symbol as a JWS file of version Ver: up to 230 it is 230,
    // 300 is 351; above 700, a version no reader takes, nothing is written.
    // Written under a temporary name and renamed over FName only when every
    // byte is there: false leaves no file and whatever FName held before.
    // Needs the 16 layer groups and the block tree's marks.  Changes only
    // jwID (to "JwsData").
    bool FileOut(const std::filesystem::path& FName, int32_t Ver);

private:
    // What the shared reading sequence needs of this document's file.
    TArchiveReadSteps ReadSteps(const std::filesystem::path& FName);
};
