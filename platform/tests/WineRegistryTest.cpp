/*
 * Checks the reading of default values ("@=") from Wine's registry text files, first from one file
 * by key and then across the user's and the machine's files of a prefix. Each test writes small
 * .reg files into a TempFolder and compares the decoded UTF-16 value, or expects no value at all.
 * The last test passes tight limits so that short inputs already reach the bounds.
 */
#include "platform/WineRegistry.h"

#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Backslashes are doubled once for the registry format and again for C++. The last key reads
// \\\x5b\]] in the file: a separator, an escaped "[", an escaped "]" and then the bracket that
// closes the key, so its last part is "[]".
const char kUserReg[] =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Classes\\\\.JWW] 1700000000\n"
    "#time=1da0000000000000\n"
    "\"Content Type\"=\"application/x-jww\"\n"
    "@=\"JwwFile\"\n"
    "\n"
    "[Software\\\\Classes\\\\jwwfile\\\\shell\\\\open\\\\command] 1700000000\n"
    "@=\"\\\"C:\\\\Program Files\\\\Jw_cad\\\\Jw_win.exe\\\" \\\"%1\\\"\"\n"
    "\n"
    "[Software\\\\Classes\\\\text\\\\\\x5b\\]] 1700000000\n"
    "@=str(2):\"%SystemRoot%\\\\\\x56f3\\x9762.exe\"\n";

TEST(WineRegistry, DefaultValuesOfKeysMatchedWithoutCase) {
    TempFolder tmp("winereg-user");
    Write(tmp / "user.reg", kUserReg);
    EXPECT_EQ(ReadRegDefault(tmp / "user.reg", u"software\\classes\\.jww"), u"JwwFile");
    EXPECT_EQ(ReadRegDefault(tmp / "user.reg", u"Software\\Classes\\JWWFILE\\shell\\open\\command"),
              u"\"C:\\Program Files\\Jw_cad\\Jw_win.exe\" \"%1\"");
    // Escapes in key names and expandable strings with characters outside ASCII.
    EXPECT_EQ(ReadRegDefault(tmp / "user.reg", u"Software\\Classes\\text\\[]"), u"%SystemRoot%\\図面.exe");
    EXPECT_FALSE(ReadRegDefault(tmp / "user.reg", u"Software\\Classes\\.dxf"));
    // This path is only the beginning of longer keys and has no section of its own, so a prefix
    // match must not count.
    EXPECT_FALSE(ReadRegDefault(tmp / "user.reg", u"Software\\Classes"));
    EXPECT_FALSE(ReadRegDefault(tmp / "missing.reg", u"Software\\Classes\\.jww"));
}

TEST(WineRegistry, TheUsersClassesComeBeforeTheMachines) {
    TempFolder tmp("winereg-order");
    Write(tmp / "system.reg",
          "WINE REGISTRY Version 2\n[Software\\\\Classes\\\\.jww] 1\n@=\"machine\"\n"
          "[Software\\\\Classes\\\\.jwc] 1\n@=\"old\"\n");
    EXPECT_EQ(ReadClassesRootDefault(tmp.path(), u".jww"), u"machine");
    Write(tmp / "user.reg", "WINE REGISTRY Version 2\n[Software\\\\Classes\\\\.jww] 1\n@=\"user\"\n");
    EXPECT_EQ(ReadClassesRootDefault(tmp.path(), u".jww"), u"user");
    // The fallback goes key by key: user.reg exists by now but lacks .jwc, so the machine's value
    // is still found.
    EXPECT_EQ(ReadClassesRootDefault(tmp.path(), u".jwc"), u"old");
    EXPECT_FALSE(ReadClassesRootDefault({}, u".jww"));
}

TEST(WineRegistry, BrokenAndHugeFilesGiveNothingWithinTheirBounds) {
    TempFolder tmp("winereg-bad");
    const std::string key = "[Software\\\\Classes\\\\.jww] 1\n";
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text breaks one rule while looking nearly right. The binary case gives its length, 12,
    // because its leading zero byte would otherwise end the string. The long value makes a line of
    // 204 bytes against a limit of 100, and the 300 semicolons push the key past the 256 bytes
    // that may be read.
    const Case cases[] = {
        {"value without closing quote", key + "@=\"jwwfile\n"},
        {"key without closing bracket", "[Software\\\\Classes\\\\.jww 1\n@=\"jwwfile\"\n"},
        {"value of another kind", key + "@=dword:00000001\n"},
        {"value under the next key", key + "[Other] 1\n@=\"jwwfile\"\n"},
        {"binary", std::string("\0\x01\x02[\xFF\xFE\n@=\"x\"", 12)},
        {"value on an overlong line", key + "@=\"" + std::string(200, 'a') + "\"\n"},
        {"value beyond the byte bound", std::string(300, ';') + "\n" + key + "@=\"jwwfile\"\n"},
    };
    TRegReadLimits limits;
    limits.maxLineBytes = 100;
    limits.maxFileBytes = 256;
    for (const Case& c : cases) {
        Write(tmp / "user.reg", c.text);
        EXPECT_FALSE(ReadRegDefault(tmp / "user.reg", u"Software\\Classes\\.jww", limits)) << c.what;
    }
    // Within the bounds the same reader finds the value, CR LF line ends included.
    Write(tmp / "user.reg", key + "@=\"jwwfile\"\r\n");
    EXPECT_EQ(ReadRegDefault(tmp / "user.reg", u"Software\\Classes\\.jww", limits), u"jwwfile");
    Write(tmp / "user.reg", key + "@=\"jwwfile\"");
    // The last line counts even when the file ends without a line break.
    EXPECT_EQ(ReadRegDefault(tmp / "user.reg", u"Software\\Classes\\.jww", limits), u"jwwfile");
}

}  // namespace
