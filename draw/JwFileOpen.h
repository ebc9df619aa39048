#pragma once

// Opening a Jw_cad file of each of the four kinds for viewing, exporting or
// exploding: the file is checked, every document cleared, the file read into
// its kind's document, and the run-wide file name and date, text
// substitutions, drawing attributes, extents and paper set from it.

#include <filesystem>
#include <functional>

class TJwwData;
class TJwsData;
class TJwcData;
class TJwkData;

// The four documents and the two services of the host that owns them.
struct TJwOpenHost {
    TJwwData& JWW;
    TJwsData& JWS;
    TJwcData& JWC;
    TJwkData& JWK;
    // Empties the drawing with its bound-image work files.
    std::function<void(TJwwData&)> JwwDataFree;
    // Reloads the "%%" text substitutions.
    std::function<void()> RefFileOpen;
};

// Each opens fn as its kind: proc2 a JWW drawing, proc3 a JWS symbol, proc4 a
// JWC drawing, proc5 a JWK symbol.  False when fn is not of the kind (nothing
// changed) or its reading failed (the other documents empty, the kind's
// document as its reader left it, every run-wide value as before).
bool proc2(const TJwOpenHost& host, const std::filesystem::path& fn);
bool proc3(const TJwOpenHost& host, const std::filesystem::path& fn);
bool proc4(const TJwOpenHost& host, const std::filesystem::path& fn);
bool proc5(const TJwOpenHost& host, const std::filesystem::path& fn);
