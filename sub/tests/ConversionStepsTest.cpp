// The steps of one conversion in this process: their progress lines, and
// what a cancel file found at each checkpoint leaves behind.

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "common/Encoding.h"
#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "platform/StopSignals.h"
#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"

namespace {

using namespace convtest;
using namespace subtest;

class ConversionSteps : public ConvertingFormTest {
protected:
    ConversionSteps() : ConvertingFormTest("steps") {}

    void SetUp() override
    {
        ConvertingFormTest::SetUp();
        form.ProgressObserver = [this](const std::u16string& text) {
            steps.push_back(text);
            if (text == cancelAt) {
                WriteBytes(form.ESCfile, "");
                // The stop note looks for the file at most once an interval:
                // past it, the next look finds it, however quick the step.
                if (waitForTheLook) std::this_thread::sleep_for(kStopFileLookInterval * 2);
            }
            if (text == failAt) throw std::runtime_error("a step failed");
        };

        // 250 lines, so that model space looks at the cancel file three
        // times; an image for the copy; logs of an earlier file.
        Dxf d;
        d.Header(u"AC1015");
        d.Section(u"TABLES").Table(u"LTYPE").Ltype(u"DASHED", u"", {1, -1}).EndTable().End();
        d.Section(u"ENTITIES");
        for (int i = 0; i < 250; ++i) d.Line(u"0", i, 0, i, 10, 256, u"ODD");
        d.End();
        d.Section(u"OBJECTS").P(0, u"IMAGEDEF").P(5, u"90").P(1, u"photo.png").End().Eof();
        WriteBytes(src, d.Cp932());
        WriteBytes(dir / "in" / "photo.png", kPngBytes);
        WriteBytes(prog / "ltype0.log", "earlier");
        WriteBytes(prog / "layer.log", "earlier");
    }

    // Nothing of the drawing was written, and the logs and images of a
    // finished conversion were neither written nor removed.
    void ExpectNothingWritten()
    {
        EXPECT_FALSE(fs::exists(dst));
        EXPECT_FALSE(fs::exists(out / "photo.png"));
        EXPECT_EQ(ReadBytes(prog / "ltype0.log"), "earlier");
        EXPECT_EQ(ReadBytes(prog / "layer.log"), "earlier");
        EXPECT_EQ(form.JWW1->n1(), 0);
        EXPECT_FALSE(LoadUnit::DXFmodel);
    }

    // The run says it was cancelled, naming the cancel file.
    void ExpectCancelled()
    {
        EXPECT_EQ(form.FailCode, kExitCancelled);
        EXPECT_EQ(form.FailLine, "BrevantonSub: cancelled by the cancel file: " + form.ESCfile.string());
    }

    std::u16string Progress() const { return SjisBytesToStr(ReadBytes(prog / "procfile.dat")); }

    fs::path src = dir / "in" / "lines.dxf";
    fs::path dst = out / "lines.jww";
    std::vector<std::u16string> steps;
    std::u16string cancelAt = u"(never)";
    std::u16string failAt = u"(never)";
    bool waitForTheLook = false;
};

TEST_F(ConversionSteps, ProgressLinesInOrder)
{
    form.Proc(src, dst);
    // The lines of later batches come at most ten times a second: whether
    // this small drawing shows any of them depends on the machine's speed.
    std::vector<std::u16string> seen;
    for (const std::u16string& s : steps) {
        if (s == u"[MODEL SPACE] DATA MAKING (100/250)" || s == u"[MODEL SPACE] DATA MAKING (200/250)") continue;
        seen.push_back(s);
    }
    const std::vector<std::u16string> expected{
        u"[DXF FILE READING -> Buffer]",
        u"[DXF LTYPE TABLE Setting]",
        u"[MODEL SPACE] Reading",
        u"[MODEL SPACE] BLOCK LIST MAKING",
        u"[MODEL SPACE] BLOCK MAKING",
        u"[MODEL SPACE] BLOCK MAKING (1/2)",
        u"[MODEL SPACE] BLOCK CHECKING",
        u"[MODEL SPACE] DATA MAKING",
        u"[MODEL SPACE] DATA MAKING (0/250)",
        u"[MODEL SPACE] JWW DATA SAVING",
        u"[IMAGE FILE Copy]",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Progress(), u"[IMAGE FILE Copy]\r\n");
    EXPECT_TRUE(fs::exists(dst));
    EXPECT_EQ(ReadBytes(out / "photo.png"), kPngBytes);
    EXPECT_EQ(ReadBytes(prog / "ltype0.log"), "\xEF\xBB\xBF" "ODD\xE3\x80\x81\r\n");
    EXPECT_FALSE(fs::exists(prog / "layer.log"));  // nothing hidden: the old log goes
    EXPECT_EQ(form.JWW1->n1(), 0);                   // emptied after writing
}

TEST_F(ConversionSteps, CancelBeforeTheStart)
{
    WriteBytes(form.ESCfile, "");
    form.Proc(src, dst);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(fs::exists(form.ProcFile));
    EXPECT_FALSE(fs::exists(prog / "ltype.log"));
    ExpectNothingWritten();
    ExpectCancelled();
    EXPECT_TRUE(fs::exists(form.ESCfile));  // the main program removes it, never we
}

TEST_F(ConversionSteps, CancelAfterLoading)
{
    cancelAt = u"[DXF FILE READING -> Buffer]";
    form.Proc(src, dst);
    EXPECT_EQ(steps, std::vector<std::u16string>{cancelAt});
    EXPECT_EQ(Progress(), cancelAt + u"\r\n");
    EXPECT_FALSE(fs::exists(prog / "ltype.log"));
    ExpectNothingWritten();
    ExpectCancelled();
}

TEST_F(ConversionSteps, CancelDuringModelSpace)
{
    cancelAt = u"[MODEL SPACE] DATA MAKING (0/250)";
    form.Proc(src, dst);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), cancelAt);  // seen at entity 100, before its line
    EXPECT_EQ(Progress(), cancelAt + u"\r\n");
    // The line types were logged before model space began.
    EXPECT_EQ(ReadBytes(prog / "ltype.log"), "\xEF\xBB\xBF" "DASHED\r\n");
    ExpectNothingWritten();
    ExpectCancelled();
}

