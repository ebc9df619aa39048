// The DXF export of the older Jw_cad documents: the JWC drawing and the JWK
// symbol. They hold no draw order, blocks, dimensions or groups, keep their
// values as Singles and use six pens and line types of their own, so their
// layer, style and entity steps are their own; the driver's common steps,
// the image texts and the placement are the JWW export's.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "dxfwrite/JwDocPlace.h"
#include "jwother/JwcTypes.h"

class TJwcData;
class TJwkData;

namespace SaveUnit {

class TJwOldDXFExport {
public:
    explicit TJwOldDXFExport(TJwcData& d);
    explicit TJwOldDXFExport(TJwkData& d);

    // Writes the document as the DXF file FName of version Ver (0 R12,
    // 1 R2000, 2 R2007) from the run-wide options, extents and paper. False,
    // with no file written and an earlier FName left as it was, when Ver or
    // DxfBaseGroup is out of range, a step fails or the file cannot be
    // written. A symbol is always written in model space.
    bool FileOutDXF(const std::filesystem::path& FName, int Ver);

    // The current local date-time handed to the text variables.
    std::function<double()> Now;
    // Called with the step's number before each step: 1 the model, 2 its
    // header values, 3 line types, 4 layers, 5 styles, 6 the point block,
    // 7 the entities, 8 the file. Lets a test look at or break a step.
    std::function<void(int)> OnStep;

private:
    template <class Doc>
    TJwOldDXFExport(Doc& d, TJwcData* jwc, TJwkData* jwk);
    void Step(int n) const {
        if (OnStep) OnStep(n);
    }
    void DXFOutLayer();
    void DXFOutStyle();
    void DXFOutEntities(const std::filesystem::path& FName);
    bool RunSteps(const std::filesystem::path& FName, int Ver);

    void OutImage(const TEntJwcMoji2& t, const std::filesystem::path& FName);
    void OutLine(const TEntJwcLine& l);
    void OutPLines();
    void OutArc(const TEntJwcArc2& a);
    void OutMoji(const TEntJwcMoji2& t);
    void OutTen(const TEntJwcTen& t);
    void OutVten(const TEntJwcVten& t);

    // Where an entity of layer byte lay goes: JWC by its layer group's
    // scale, offset and viewport; a symbol as it stands, in model space.
    TJwPlace Place(int lay) const;
    // The factor of sizes (text, images, points) at that place.
    double SizeScale(const TJwPlace& p) const { return jwk_ ? symbolScale_ : p.sc; }
    // Text kind no; any kind outside 1-10 is kind 1.
    const TEntJwcMojiType& Kind(int no) const;
    // The usable scale of layer group g (JWC) or of the symbol (JWK).
    double GroupScale(int g) const;

    TJwcData* jwc_ = nullptr;
    TJwkData* jwk_ = nullptr;
    // The records the header counts, bounded by what is held.
    std::span<const TEntJwcLine> lines_;
    std::span<const TEntJwcArc2> arcs_;
    std::span<const TEntJwcMoji2> mojis_;
    std::span<const TEntJwcTen> tens_;
    std::span<const TEntJwcVten> vtens_;
    const std::vector<TEntJwcMojiType>* kinds_ = nullptr;
    double symbolScale_ = 1;
};

}  // namespace SaveUnit

// Write the drawing or symbol as the DXF file FName, Ver 0 R12, 1 R2000,
// 2 R2007 (see TJwOldDXFExport::FileOutDXF).
bool FileOutDXF(TJwcData& doc, const std::filesystem::path& FName, int Ver);
bool FileOutDXF(TJwkData& doc, const std::filesystem::path& FName, int Ver);
