/*
 * Checks how the drawing program's folder is found from a file association, in three steps tested
 * apart and then together. JwwProgramFromCommand cuts the program path out of a registered
 * command, GetJwwKanren looks that path up in a Wine prefix's registry files, and JwwFolder turns
 * it into a folder, with a fixed default for an empty path. The lookup test builds its prefix up
 * file by file, so its checks depend on their order.
 */
#include "main/JwwKanren.h"

#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(JwwKanren, TheProgramPathOfARegisteredCommand) {
    // An opening quote makes the path run to the next quote, or to the end if none follows.
    // Without one it ends at the first blank or quote, so a leading blank gives an empty path.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"C:\\JWW\\Jw_win.exe %1", u"C:\\JWW\\Jw_win.exe"},
        {u"\"C:\\JWW\\Jw_win.exe\" \"%1\"", u"C:\\JWW\\Jw_win.exe"},
        {u"C:\\JWW\\Jw_win.exe", u"C:\\JWW\\Jw_win.exe"},
        {u"\"C:\\JWW\\Jw_win.exe\"", u"C:\\JWW\\Jw_win.exe"},
        // A quoted path keeps its blanks.
        {u"\"C:\\Program Files\\Jw_cad\\Jw_win.exe\" \"%1\"", u"C:\\Program Files\\Jw_cad\\Jw_win.exe"},
        {u"\"C:\\Program Files\\Jw_cad\\Jw_win.exe", u"C:\\Program Files\\Jw_cad\\Jw_win.exe"},
        // An unquoted one still ends at its first blank.
        {u"C:\\Program Files\\Jw_cad\\Jw_win.exe %1", u"C:\\Program"},
        {u"C:\\JWW\\Jw_win.exe\" %1", u"C:\\JWW\\Jw_win.exe"},
        {u" C:\\JWW\\Jw_win.exe", u""},
        {u"\"\" %1", u""},
        {u"", u""},
    };
    for (const auto& [command, program] : cases) EXPECT_EQ(JwwProgramFromCommand(command), program);
}

TEST(JwwKanren, JwCadsFolder) {
    EXPECT_EQ(JwwFolder(u"C:\\JWW\\Jw_win.exe"), u"C:\\JWW\\");
    EXPECT_EQ(JwwFolder(u"C:\\Program Files\\Jw_cad\\Jw_win.exe"), u"C:\\Program Files\\Jw_cad\\");
    EXPECT_EQ(JwwFolder(u""), u"C:\\JWW\\");  // no association
    // A bare file name has no folder part and gives an empty text; only an empty path gets the
    // default.
    EXPECT_EQ(JwwFolder(u"Jw_win.exe"), u"");
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// text is on disk before the next lookup.
void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST(JwwKanren, LookedUpInTheWinePrefix) {
    TempFolder prefix("jwwkanren");
    EXPECT_EQ(GetJwwKanren({}), u"");
    EXPECT_EQ(GetJwwKanren(prefix.path()), u"");  // no registry files

    // The type in the machine's keys, the command in the user's.
    Write(prefix / "system.reg",
          "WINE REGISTRY Version 2\n\n[Software\\\\Classes\\\\.jww] 1700000000\n@=\"JWW.Document\"\n");
    EXPECT_EQ(GetJwwKanren(prefix.path()), u"");  // a type without a command
    // The key's case differs from the "JWW.Document" stored above, so this passes only if case is
    // ignored.
    Write(prefix / "user.reg",
          "WINE REGISTRY Version 2\n\n[Software\\\\Classes\\\\jww.document\\\\Shell\\\\Open\\\\Command] 1700000000\n"
          "@=\"\\\"D:\\\\Jw cad\\\\Jw_win.exe\\\" \\\"%1\\\"\"\n");
    EXPECT_EQ(GetJwwKanren(prefix.path()), u"D:\\Jw cad\\Jw_win.exe");
    EXPECT_EQ(JwwFolder(GetJwwKanren(prefix.path())), u"D:\\Jw cad\\");

    // An empty command counts as no association.
    Write(prefix / "user.reg",
          "WINE REGISTRY Version 2\n\n[Software\\\\Classes\\\\jww.document\\\\Shell\\\\Open\\\\Command] 1\n@=\"\"\n");
    EXPECT_EQ(JwwFolder(GetJwwKanren(prefix.path())), u"C:\\JWW\\");
}

}  // namespace
