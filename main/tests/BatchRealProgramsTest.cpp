// The batch with the real sub-program, and the real main program started with
// a drawing on its command line; both copied into a program folder of their
// own, as they are shipped.

#include "main/tests/BatchTestSupport.h"

#include "common/DatFile.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRadioButton>

namespace {

using namespace batchtest;

std::string SampleBytes() { return ReadBytes(fs::path(BREVANTON_SOURCE_DIR) / "examples" / "sample.dxf"); }

bool IsJww(const fs::path& p) { return ReadBytes(p).rfind("JwwData.", 0) == 0; }

class RealPrograms : public BatchTest {
protected:
    RealPrograms()
    {
        fs::copy_file(BREVANTON_SUB_EXE, Exe() / "BrevantonSub", fs::copy_options::overwrite_existing);
    }
};

TEST_F(RealPrograms, ADroppedDrawingIsConvertedBesideItsSource) {
    const fs::path a = Src("図面 a.dxf", SampleBytes());
    TForm1& w = Window();
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(a.string()));
    w.WMDropFiles({url});
    Finish();
    const fs::path jww = dir_ / "src" / "図面 a.jww";
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(jww), u"　…… 変換完了"}));
    EXPECT_TRUE(IsJww(jww));

    w.WMDropFiles({url});
    Finish();
    const fs::path again = dir_ / "src" / "図面 a~1.jww";
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(again), u"　…… 変換完了"}));
    EXPECT_TRUE(IsJww(again));
    EXPECT_EQ(ReadBytes(jww), ReadBytes(again));
    EXPECT_FALSE(fs::exists(Exe() / "procfile.dat"));
}

// What the sub-program finds wrong with a file reaches the log page.
TEST_F(RealPrograms, TheSubProgramsCauseIsTheReasonLine) {
    const fs::path binary = Src("binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x01\x02");
    const fs::path empty = Src("empty.dxf", "");
    Run({binary, empty});
    EXPECT_EQ(Log(), (Lines{P(binary), u"→ " + P(dir_ / "src" / "binary.jww"), u"　…… 変換失敗",
                            u"　バイナリ形式のDXFファイルは変換できません（テキスト形式で保存し直して下さい）",
                            P(empty), u"→ " + P(dir_ / "src" / "empty.jww"), u"　…… 変換失敗",
                            u"　空のファイルか、テキスト形式のDXFファイルではありません"}));
}

TEST_F(RealPrograms, TheMainProgramConvertsItsCommandLine) {
    fs::copy_file(fs::path(BREVANTON_PROGRAM_FOLDER) / "Brevanton", Exe() / "Brevanton");
    TDatValues v = TDatValues::Defaults(P(Exe()));
    v.rb1 = false;
    v.rb3 = true;
    ASSERT_TRUE(WriteDatFile(Exe() / "Brevanton.dat", v));
    const fs::path a = Src("plan.dxf", SampleBytes());

    QProcess main;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    main.setProcessEnvironment(env);
    main.setStandardOutputFile(QProcess::nullDevice());
    main.setStandardErrorFile(QProcess::nullDevice());
    main.start(QString::fromStdString((Exe() / "Brevanton").string()), {QString::fromStdString(a.string())});
    ASSERT_TRUE(main.waitForStarted(10000));
    const fs::path jww = dir_ / "src" / "plan.jww";
    // The batch is over when its progress file is gone again.
    const bool done = SpinUntil([&] { return fs::exists(jww) && !fs::exists(Exe() / "procfile.dat"); }, 120000);
    main.terminate();
    if (!main.waitForFinished(10000)) {
        main.kill();
        main.waitForFinished(10000);
    }
    ASSERT_TRUE(done);
    EXPECT_TRUE(IsJww(jww));
}

}  // namespace
