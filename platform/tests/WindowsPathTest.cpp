/*
 * Pins how path text in Windows form becomes a local path: backslashes turn into slashes, and a
 * drive letter is looked up in a Wine prefix or dropped. The lookup tests build a throwaway prefix
 * in a TempFolder first and then point WINEPREFIX or HOME at it, since the mapping depends on both
 * the environment and what is on disk.
 */
#include "platform/WindowsPath.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(WindowsPath, NonDrivePathsKeepTheirPlaceWithBothSeparators)
{
    EXPECT_EQ(LocalPathFromText(".\\img\\a.png"), fs::path("./img/a.png"));
    EXPECT_EQ(LocalPathFromText("img/sub\\a.png"), fs::path("img/sub/a.png"));
    EXPECT_EQ(LocalPathFromText("/home/u/a b.dxf"), fs::path("/home/u/a b.dxf"));
    EXPECT_EQ(LocalPathFromText(""), fs::path());
}

TEST(WindowsPath, DriveLettersNeedALetterAndAColon)
{
    EXPECT_TRUE(HasWindowsDrive("C:\\x"));
    // A letter and a colon are enough; no separator has to follow.
    EXPECT_TRUE(HasWindowsDrive("z:"));
    EXPECT_FALSE(HasWindowsDrive("1:\\x"));
    EXPECT_FALSE(HasWindowsDrive("C"));
    EXPECT_FALSE(HasWindowsDrive("\\\\server\\share"));
}

TEST(WindowsPath, WithoutWinePrefixTheDriveIsDropped)
{
    TempFolder tmp("winepath-none");
    // The variable names a folder that is never created, so a prefix that is set but absent counts
    // as none.
    ScopedEnv prefix("WINEPREFIX", (tmp / "missing").c_str());
    EXPECT_TRUE(WinePrefixFolder().empty());
    EXPECT_EQ(LocalPathFromText("C:\\JWW\\Jw_win.jwf"), fs::path("/JWW/Jw_win.jwf"));
    // ".." cannot climb above a drive's root, as on Windows.
    EXPECT_EQ(LocalPathFromText("c:\\..\\..\\a\\.\\b\\..\\x.png"), fs::path("/a/x.png"));
}

TEST(WindowsPath, DrivePathsMapIntoTheWinePrefixIgnoringCase)
{
    TempFolder tmp("winepath-drive");
    fs::create_directories(tmp / "drive_c" / "JWW");
    std::ofstream(tmp / "drive_c" / "JWW" / "Jw_win.jwf") << "x";
    ScopedEnv prefix("WINEPREFIX", tmp.path().c_str());

    EXPECT_EQ(WinePrefixFolder(), tmp.path());
    // Wine ignores case but the local file system may not, so the result must carry the spelling
    // found on disk: "jww" becomes "JWW".
    fs::path mapped = LocalPathFromText("c:\\jww\\JW_WIN.JWF");
    EXPECT_EQ(mapped, tmp / "drive_c" / "JWW" / "Jw_win.jwf");
    EXPECT_TRUE(fs::exists(mapped));

    // A name that does not exist keeps its spelling, and so does all below it.
    EXPECT_EQ(LocalPathFromText("C:/jww/New/Sub"), tmp / "drive_c" / "JWW" / "New" / "Sub");
}

TEST(WindowsPath, DosDevicesLinkTakesPrecedence)
{
    TempFolder tmp("winepath-dosdev");
    fs::create_directories(tmp / "elsewhere" / "data");
    fs::create_directories(tmp / "dosdevices");
    fs::create_directory_symlink(tmp / "elsewhere", tmp / "dosdevices" / "d:");
    ScopedEnv prefix("WINEPREFIX", tmp.path().c_str());

    // The link "d:" stays in the result unresolved, while "DATA" below it is matched to the folder
    // "data" behind the link.
    EXPECT_EQ(LocalPathFromText("D:\\DATA\\a.dxf"), tmp / "dosdevices" / "d:" / "data" / "a.dxf");
    // A drive the prefix does not know loses its letter.
    EXPECT_EQ(LocalPathFromText("Q:\\a.dxf"), fs::path("/a.dxf"));
}

TEST(WindowsPath, HomeWineIsTheDefaultPrefix)
{
    TempFolder tmp("winepath-home");
    fs::create_directories(tmp / ".wine" / "drive_c");
    // With no value here, the prefix has to come from HOME.
    ScopedEnv prefix("WINEPREFIX", nullptr);
    ScopedEnv home("HOME", tmp.path().c_str());
    EXPECT_EQ(WinePrefixFolder(), tmp / ".wine");
    EXPECT_EQ(LocalPathFromText("C:\\x.png"), tmp / ".wine" / "drive_c" / "x.png");
}
