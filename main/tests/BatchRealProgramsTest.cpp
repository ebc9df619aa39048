// The batch with the real sub-program, and the real main program started with
// a drawing on its command line; both copied into a program folder of their
// own, as they are shipped.

#include "main/tests/BatchTestSupport.h"

#include "common/DatFile.h"
#include "common/Encoding.h"
#include "platform/FileLock.h"

#include <QCheckBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRadioButton>

#include <csignal>
#include <iterator>
#include <memory>
#include <optional>

namespace {

using namespace batchtest;

std::string SampleBytes() { return ReadBytes(fs::path(BREVANTON_SOURCE_DIR) / "examples" / "sample.dxf"); }

bool IsJww(const fs::path& p) { return ReadBytes(p).rfind("JwwData.", 0) == 0; }

// Whether the process pid has ended: gone, or a zombie not yet reaped.
bool ProcessGone(pid_t pid)
{
    const std::string stat = ReadBytes(fs::path("/proc") / std::to_string(pid) / "stat");
    const std::size_t close = stat.rfind(')');
    return stat.empty() || close == std::string::npos || stat.compare(close, 3, ") Z") == 0;
}

// The process id a stand-in wrote, once it has written it whole.
std::optional<pid_t> PidIn(const fs::path& file)
{
    if (!SpinUntil([&] { return fs::exists(file) && ReadBytes(file).find('\n') != std::string::npos; })) return {};
    return static_cast<pid_t>(std::stol(ReadBytes(file)));
}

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
    // Cut in its header, before any entity: as empty as the empty file, and
    // not converted either; no drawing is left.
    const fs::path cut = Src("cut.dxf", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$INSBASE\n10\n0.0\n");
    Run({binary, empty, cut});
    EXPECT_EQ(Log(), (Lines{P(binary), u"　…… 変換失敗",
                            u"　バイナリ形式のDXFファイルは変換できません（テキスト形式で保存し直して下さい）",
                            P(empty), u"　…… 変換失敗",
                            u"　空のファイルか、テキスト形式のDXFファイルではありません", P(cut), u"　…… 変換失敗",
                            kDxfCutBeforeEntities}));
    EXPECT_FALSE(fs::exists(dir_ / "src" / "cut.jww"));
}

// A file cut right after a section, before anything its drawing shows,
// fails as one cut inside a section does, with nothing written; one cut
// inside an entity after others is converted without it, which is said.
TEST_F(RealPrograms, AFileCutShortIsSaidOnTheLogPage) {
    const std::string header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n";
    const std::string blocks = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n"
                               "0\nENDBLK\n0\nENDSEC\n";
    const std::string line = "0\nLINE\n8\n0\n10\n1\n20\n1\n11\n2\n21\n2\n";
    const fs::path afterHeader = Src("after-header.dxf", header);
    const fs::path afterBlocks = Src("after-blocks.dxf", header + blocks);
    const fs::path inBlock = Src("in-block.dxf", header + blocks.substr(0, blocks.find("11\n")));
    const fs::path inLine =
        Src("in-line.dxf", header + "0\nSECTION\n2\nENTITIES\n" + line + "0\nLINE\n8\n0\n10\n3\n20\n3\n");
    Run({afterHeader, afterBlocks, inBlock, inLine});
    const fs::path jww = dir_ / "src" / "in-line.jww";
    EXPECT_EQ(Log(), (Lines{P(afterHeader), u"　…… 変換失敗", kDxfCutBeforeEntities, P(afterBlocks), u"　…… 変換失敗",
                            kDxfCutBeforeEntities, P(inBlock), u"　…… 変換失敗", kDxfCutBeforeEntities, P(inLine),
                            u"→ " + P(jww), u"　…… 変換完了",
                            std::u16string(kDxfCutEntitiesStart) + u"1" + kDxfCutEntitiesEnd}));
    for (const char* name : {"after-header.jww", "after-blocks.jww", "in-block.jww"})
        EXPECT_FALSE(fs::exists(dir_ / "src" / name)) << name;
    EXPECT_TRUE(IsJww(jww));
}

// Entities of kinds that are not converted, a picture that is missing
// (named in the file's code page, CP932 for a file that names none) and a
// text JWW 6.00 cannot hold whole leave the file converted, with a line for
// each on the log page; a drawing that lacks nothing has none.
TEST_F(RealPrograms, WhatTheDrawingLacksIsSaidOnTheLogPage) {
    std::string dxf;
    for (const char* l : {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "100",
                          "21", "100", "0", "ACAD_TABLE", "0", "MULTILEADER", "0", "ACAD_TABLE", "0", "REGION", "0",
                          "IMAGE", "8", "0", "13", "10", "23", "10", "340", "A1", "0", "ENDSEC", "0", "SECTION", "2",
                          "OBJECTS", "0", "IMAGEDEF", "5", "A1", "1", "\x8e\xca\x90\x5e 1.png", "0", "ENDSEC", "0",
                          "EOF"})
        dxf += std::string(l) + "\n";
    const fs::path a = Src("a.dxf", dxf);
    const fs::path b = Src("b.dxf", SampleBytes());
    // A simplified Chinese text of which JWW 6.00 (the default) cannot hold
    // "图".
    const fs::path c = Src("c.dxf", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n9\n$DWGCODEPAGE\n3\nANSI_936\n"
                                    "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n5\n1\n"
                                    "植物图例\n0\nENDSEC\n0\nEOF\n");
    Run({a, b, c});
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(dir_ / "src" / "a.jww"), u"　…… 変換完了",
                            u"　変換されなかった要素：ACAD_TABLE 2、REGION 1、MULTILEADER 1"
                            u"（「DXF下位変換を行う」で単純な要素に変換できる場合があります）",
                            u"　見つからない画像：写真 1.png", P(b), u"→ " + P(dir_ / "src" / "b.jww"),
                            u"　…… 変換完了", P(c), u"→ " + P(dir_ / "src" / "c.jww"), u"　…… 変換完了",
                            u"　JWW 6.00で表せない文字を含む文字列：1件（「?」になりました。JWW 7.00で保存すると保たれます）"}));
}

