// "ltype.tbl" written where the locale puts "," in numbers: the pitches keep
// "." (the program's QApplication takes the locale from the environment;
// this suite runs once more under a German one).

#include "common/LtypeTable.h"
#include "common/tests/FileBytes.h"
#include "platform/tests/TempFolder.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

namespace {

using namespace filebytes;

TEST(TblFileLocale, PitchesAreWrittenWithADotInAnyLocale) {
    // Also here, whatever the run's own locale.
    const std::locale before = std::locale();
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    try {
        std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
        // Without the German locale the run's own one is tested.
    }
    TempFolder dir("tbllocale");
    TLtypeTables t;
    t.LtpTable[0].JwwSLtype[0].pitch[0] = 2.5;
    t.LtpTable[0].JwwSLtype[0].pitch[1] = 1234.5;  // corrected on reading, written as it is
    const bool saved = t.SaveTblFile(dir / "ltype.tbl");
    std::locale::global(before);
    std::setlocale(LC_ALL, cBefore.c_str());
    ASSERT_TRUE(saved);
    const std::string bytes = ReadBytes(dir / "ltype.tbl");
    EXPECT_NE(bytes.find("\r\n2.50\r\n1234.50\r\n0.01\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find(','), std::string::npos);
    TLtypeTables back;
    back.OpenTblFile(dir / "ltype.tbl");
    EXPECT_EQ(back.LtpTable[0].JwwSLtype[0].pitch[0], 2.5);
    EXPECT_EQ(back.LtpTable[0].JwwSLtype[0].pitch[1], 1000);
}

}  // namespace
