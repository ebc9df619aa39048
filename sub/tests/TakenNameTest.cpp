// Names taken while the run works: a file that appears at a drawing's name
// after the start's tests and before the drawing is put in place stays as it
// was, whoever wrote it.

#include <gtest/gtest.h>

#include <algorithm>

#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/CaseConversion.h"

namespace {

using namespace convtest;
using namespace subtest;

class TakenName : public casetest::CaseConversion {
protected:
    void SetUp() override
    {
        CaseConversion::SetUp();
        form.cb5 = false;
        // The n-th drawing's name is taken just before it is saved.
        form.ProgressObserver = [this](const std::u16string& text) {
            if (text.find(u"JWW DATA SAVING") == std::u16string::npos) return;
            if (++saves == takeAt) WriteBytes(taken, "the user's");
        };
        Dxf d;
        d.Header(u"AC1009").Section(u"ENTITIES");
        d.Line(u"0", 1000, 2000, 1600, 2000);
        d.Entity(u"VIEWPORT", u"VP").I(67, 1).Xy(10, 150, 100).R(40, 100).R(41, 50).R(12, 1000).R(22, 2000).R(45, 500);
        d.End().Eof();
        WriteBytes(src, d.Cp932());
    }

    std::vector<std::string> OutFiles() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(out)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path src = dir / "in" / "drawing.dxf";
    fs::path dst = out / "drawing.jww";
    fs::path taken;
    int saves = 0;
    int takeAt = 0;
};

// The model drawing's name: the run ends with "destination exists", the
// other file as it was, and no sheet or temporary file written.
TEST_F(TakenName, TheDestinationTakenMeanwhileIsLeftAndReported)
{
    taken = dst;
    takeAt = 1;
    EXPECT_EQ(form.FormShow({src, dst}), kExitDestinationExists);
    EXPECT_EQ(ReadBytes(dst), "the user's");
    EXPECT_EQ(OutFiles(), std::vector<std::string>{"drawing.jww"});
}

// A sheet's name: the sheet moves to the next free name; the run succeeds.
TEST_F(TakenName, ASheetTakenMeanwhileMovesToTheNextName)
{
    taken = out / "drawing_Paper.jww";
    takeAt = 2;
    EXPECT_EQ(form.FormShow({src, dst}), kExitConverted);
    EXPECT_EQ(ReadBytes(taken), "the user's");
    EXPECT_EQ(OutFiles(), (std::vector<std::string>{"drawing.jww", "drawing_Paper-1.jww", "drawing_Paper.jww"}));
    const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(out / "drawing_Paper-1.jww");
    EXPECT_TRUE(w.ok) << w.error;
}

}  // namespace