// The line types the sub-program does not know are listed with "、"
// between them, not after the last.
TEST_F(RealPrograms, UnknownLineTypesAreListedWithCommasBetweenThem) {
    std::string dxf = "0\nSECTION\n2\nENTITIES\n";
    for (const char* ltype : {"DOTTED", "CHAIN", "DOTTED"})
        dxf += std::string("0\nLINE\n8\n0\n6\n") + ltype + "\n10\n0\n20\n0\n11\n100\n21\n100\n";
    dxf += "0\nENDSEC\n0\nEOF\n";
    const fs::path a = Src("a.dxf", dxf);
    Run({a});
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(dir_ / "src" / "a.jww"), u"　…… 変換完了",
                            u"　認識出来ない線種名がありました（実線その他として変換）", u"　　DOTTED、CHAIN"}));
}

// A drawing whose name takes 253 bytes, with three layouts, dropped three
// times into one folder: each result and its sheets keep their own "~N"
// (the result's stem giving way by whole characters) and their whole layout
// names, and the log page names the very sheets each run wrote, in the
// layouts' order ("Upright" before "Lying"), and no sheet of an earlier run.
TEST_F(RealPrograms, SheetsOfALongNamedDrawingKeepItsNumberAndTheirLayouts) {
    const auto K = [](int n) { return StrToUtf8Bytes(std::u16string(static_cast<std::size_t>(n), u'図')); };
    const fs::path a = Src(K(83) + ".dxf",
                           ReadBytes(fs::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "fixtures" / "cases" /
                                     "portrait_sheet.dxf"));
    TForm1& w = Window();
    w.CheckBox5->setChecked(false);  // layouts too, not model space only
    const fs::path src = dir_ / "src";
    struct Expected {
        std::string result;
        std::vector<std::string> sheets;
    };
    const Expected runs[] = {
        {K(83) + ".jww", {K(81) + "_Layout1.jww", K(81) + "_Upright.jww", K(81) + "_Lying.jww"}},
        {K(83) + "~1.jww", {K(80) + "~1_Layout1.jww", K(80) + "~1_Upright.jww", K(81) + "~1_Lying.jww"}},
        {K(83) + "~2.jww", {K(80) + "~2_Layout1.jww", K(80) + "~2_Upright.jww", K(81) + "~2_Lying.jww"}},
    };
    std::size_t files = 0;
    for (const Expected& run : runs) {
        SCOPED_TRACE(run.result.size());
        Run({a});
        Lines log{P(a), u"→ " + P(src / run.result), u"　…… 変換完了"};
        for (const std::string& sheet : run.sheets) {
            log.push_back(kSheetDrawing + P(src / sheet));
            EXPECT_TRUE(IsJww(src / sheet));
        }
        EXPECT_EQ(Log(), log);
        EXPECT_TRUE(IsJww(src / run.result));
        files += 1 + run.sheets.size();
    }
    // Nothing else was written, and the list is gone from the program folder.
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(src), fs::directory_iterator())),
              files + 1);
    EXPECT_FALSE(fs::exists(Exe() / "sheet.log"));
}

