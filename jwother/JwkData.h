#pragma once

// The JWK symbol of the older Jw_cad generation: a short header, twelve text
// kinds taken from the run-wide defaults (the file holds none) and four
// entity lists. Coordinates are the file's values as they stand; the extents
// are measured in coordinates divided by the symbol's scale.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "jwother/JwOldDoc.h"

class TJwcByteSource;

struct TEntJwkHeader {
    std::u16string jwID;
    std::u16string comment1;
    std::u16string comment2;
    int lineCount = 0;
    int arcCount = 0;
    int tenCount = 0;
    int mojiCount = 0;
    float org_x = 0;
    float org_y = 0;
    float dispScale = 1.0f;
    int strSpace = 0;   // bytes of the text area; the writer computes it
    float scale = 1.0f; // a value up to 1e-14 is read as 1
    std::vector<std::u16string> para; // block 2's value texts while it is read
};

// The identification DataDefaultSet gives (39 characters) and the 20 that
// make a file a symbol.
inline constexpr char16_t kJwkDefaultId[] = u"jw_cad(c)sym...........................";
inline constexpr char16_t kJwkFileId[] = u"jw_cad(c)sym........";

class TJwkData : public TJwOldDoc<TJwkData> {
public:
    TEntJwkHeader Enthd;

    TJwkData() { DataInit(); }
    ~TJwkData() { DataFree(); }
    TJwkData(const TJwkData&) = default;
    TJwkData& operator=(const TJwkData&) = default;

    // Empty lists and header; the text kinds from the run-wide defaults.
    void DataInit();
    // DataInit, and no text kinds either.
    void DataFree();
    // The header and text kinds of a new symbol; lists and counts stay.
    void DataDefaultSet();

    // True when the file's first 20 bytes read as the symbol identification.
    static bool FileCheck(const std::filesystem::path& FName);
    // The symbol as a JWK file, written beside FName and renamed into place.
    bool FileOut(const std::filesystem::path& FName);

    // Hooks of the shared operations.
    double OldExtentDivisor() const { return Enthd.scale; }
    bool OldSeedAtOrigin() const { return true; }
    double OldMoveFactor() const { return Enthd.scale; }
    std::span<TEntJwcVten> OldVtens() { return {}; }
    // dispScale from the extents: 100 over their larger side.
    void OldAfterPost();
    // FName, when given, becomes the display globals' file once the header is read.
    bool OldRead(TJwcByteSource& src, TOldReadKind kind, int ZMaxN, const std::filesystem::path* FName);

private:
    bool HeaderIn(TJwcByteSource& src);
};
