// The window's cancel file stops a sheet as soon as a stop signal would: it
// is looked for wherever the stop note is read, within the entities of a
// block the sheet inserts and the passes over the sheet's drawing, not only
// between the sheet's own entities and between passes.

#include <gtest/gtest.h>

#include "platform/tests/CpuSeconds.h"
#include "sub/ExitCodes.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"

namespace {

using namespace convtest;
using namespace subtest;

// Arcs of growing radius in the block the sheet inserts: every arc is
// walked, and measured at all its points, one after the other.
constexpr int kArcs = 120'000;
// Processor time the run may still take once the cancel file is there: the
// file is looked for once per interval of the clock, and what the run then
// lets go costs a little more.
constexpr double kStoppedSeconds = 0.5;
// How much less than the rest of the whole sheet that must be.
constexpr double kWholeOverStopped = 3;

class CancelFileInSheet : public ConvertingFormTest {
protected:
    CancelFileInSheet() : ConvertingFormTest("cancelinsheet") {}

    // One line in model space; in paper space one INSERT of a block of
    // kArcs arcs.
    fs::path Drawing()
    {
        Dxf d;
        d.Header(u"AC1009").Section(u"BLOCKS");
        d.P(0, u"BLOCK").P(8, u"0").P(2, u"B").I(70, 0).Xy(10, 0, 0).P(3, u"B");
        for (int i = 0; i < kArcs; ++i) d.Arc(u"0", 0, 0, 1 + i, 10, 300);
        d.P(0, u"ENDBLK").P(8, u"0").End();
        d.Section(u"ENTITIES").Line(u"0", 0, 0, 10, 10);
        d.Entity(u"INSERT", u"0").I(67, 1).P(2, u"B").Xy(10, 0, 0);
        d.End().Eof();
        const fs::path src = dir / "sheet.dxf";
        WriteBytes(src, d.Cp932());
        return src;
    }

    // Converts src into out/name with layouts on; when cancel, the cancel
    // file is made as the sheet begins its block. Answers the exit code and
    // the processor time from the start of the block to the end of the run.
    std::pair<int, double> Run(const fs::path& src, const std::string& name, bool cancel)
    {
        double at = -1;
        form.cb5 = false;
        form.ProgressObserver = [&](const std::u16string& text) {
            if (at >= 0 || text != u"[PAPER SPACE] BLOCK MAKING (1/1)") return;
            if (cancel) WriteBytes(form.ESCfile, "");
            at = ThreadCpuSeconds();
        };
        const int code = form.FormShow({src, out / name});
        const double seconds = ThreadCpuSeconds() - at;
        form.ProgressObserver = nullptr;
        EXPECT_GE(at, 0) << "the sheet's block was never begun";
        return {code, seconds};
    }
};

TEST_F(CancelFileInSheet, TheCancelFileStopsASheetWithinItsBlock)
{
    const fs::path src = Drawing();
    const auto [wholeCode, whole] = Run(src, "whole.jww", false);
    ASSERT_EQ(wholeCode, kExitConverted);
    ASSERT_TRUE(fs::exists(out / "whole_Paper.jww"));

    const auto [code, stopped] = Run(src, "cancelled.jww", true);
    EXPECT_EQ(code, kExitCancelled);
    EXPECT_EQ(form.FailLine, "BrevantonSub: cancelled by the cancel file; the drawings written before it stay: " +
                                 (out / "cancelled.jww").string());
    EXPECT_TRUE(fs::exists(out / "cancelled.jww"));
    EXPECT_FALSE(fs::exists(out / "cancelled_Paper.jww"));
    EXPECT_LT(stopped, kStoppedSeconds) << "the whole sheet took " << whole;
    EXPECT_LT(stopped * kWholeOverStopped, whole);
}

}  // namespace
