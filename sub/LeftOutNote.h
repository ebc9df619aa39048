#pragma once

// What a conversion leaves out without failing: entities of kinds it does not
// read, or reads but does not draw, IMAGEs whose picture file is not found,
// pictures not copied for their size, hatches left empty or filled in part
// because a boundary path does not close, hatches drawn in part or left out
// because their fill went past the work budget or cut at the item limit,
// cells of INSERT arrays past the model drawing's cell budget,
// dimensions without a block that give nothing to build one from or come
// past the bound of blocks built, references cut for a cycle of blocks, texts
// of the blocks made for dimensions cut to what a JWW text holds, texts
// and names that JWW 6.00's code page holds only in part or that held bytes
// of no character, lines of a UTF-8 file read in a code page, texts cut to
// what a JWW string holds, block inserts naming no block, entities with
// numbers that are not finite or values that are no number, and group-code
// lines that are no number.
// BrevantonSub says so in a note on stderr after a conversion that wrote its
// drawing, and the window reads the same lines back for its log
// page, so the note's words are shared here.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace LoadUnit {
class TDXFmodel;
}

// The beginnings of the note's lines; the window looks for them.
inline constexpr char kLeftOutKindsNote[] = "BrevantonSub: entities not converted: ";
inline constexpr char kMissingPicturesNote[] = "BrevantonSub: pictures not found: ";
// The bounds named are those of the picture copies (ImageFileCopy.h).
inline constexpr char kPicturesPastBoundNote[] = "BrevantonSub: pictures not copied, over 256 MiB each or 1 GiB in all: ";
// Followed by the number of those hatches.
inline constexpr char kUnclosedHatchesNote[] =
    "BrevantonSub: hatches left empty or filled in part, boundary not closed: ";
// The lines of the hatches a bound cut, one for each cause: kNoteHead, the
// number of those hatches with " hatch" or " hatches" after it
// (HatchesCounted), and the cause's words; the item limit's words hold the
// limit (settings line 41) before kLimitHatchesEnd.
inline constexpr char kNoteHead[] = "BrevantonSub: ";
inline constexpr char kCutHatchesWords[] = " drawn in part (past the conversion's work budget)";
inline constexpr char kDroppedHatchesWords[] = " left out (past the conversion's work budget)";
inline constexpr char kLimitHatchesWords[] = " cut at the item limit (";
inline constexpr char kLimitHatchesEnd[] = " pieces, settings line 41)";
inline constexpr char kOneHatch[] = " hatch";
inline constexpr char kHatches[] = " hatches";
// Followed by the number of DIMENSIONs that name no block with contents and
// could not be given one.
inline constexpr char kUnbuiltDimensionsNote[] =
    "BrevantonSub: dimensions left out, no block and no points to build one: ";
// Followed by the bound of blocks built for one file's dimensions
// (kMaxBuiltDimensionBlocks), kDimensionsPastBoundWords and the number of
// DIMENSIONs past it.
inline constexpr char kDimensionsPastBoundNote[] =
    "BrevantonSub: dimensions without a block left out past the bound of ";
inline constexpr char kDimensionsPastBoundWords[] = " blocks built from their points: ";
// Followed by the number of block references (INSERTs, DIMENSIONs, leader
// arrows) that a block definition leaves out because the block they name
// holds, in the end, that definition again.
inline constexpr char kCycleCutsNote[] = "BrevantonSub: block references left out, a cycle of blocks: ";
// Followed by the most characters of a dimension's text (the longest a JWW
// text holds, DxfDimensionValue.h), kCutDimensionTextsWords and the number
// of texts of the blocks made for dimensions that were cut to it.
inline constexpr char kCutDimensionTextsNote[] = "BrevantonSub: dimension texts cut to the ";
inline constexpr char kCutDimensionTextsWords[] = " characters a JWW text holds: ";
// Followed by the cell budget (BlockWorkList.h), kCellsLeftOutWords and the
// number of cells left out.
inline constexpr char kCellsLeftOutNote[] = "BrevantonSub: INSERT array cells left out past the drawing's budget of ";
inline constexpr char kCellsLeftOutWords[] = " cells: ";
// Followed by the number of texts and names written with characters that
// JWW 6.00's code page has no place for, summed over the drawings written.
inline constexpr char kLostCharsNote[] =
    "BrevantonSub: texts and names whose characters JWW 6.00 cannot hold, written with \"?\" (JWW 7.00 keeps them): ";
