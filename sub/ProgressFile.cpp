#include "sub/Form1.h"

#include "common/Encoding.h"
#include "common/Files.h"
#include "platform/AtomicFileWriter.h"
#include "platform/StopSignals.h"

void TForm1::ProcFileMaking(const std::u16string& text)
{
    if (ProgressObserver) ProgressObserver(text);
    // The main program reads the file while we run; it is replaced whole, by
    // a rename, so that it never sees half a line.
    const std::string bytes = StrToSjisBytes(text) + "\r\n";
    AtomicFileWriter out(ProcFile);
    if (out.Open() && out.Write(bytes.data(), bytes.size()) && out.Commit()) return;
    // No line for this step rather than the line of a step long past.
    DeleteFileB(ProcFile);
}

// A stop signal asks the same as the cancel file.
bool TForm1::EscFileExists() const { return StopSignalled() || FileExistsB(ESCfile); }
