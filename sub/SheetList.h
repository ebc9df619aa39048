#pragma once

// What the sub-program tells the window about the sheet drawings of a run:
// the files it wrote, in the order it wrote them (the layouts' order), those
// it made but could not write, and how many it left out or drew without
// their deepest blocks, in a list in the program folder. The window names
// the sheets from the list, not from the names in the folder: a sheet whose
// name had to be cut may not start with its result's name. The same counts
// go to stderr in English for whoever runs the program by hand.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The list: UTF-8 with a byte-order mark, one line for each sheet written,
// its file name (without its folder, which is the result's), each line
// ended by CR LF. Lines that begin with "/" are no file names: they say
// what the run's drawings lack (below). Each run empties the list when it
// starts; the window removes it before each run of the sub-program and
// after reading it.
inline constexpr char kSheetListFile[] = "sheet.log";
// The most of the list that the window reads: far more than the names of the
// 255 sheets one conversion makes at most, written or not, and its counts.
inline constexpr std::size_t kSheetListMaxBytes = std::size_t{1} << 17;

// The lines that are no file names: a reader that takes only plain file
// names passes them over, as they hold a "/". "/not-written/" is followed by
// the file name of a sheet made but refused by the disk, the counts by their
// number in decimal digits.
inline constexpr char kListNotWritten[] = "/not-written/";
inline constexpr char kListLeftOut[] = "/left-out/";             // sheets left out for the cap, the budget or the bytes
inline constexpr char kListLeftOutNoMemory[] = "/left-out-no-memory/";
// Left out for no room for any of the layout's name in the sheet's file name.
inline constexpr char kListLeftOutNoName[] = "/left-out-no-name/";
inline constexpr char kListTooDeep[] = "/too-deep/";             // written without the uses nested past the tree's depth
inline constexpr char kListCutShort[] = "/cut-short";            // the DXF file ends before its end marker
// Memory ran out after the drawings listed, outside a drawing's own making:
// the sheets and pictures after them are missing, not counted.
inline constexpr char kListEndedNoMemory[] = "/ended-no-memory";
// The sheets the run had not yet begun when it wrote the list: their number,
// then the names of their layouts ("Paper" for paper space without layouts)
// in the layouts' order, as far as sheets may still be made under the cap.
// A run that ends by itself lists none; one that dies on its way leaves
// what it never made named. They end the list, so that a list cut at the
// window's bound keeps its file names.
inline constexpr char kListToCome[] = "/sheets-to-come/";
inline constexpr char kListToComeName[] = "/sheet-to-come/";
// The pictures the run has not yet copied beside the model drawing: their
// number, then the file names of their copies, the first
// kPicturesToComeListed of them, in the order they are copied. Listed once
// the model drawing is written, so that a run that dies during its sheets or
// its copies leaves the pictures its drawings name but it never copied
// named; a run whose copies are over lists none. The window tells those
// copied by the files beside the drawing.
inline constexpr char kListPicturesToCome[] = "/pictures-to-come/";
inline constexpr char kListPictureToCome[] = "/picture-to-come/";
// Named at a time: the list is written anew once the copies pass them, so
// that the names stay few however many pictures a drawing names.
inline constexpr std::size_t kPicturesToComeListed = 64;

// Follows the number in the sub-program's line for the sheets it left out:
// "BrevantonSub: 3 sheet drawings left out (...): <destination>".
inline constexpr char kSheetsLeftOutWords[] = " sheet drawings left out";
// Follows the number in its line for the sheets written without the block
// uses nested past the block tree's depth.
inline constexpr char kSheetsTooDeepWords[] = " sheet drawings written without the block uses nested more than ";
// Follows the number of layouts, with " layout" or " layouts" before them,
// in its line for the sheets left out for no room for their layout's name.
inline constexpr char kLayoutsNoNameWords[] =
    " left out (no room for the layout's name in a sheet file name of 255 bytes)";
// Begins the cause of its line for a run that memory ran out for after the
// model drawing was written: "BrevantonSub: not enough memory to finish the
// conversion; ...: <destination>".
inline constexpr char kEndedNoMemoryWords[] = "not enough memory to finish the conversion";

// What one run says of its sheets.
struct TSheetList {
    std::vector<std::filesystem::path> written;     // in the order written
    std::vector<std::filesystem::path> notWritten;  // made, but the disk refused them
    int leftOut = 0;                                // for the cap, the work budget or the bytes
    int leftOutNoMemory = 0;
    int leftOutNoName = 0;  // no room for the layout's name in a file name
    int tooDeep = 0;
    bool cutShort = false;
    bool endedNoMemory = false;
    int toCome = 0;                                 // not yet begun
    std::vector<std::string> toComeNames;           // their layouts' names (UTF-8), the first of them
    int picturesToCome = 0;                         // pictures not yet copied
    std::vector<std::string> picturesToComeNames;   // the file names of the first of their copies
};

// Writes the list (the file names of its paths) to path, replacing the list
// there; false when it could not be written.
bool WriteSheetList(const std::filesystem::path& path, const TSheetList& sheets);
