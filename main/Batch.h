#pragma once

// The batch run that the window hands the files of one intake to. The window
// only collects the files; running them is the batch's work.

class TForm1;

// The file in the program folder whose lock one batch holds while it runs;
// nothing else of the folder's settings and exchange files is written by
// another window meanwhile.
inline constexpr char kBatchLockFile[] = "Brevanton.lock";

class TBatch {
public:
    virtual ~TBatch() = default;
    // Starts the files of form.FList, in their order. The batch goes on on
    // the event loop after this returns; the window refuses every intake and
    // its closing while Running() answers true.
    virtual void RunProc(TForm1& form) = 0;
    virtual bool Running() const { return false; }
};
