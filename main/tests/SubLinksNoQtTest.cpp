// The sub-program runs where no window system is: it must not load Qt.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

TEST(Programs, TheSubProgramLinksNoQt) {
    const std::string bytes = Bytes(BREVANTON_SUB_EXE);
    ASSERT_FALSE(bytes.empty()) << BREVANTON_SUB_EXE;
    EXPECT_EQ(bytes.find("libQt"), std::string::npos);
    EXPECT_EQ(bytes.find("QObject"), std::string::npos);

    // The check itself sees Qt where it is linked.
    const std::string mainBytes = Bytes(std::string(BREVANTON_PROGRAM_FOLDER) + "/Brevanton");
    EXPECT_NE(mainBytes.find("libQt6Widgets"), std::string::npos);
}
