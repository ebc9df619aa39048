// The hang watch and the skip log of the test programs (see TestWatch.h).
#include "tests/TestWatch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace brevanton::testing {

namespace {

// The message the timer's signal handler writes: made when each test starts,
// since a handler may only write what is ready. The handler reads it while the
// test it names runs, and nothing writes it then.
char gHangMessage[1024];
size_t gHangMessageLength = 0;

extern "C" void OnHang(int)
{
    ssize_t written = ::write(STDERR_FILENO, gHangMessage, gHangMessageLength);
    (void)written;
    std::abort();
}

void SetTimer(std::chrono::seconds seconds)
{
    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(seconds.count());
    setitimer(ITIMER_REAL, &timer, nullptr);
}

std::string FullName(const ::testing::TestInfo& test)
{
    return std::string(test.test_suite_name()) + "." + test.name();
}

// The reason, on one line, with the tab that separates the columns taken out.
std::string OneLine(std::string text)
{
    static constexpr std::string_view kSkipped = "Skipped\n";
    if (text.starts_with(kSkipped)) text.erase(0, kSkipped.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\t' || c == '\r'; }, ' ');
    return text;
}

}  // namespace

std::chrono::seconds TestSecondsFromEnvironment()
{
    const char* text = std::getenv(kTestTimeVariable);
    if (text == nullptr) return kDefaultTestTime;
    long seconds = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, seconds);
    if (ec != std::errc{} || ptr != end || seconds <= 0) return kDefaultTestTime;
    return std::chrono::seconds(seconds);
}

std::optional<std::filesystem::path> SkipLogFromEnvironment()
{
    const char* text = std::getenv(kSkipLogVariable);
    if (text == nullptr || *text == '\0') return std::nullopt;
    return std::filesystem::path(text);
}

HangWatch::HangWatch(std::chrono::seconds limit) : limit_(limit)
{
    struct sigaction action{};
    action.sa_handler = OnHang;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    // A test's own output up to the hang reaches the log line by line: an
    // abort throws away what a full buffer still holds.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

HangWatch::~HangWatch()
{
    SetTimer(std::chrono::seconds(0));
    signal(SIGALRM, SIG_DFL);
}

void HangWatch::OnTestStart(const ::testing::TestInfo& test)
{
    const std::string message = "\n*** HANG: " + FullName(test) + " ran past its " + std::to_string(limit_.count()) +
                                " s (" + kTestTimeVariable + "); the program is ended.\n";
    gHangMessageLength = std::min(message.size(), sizeof gHangMessage);
    std::memcpy(gHangMessage, message.data(), gHangMessageLength);
    SetTimer(limit_);
}

void HangWatch::OnTestEnd(const ::testing::TestInfo&)
{
    SetTimer(std::chrono::seconds(0));
}

std::string SkipLine(const ::testing::TestInfo& test)
{
    std::string reason;
    const ::testing::TestResult& result = *test.result();
    for (int i = 0; i < result.total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result.GetTestPartResult(i);
        if (part.skipped()) {
            reason = OneLine(part.message());
            break;
        }
    }
    return FullName(test) + "\t" + (reason.empty() ? std::string("(no reason given)") : reason) + "\n";
}

void SkipLog::OnTestEnd(const ::testing::TestInfo& test)
{
    if (!test.result()->Skipped()) return;
    const std::string line = SkipLine(test);
    // Shards write the file at once: one write of a whole line, appended.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "cannot append to the skip log %s: %s\n", file_.c_str(), std::strerror(errno));
        return;
    }
    ssize_t written = ::write(fd, line.data(), line.size());
    (void)written;
    ::close(fd);
}

}  // namespace brevanton::testing
