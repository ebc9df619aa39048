#pragma once

// What BrevantonSub tells its caller through its exit code. The main program
// judges a run only by whether the destination exists afterwards; the codes
// serve people and scripts that run the sub-program by hand.
enum TSubExitCode : int {
    kExitConverted = 0,        // the destination was written
    kExitNotWritten = 1,       // the conversion ran but left no destination
    kExitUsage = 2,            // not exactly two arguments
    kExitNoSettings = 3,       // the settings file is missing
    kExitNoSource = 4,         // the source file is missing
    kExitDestinationExists = 5,// the destination is already there; it is left untouched
    kExitInternalError = 6,    // an error no step handled; nothing was written
};
