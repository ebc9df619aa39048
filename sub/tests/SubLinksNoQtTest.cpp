// The sub-program is a command-line converter: it must not need Qt's
// libraries to start, though the drawing engine it links has a Qt back end
// beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(SubLinks, NoQtLibrary) {
    std::ifstream in(BREVANTON_SUB_EXE, std::ios::binary | std::ios::ate);
    ASSERT_TRUE(in);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_GT(bytes.size(), 1000u);
    // Shared libraries a program needs are named in its dynamic section.
    EXPECT_EQ(bytes.find("libQt"), std::string::npos);
    EXPECT_EQ(bytes.find("QPainter"), std::string::npos);
}

}  // namespace
