// Two listeners every test program installs (TestMain.cpp). A shard runs a
// few dozen tests in one process, so CTest alone can only name the process:
// HangWatch names the test that outlives its time and ends the process with
// its output so far, and SkipLog appends each skipped test with its reason to
// a file that scripts/test.sh lists and checks after the run.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace brevanton::testing {

// How long one test may take when the environment does not say.
inline constexpr std::chrono::seconds kDefaultTestTime{600};
// The variables the test script sets: one test's time in whole seconds, and
// the file the skipped tests are appended to.
inline constexpr const char* kTestTimeVariable = "BREVANTON_TEST_TIMEOUT";
inline constexpr const char* kSkipLogVariable = "BREVANTON_SKIP_LOG";

std::chrono::seconds TestSecondsFromEnvironment();
std::optional<std::filesystem::path> SkipLogFromEnvironment();

// Ends the process from a timer signal once a test has run for its time (the
// time on the wall: a test that hangs on a lock or a pipe takes no processor
// time), after saying which test it was on standard error.
class HangWatch : public ::testing::EmptyTestEventListener {
public:
    explicit HangWatch(std::chrono::seconds limit);
    ~HangWatch() override;
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    std::chrono::seconds limit_;
};

// One line a skipped test: "Suite.Name<TAB>reason".
std::string SkipLine(const ::testing::TestInfo& test);

class SkipLog : public ::testing::EmptyTestEventListener {
public:
    explicit SkipLog(std::filesystem::path file) : file_(std::move(file)) {}
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    std::filesystem::path file_;
};

}  // namespace brevanton::testing
