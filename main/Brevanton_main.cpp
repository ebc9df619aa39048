// The main program: the window with the conversion settings, which hands the
// files named on the command line, dropped onto it or chosen in its open
// dialog to the batch run.

#include "main/Batch.h"
#include "main/Form1.h"
#include "main/QtPrompts.h"
#include "platform/ProgramFolder.h"

#include <QApplication>

namespace {

// Until the batch run is built in, an intake runs nothing.
class TNoBatch : public TBatch {
public:
    void RunProc(TForm1&) override {}
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    TQtPrompts prompts;
    TNoBatch batch;
    TForm1Context context;
    context.ExeFolder = ProgramFolder();
    for (int i = 1; i < argc; ++i) context.Arguments.emplace_back(argv[i]);
    context.Prompts = &prompts;
    context.Batch = &batch;
    TForm1 form(std::move(context));
    form.show();
    return QApplication::exec();
}