TEST_F(ConversionSteps, CancelBeforeSaving)
{
    // 99 entities: one look at the cancel file in model space, before the
    // first; the next is the one before saving.
    Dxf d;
    d.Header(u"AC1015").Section(u"ENTITIES");
    for (int i = 0; i < 99; ++i) d.Line(u"0", i, 0, i, 10);
    d.End().Eof();
    WriteBytes(src, d.Cp932());
    cancelAt = u"[MODEL SPACE] DATA MAKING (0/99)";
    form.Proc(src, dst);
    EXPECT_EQ(steps.back(), cancelAt);
    ExpectNothingWritten();
    ExpectCancelled();
}

// The cancel file after the model drawing, while the sheet or the image
// copies are made, ends the run as cancelled (code 13), the drawing written
// before it kept and said; what was to follow is missing, and the logs of a
// finished conversion are neither written nor removed.
TEST_F(ConversionSteps, CancelAfterTheModelDrawingKeepsItAndSaysSo)
{
    Dxf d;
    d.Header(u"AC1015").Section(u"ENTITIES");
    for (int i = 0; i < 20; ++i) d.Line(u"0", i, 0, i, 10);
    d.Entity(u"LINE", u"0").I(67, 1).Xy(10, 0, 0).Xy(11, 5, 5);
    d.End();
    d.Section(u"OBJECTS").P(0, u"IMAGEDEF").P(5, u"90").P(1, u"photo.png").End().Eof();
    WriteBytes(src, d.Cp932());
    form.cb5 = false;
    waitForTheLook = true;
    for (const char16_t* at : {u"[PAPER SPACE] Reading", u"[PAPER SPACE] JWW DATA SAVING", u"[IMAGE FILE Copy]"}) {
        SCOPED_TRACE(StrToUtf8Bytes(at));
        for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
        fs::remove(form.ESCfile);
        cancelAt = at;
        EXPECT_EQ(form.FormShow({src, dst}), kExitCancelled);
        EXPECT_EQ(form.FailLine,
                  "BrevantonSub: cancelled by the cancel file; the drawings written before it stay: " + dst.string());
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(out)) names.push_back(e.path().filename().string());
        // A sheet being saved when the cancel is seen is not written, and
        // neither are the pictures; the picture being copied is cancelled,
        // not said as refused by the disk.
        const bool sheet = cancelAt == u"[IMAGE FILE Copy]";
        EXPECT_EQ(names.size(), sheet ? 2u : 1u);  // no temporary file, no picture
        EXPECT_TRUE(fs::exists(dst));
        EXPECT_EQ(fs::exists(out / "lines_Paper.jww"), sheet);
        EXPECT_EQ(ReadBytes(prog / "ltype0.log"), "earlier");
        EXPECT_EQ(ReadBytes(prog / "layer.log"), "earlier");
    }
}

// An error that no step handles ends the conversion: the model and the
// drawing are let go, and no destination is left, whole or in part.
TEST_F(ConversionSteps, AFailureInAStepEndsTheConversionWithoutADrawing)
{
    failAt = u"[MODEL SPACE] JWW DATA SAVING";
    form.Proc(src, dst);
    ExpectNothingWritten();
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_EQ(form.FailCode, kExitInternalError);
    EXPECT_EQ(form.FailLine,
              "BrevantonSub: internal error while converting; nothing was written: " + src.string());

    // After the drawing was saved it stays, as it was written.
    failAt = u"[IMAGE FILE Copy]";
    form.Proc(src, dst);
    EXPECT_FALSE(LoadUnit::DXFmodel);
    EXPECT_EQ(form.JWW1->n1(), 0);
    const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(KindCounts(w)[1], 250);
    EXPECT_FALSE(fs::exists(out / "photo.png"));
}

}  // namespace
