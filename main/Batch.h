#pragma once

// The batch run that the window hands the files of one intake to. The window
// only collects the files; running them is the batch's work.

class TForm1;

class TBatch {
public:
    virtual ~TBatch() = default;
    // Runs the files of form.FList, in their order, and returns when all are done.
    virtual void RunProc(TForm1& form) = 0;
};
