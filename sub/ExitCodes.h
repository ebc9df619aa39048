#pragma once

// What BrevantonSub tells its caller through its exit code. The main program
// judges a run mainly by whether the destination exists afterwards, and turns
// the code into the reason line of its log; the codes also serve people and
// scripts that run the sub-program by hand. Existing codes keep their numbers.
enum TSubExitCode : int {
    kExitConverted = 0,        // the destination was written
    kExitNotWritten = 1,       // the conversion ran but left no destination
    kExitUsage = 2,            // not exactly two arguments, or an empty one
    kExitNoSettings = 3,       // the settings file is missing, or is no regular file
    kExitNoSource = 4,         // the source file is missing
    kExitDestinationExists = 5,// the destination is already there; it is left untouched
    // An error no step handled: nothing was written, or, when it came after
    // the model drawing, the drawings written before it stay.
    kExitInternalError = 6,
    kExitConvertedCutShort = 7,// written, but the DXF ended before its end marker
    kExitNoOutputFolder = 8,   // the destination's folder is missing
    kExitNotDxf = 9,           // the source is empty or not a text DXF
    kExitBinaryDxf = 10,       // the source is a binary DXF
    kExitCancelFileLeft = 11,  // a cancel file lies in the program folder before the run
    kExitCannotWrite = 12,     // the destination could not be written (no room, no permission, a file-size limit)
    // Cancelled while running, or stopped by a signal at any time; drawings
    // put in place before the signal stay.
    kExitCancelled = 13,
    // Written, but sheet drawings were left out (too many, past the work
    // budget or the bytes, or with more block uses than a sheet may hold),
    // or lack block uses nested past the tree's depth, or hatches were drawn
    // in part for the work budget or cut at the item limit, or cells of
    // INSERT arrays were left out past the model drawing's cell budget, or
    // pictures were not copied for their bounds; or memory ran out after the
    // model drawing outside a drawing's own making, so that the sheets and
    // pictures after the drawings written are missing; or block inserts
    // naming no block, dimensions with nothing to build their block from,
    // pattern hatches with nothing to fill them, entities with numbers that
    // are not finite or values that are no number, or group-code lines that
    // are no number were left out (the note says which), each where a
    // drawing written holds it.
    kExitSheetsLeftOut = 14,
};

// The cause of code 9 for a DXF file that ends (no EOF) before the first
// entity its drawings show: what it holds is an empty drawing, which is no
// more a converted file than an empty file is. The window finds the failure
// line by these words.
inline constexpr char kCutBeforeEntitiesCause[] = "the DXF file ends before its first entity, nothing to convert";

// Follow the cause of code 7, with the number of entities that the end of
// the file cut before their own end: left out, not drawn with what they
// lack. The window finds the number by these words.
inline constexpr char kCutEntitiesWords[] = "; entities it cuts, left out: ";
