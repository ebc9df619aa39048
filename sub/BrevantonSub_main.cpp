#include "sub/ExitCodes.h"
#include "sub/Form1.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <vector>

// The conversion sub-program: BrevantonSub <source.dxf> <destination.jww>.
// It shows nothing; the main program reads the progress file while it runs
// and judges the result by whether the destination exists.
int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);

    int code = kExitInternalError;
    try {
        auto form = std::make_unique<TForm1>();
        form->FormCreate();
        try {
            code = form->FormShow(args);
        } catch (...) {
            code = kExitInternalError;
        }
        // Runs after a failed step too, so that an empty work folder is not
        // left behind.
        form->FormClose();
    } catch (...) {
        code = kExitInternalError;
    }
    return code;
}