// Followed by the number of texts and names that held bytes the DXF file's
// code page has no character for, summed over the drawings written as the
// lost characters are, and the lines of the file that held CP932 bytes
// without a character, which are read as Windows reads them.
inline constexpr char kReplacedCharsNote[] =
    "BrevantonSub: texts and names with bytes that are no character in the DXF file's code page, written with "
    "U+FFFD (\"?\" in JWW 6.00), or in CP932 with U+30FB as Windows reads them: ";
// Followed by the code page (as glibc's converter names it, "CP932"),
// kCodePageLinesWords and the number of lines of a UTF-8 DXF file that were
// no UTF-8 and were read in that code page, each counted once.
inline constexpr char kCodePageLinesNote[] = "BrevantonSub: lines of the UTF-8 DXF file that are no UTF-8, read in ";
inline constexpr char kCodePageLinesWords[] = ": ";
// Followed by the number of texts and names cut to the longest string a JWW
// file holds, summed over the drawings written as the lost characters are.
inline constexpr char kCutStringsNote[] =
    "BrevantonSub: texts and names cut to the longest a JWW string holds (65533 bytes in JWW 6.00, 65534 "
    "UTF-16 units in 7.00): ";
// Followed by the number of INSERTs naming a block the file does not hold,
// each counted once over the drawings written.
inline constexpr char kMissingBlockInsertsNote[] = "BrevantonSub: block inserts left out, no block of their name: ";
// Followed by the number of pattern HATCHes that give no pattern lines and
// name no pattern the converter holds.
inline constexpr char kNoPatternLinesNote[] = "BrevantonSub: hatches left empty, no pattern lines: ";
// Followed by the number of entities of which something was left out for
// a number that is not finite, each counted once over the drawings written.
inline constexpr char kNonFiniteEntitiesNote[] =
    "BrevantonSub: entities left out in whole or in part, numbers not finite: ";
// Followed by the number of entities left out for a value that spells no
// number where a number belongs (letters, a comma, nothing, a blank between
// digits), counted the same way.
inline constexpr char kNoNumberEntitiesNote[] = "BrevantonSub: entities left out, values that are no number: ";
// Followed by the number of group-code lines that spell no number (read as
// group 0), kBadCodeLinesWords and the first one's line number.
inline constexpr char kBadCodeLinesNote[] = "BrevantonSub: group-code lines that are no number, read as group 0: ";
inline constexpr char kBadCodeLinesWords[] = ", the first at line ";
// Ends the kinds' line: what the user can do about it.
inline constexpr char kLeftOutKindsHint[] =
    " (Brevanton's \"DXF下位変換を行う\" may turn them into simpler entities)";
// Between two items of a line, and the last item when there are more than
// the line names: "other kinds " with the number of their entities, "more "
// with the number of pictures.
inline constexpr char kNoteSeparator[] = ", ";
inline constexpr char kNoteOtherKinds[] = "other kinds ";
inline constexpr char kNoteMorePictures[] = "more ";

// Distinct kind names kept while counting over the whole file, the kinds
// and pictures the note names, and the characters of each name it shows:
// the note stays well within the end of the error output that the window
// keeps (4096 bytes).
inline constexpr std::size_t kLeftOutKindsKept = 64;
inline constexpr std::size_t kNoteKindsNamed = 12;
inline constexpr std::size_t kNotePicturesNamed = 5;
inline constexpr std::size_t kNoteNameChars = 40;

