#pragma once

// A form with a program folder of its own: the folder holds the default
// settings file, no Wine prefix is found, and the run-wide state, the DXF
// model and the old documents' defaults are reset after each test.

#include <gtest/gtest.h>

#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "jwother/JwcDefaults.h"
#include "sub/Form1.h"
#include "sub/tests/SubTestSupport.h"

namespace subtest {

class FormFolderTest : public ::testing::Test {
protected:
    explicit FormFolderTest(const std::string& tag) : dir(tag) {}

    void SetUp() override
    {
        fs::create_directories(prog);
        ExeFolder = prog / "";
        WriteUtf8Lines(prog / "Brevanton.dat", DefaultSettingsLines());
    }
    void TearDown() override
    {
        LoadUnit::FreeDXFmodel();
        ResetRunState();
        JwcDefaultSet();
    }

    // After FormCreate, which takes the test program's folder: the run's
    // settings and exchange files come from ours.
    void UseProgramFolder()
    {
        ExeFolder = prog / "";
        form.ReadSettingsFile(prog / "Brevanton.dat");
        form.ESCfile = prog / "escfile.dat";
        form.ProcFile = prog / "procfile.dat";
    }

    TempFolder dir;
    fs::path prog = dir / "prog";
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
    TForm1 form;
};

// A form ready to convert: the program folder's settings read, the
// documents made, and an empty output folder.
class ConvertingFormTest : public FormFolderTest {
protected:
    using FormFolderTest::FormFolderTest;

    void SetUp() override
    {
        FormFolderTest::SetUp();
        fs::create_directories(out);
        UseProgramFolder();
        form.JwInit();
    }
    void TearDown() override
    {
        form.JwFine();
        FormFolderTest::TearDown();
    }

    fs::path out = dir / "out";
};

}  // namespace subtest