// A drawing whose name holds a line end (a name Linux allows) and a "%":
// the sub-program's list keeps each sheet's name whole, and the log page
// names the very files written, its control bytes shown as "\xNN".
TEST_F(RealPrograms, SheetsOfANameWithLineEndsAreNamedWhole) {
    const std::string stem = "a\r\nb 100%0A%";
    const fs::path a = Src(stem + ".dxf", ReadBytes(fs::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "fixtures" /
                                                    "cases" / "portrait_sheet.dxf"));
    TForm1& w = Window();
    w.CheckBox5->setChecked(false);  // layouts too, not model space only
    Run({a});
    const fs::path src = dir_ / "src";
    const auto shown = [](const fs::path& p) { return Utf8BytesToStrEscaped(p.string()); };
    Lines log{shown(a), u"→ " + shown(src / (stem + ".jww")), u"　…… 変換完了"};
    for (const char* layout : {"_Layout1.jww", "_Upright.jww", "_Lying.jww"}) {
        const fs::path sheet = src / (stem + layout);
        EXPECT_TRUE(IsJww(sheet)) << layout;
        log.push_back(kSheetDrawing + shown(sheet));
    }
    EXPECT_EQ(Log(), log);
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

// The real main program, copied into the program folder beside the
// stand-in sub-program, started with files on its command line; results go
// beside their sources.
class MainProgram : public BatchTest {
protected:
    MainProgram()
    {
        fs::copy_file(fs::path(BREVANTON_PROGRAM_FOLDER) / "Brevanton", Exe() / "Brevanton");
        TDatValues v = TDatValues::Defaults(P(Exe()));
        v.rb1 = false;
        v.rb3 = true;
        WriteDatFile(Exe() / "Brevanton.dat", v);
    }
    ~MainProgram() override
    {
        if (main_ && main_->state() != QProcess::NotRunning) {
            main_->kill();
            main_->waitForFinished(10000);
        }
    }

    void StartMain(const std::vector<fs::path>& files)
    {
        main_ = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        main_->setProcessEnvironment(env);
        main_->setStandardOutputFile(QProcess::nullDevice());
        main_->setStandardErrorFile(QProcess::nullDevice());
        QStringList args;
        for (const fs::path& f : files) args << QString::fromStdString(f.string());
        main_->start(QString::fromStdString((Exe() / "Brevanton").string()), args);
        ASSERT_TRUE(main_->waitForStarted(10000));
    }

    std::unique_ptr<QProcess> main_;
};

// kill -TERM of the window (a logout does the same) ends its batch as Esc
// would before the window goes: the sub-program that ignores the cancel and
// SIGTERM is killed with its group, its half-written file is removed, no
// later file starts, and the program folder is left as after any batch.
TEST_F(MainProgram, ATerminatedWindowEndsItsBatchFirst) {
    ScopedEnv mode("STANDIN_SUB_MODE", "stubborn");
    const fs::path a = Src("a.dxf");
    const fs::path b = Src("b.dxf");
    StartMain({a, b});
    const auto pid = PidIn(Exe() / "stubborn.pid");
    ASSERT_TRUE(pid);
    main_->terminate();
    ASSERT_TRUE(main_->waitForFinished(60000));
    EXPECT_EQ(main_->exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(ProcessGone(*pid));
    EXPECT_FALSE(fs::exists(Exe() / "stubborn.slept"));
    EXPECT_FALSE(fs::exists(dir_ / "src" / ".a.jww.0stubborn0.tmp"));
    EXPECT_EQ(SubArgs().size(), 2u);  // b never ran
    for (const char* gone : {"escfile.dat", "procfile.dat"}) EXPECT_FALSE(fs::exists(Exe() / gone)) << gone;
    TFileLock lock;
    EXPECT_EQ(lock.TryLock(Exe() / kBatchLockFile), TFileLock::TResult::Locked);
}

// A window that dies without a word (kill -KILL, a crash) takes its
// sub-program along: the system ends it when its parent goes.
TEST_F(MainProgram, AKilledWindowTakesItsSubProgramAlong) {
    ScopedEnv mode("STANDIN_SUB_MODE", "linger");
    ScopedEnv pidFile("STANDIN_SUB_PID", (dir_ / "sub.pid").c_str());
    StartMain({Src("a.dxf")});
    const auto pid = PidIn(dir_ / "sub.pid");
    ASSERT_TRUE(pid);
    // Sleeping in the program's place by now, not in the script.
    ASSERT_TRUE(SpinUntil([&] { return ReadBytes(fs::path("/proc") / std::to_string(*pid) / "comm") == "sleep\n"; }));
    main_->kill();
    ASSERT_TRUE(main_->waitForFinished(10000));
    // The stand-in would sleep for minutes; it is gone long before.
    const bool gone = SpinUntil([&] { return ProcessGone(*pid); }, 60000);
    if (!gone) ::kill(*pid, SIGKILL);
    EXPECT_TRUE(gone);
}

}  // namespace
