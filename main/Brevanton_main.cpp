// The main program: the window with the conversion settings, which hands the
// files named on the command line, dropped onto it or chosen in its open
// dialog to the batch run.

#include "main/BatchRun.h"
#include "main/EscKey.h"
#include "main/Form1.h"
#include "main/QtJapanese.h"
#include "main/QtPrompts.h"
#include "main/ScreenFit.h"
#include "main/StopSignalNotifier.h"
#include "platform/ProgramFolder.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    InstallQtJapanese(app);
    TQtPrompts prompts;
    // Esc is followed in every window of the program, so a batch can be
    // cancelled while the window is disabled.
    TEscKeyFilter esc;
    app.installEventFilter(&esc);
    // Each window and dialog opens within its screen.
    TScreenFit fit;
    app.installEventFilter(&fit);
    TBatchRun batch(prompts, esc);
    TForm1Context context;
    context.ExeFolder = ProgramFolder();
    for (int i = 1; i < argc; ++i) context.Arguments.emplace_back(argv[i]);
    context.Prompts = &prompts;
    context.Batch = &batch;
    TForm1 form(std::move(context));
    // Told to end by the system, the window ends its batch as Esc would,
    // then closes as it does for the user (the settings are kept), without
    // asking anything.
    bool ending = false;
    const auto end = [&form] {
        form.CloseWithoutAsking();
        QApplication::quit();
    };
    batch.Finished = [&] {
        if (ending) end();
    };
    TStopSignalNotifier stops([&] {
        ending = true;
        if (batch.Running())
            batch.Stop();
        else
            end();
    });
    form.show();
    return QApplication::exec();
}