struct TLeftOutNote {
    // The kinds by name with their entities, most first.
    std::vector<std::pair<std::u16string, long long>> kinds;
    long long otherKinds = 0;  // entities of kinds the note does not name
    // The file names of the pictures not found, in the DXF's order.
    std::vector<std::u16string> pictures;
    long long morePictures = 0;  // pictures not found beyond those
    // The file names of the pictures found but not copied beside the
    // drawing, past the bound per picture or per conversion.
    std::vector<std::u16string> picturesPastBound;
    long long morePicturesPastBound = 0;
    // HATCHes with a boundary path that does not close, whatever else of
    // them was filled, each counted once however often it is drawn, and not
    // when the work budget cut them (counted there).
    long long unclosedHatches = 0;
    // HATCHes whose fill went past the conversion's work budget, or the
    // share one hatch may take of it, and stopped there after drawing a
    // part, each counted once.
    long long cutHatches = 0;
    // Those stopped so before any of their fill was drawn.
    long long droppedHatches = 0;
    // HATCHes whose fill laid the item limit's pieces and had more to lay,
    // each counted once, and that limit.
    long long limitHatches = 0;
    int itemLimit = 0;
    // DIMENSIONs of the drawings written that name no block with contents
    // and whose kind or points give none to build, and those past the bound
    // of blocks built.
    long long unbuiltDimensions = 0;
    long long dimensionsPastBound = 0;
    // References of the drawings written cut to break a cycle of blocks.
    long long cycleCuts = 0;
    // Texts of the blocks made for dimensions, cut to what a JWW text holds.
    long long cutDimensionTexts = 0;
    // Cells of INSERT arrays not made because the model drawing's cell
    // budget was spent, in its block definitions and in model space alike,
    // and that budget.
    long long cellsLeftOut = 0;
    long long cellBudget = 0;
    // Strings of the JWW 6.00 drawings written that lost characters to "?",
    // each counted in every drawing that holds it.
    long long lostCharStrings = 0;
    // Strings of the drawings written, in either version, that hold U+FFFD:
    // bytes the DXF file's code page has no character for; and the lines
    // of the file read with CP932's default character for such bytes.
    long long replacedCharStrings = 0;
    // Lines of a UTF-8 file that were no UTF-8, read in the code page
    // named: whatever they hold, they are said.
    long long codePageLines = 0;
    std::string codePageLinesName;
    // Strings of the drawings written, in either version, cut to the
    // longest a JWW string holds: whatever made them (a TEXT, a dimension's
    // text, a name), each counted in every drawing that holds it.
    long long cutStrings = 0;
    // INSERTs of the drawings written that name no block of the file.
    long long missingBlockInserts = 0;
    // Entities of the drawings written that lost a piece, or all of
    // themselves, to a number that is not finite (the reader leaves out
    // those of a value that is one).
    long long nonFiniteEntities = 0;
    // Entities of the drawings written that the reader left out for a value
    // that is no number.
    long long noNumberEntities = 0;
    // Pattern HATCHes of the drawings written without pattern lines whose
    // name is no standard pattern: nothing fills them.
    long long emptyPatternHatches = 0;
    // Group-code lines that spell no number, and the first one's line.
    long long codeLinesNotNumbers = 0;
    long long firstCodeLineNotNumber = 0;
    bool Empty() const
    {
        return kinds.empty() && otherKinds == 0 && pictures.empty() && morePictures == 0 && unclosedHatches == 0 &&
               cutHatches == 0 && droppedHatches == 0 && limitHatches == 0 && !PicturesPastBound() &&
               unbuiltDimensions == 0 && cellsLeftOut == 0 && lostCharStrings == 0 && replacedCharStrings == 0 && codePageLines == 0 &&
               !LacksParts();
    }
    // Parts of the drawing are missing for what the file holds: the run
    // does not end as a whole conversion.
    bool LacksParts() const
    {
        return missingBlockInserts > 0 || nonFiniteEntities > 0 || noNumberEntities > 0 || codeLinesNotNumbers > 0 ||
               dimensionsPastBound > 0 || cycleCuts > 0 || emptyPatternHatches > 0 || cutDimensionTexts > 0 ||
               cutStrings > 0;
    }
    bool PicturesPastBound() const { return !picturesPastBound.empty() || morePicturesPastBound > 0; }
    // Names the picture (its file name) among those left out by a bound.
    void AddPicturePastBound(const std::u16string& name);
};

// What the read model leaves out: the entities of the drawing and of every
// block definition, each counted once, and the picture of each IMAGEDEF that
// an IMAGE refers to and that was not found. What a drawing lacks of what
// it holds is counted as the drawings are written (TForm1's drawing lacks).
TLeftOutNote LeftOutOf(const LoadUnit::TDXFmodel& m);

// "1 hatch", "2 hatches".
std::string HatchesCounted(long long n);

// The note's lines (UTF-8, each ended by "\n", without control characters);
// empty when nothing was left out.
std::string LeftOutNoteText(const TLeftOutNote& note);
