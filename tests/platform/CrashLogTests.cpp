/*
 * Brings a process to an end in several ways and checks what CrashLog reports on stderr and in its
 * file. Each entry of Ends pairs a way to die with the expected signal or exit code and text. The
 * death happens in a child process, which installs the log first; the parent then reads the file
 * that the child left behind. Both must therefore use the same path, which SharedLog passes on
 * through the environment.
 */
#include "platform/CrashLog.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <stdexcept>

// Each end comes about in a process of its own, which runs this program again up to that point.
namespace glimmer::test {
namespace {

using testing::HasSubstr;

/// The same file for the test and for the process that it starts, which inherits the name.
std::filesystem::path SharedLog() {
    constexpr const char* Key = "GLIMMER_CRASH_LOG_TEST_FILE";
    // In the child the variable is already set. Without it the child would build a name from its
    // own process id and write where the parent does not look.
    if (const char* inherited = std::getenv(Key)) {
        return inherited;
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / fmt::format("glimmer-crash-log-{}.txt", getpid());
    setenv(Key, path.c_str(), /*overwrite=*/1);
    return path;
}

std::string ReadAll(const std::filesystem::path& path) {
    // A file that does not exist reads as empty text, so a report that was never written fails the
    // expectations on its content.
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// The exception passes from here into a noexcept function, where the language calls
// std::terminate.
void FreezeThePond() {
    throw std::runtime_error("the pond froze over");
}

/// Nothing may leave it, so what does ends the process.
void ThrowThroughNoexcept() noexcept {
    FreezeThePond();
}

// Counts matches that do not overlap, going on behind each one. The part must not be empty, or the
// search would never advance.
std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

struct End {
    const char* Name;
    std::function<void()> Bring;
    /// How the process ends: by that signal, or else with that exit code.
    int Signal;
    // Counts only where Signal is 0.
    int ExitCode;
    /// On stderr and in the log, as a regular expression.
    const char* Says;
    /// The function of ours that the backtrace names, where the end comes about in one.
    const char* Where = nullptr;

    // Lets the test framework print an end by its name instead of by its bytes.
    friend void PrintTo(const End& end, std::ostream* out) { *out << end.Name; }
};

void Segfault() {
    // Address 16 is the 0x10 that the report is expected to name. The volatile keeps the compiler
    // from dropping a store that nobody reads.
    volatile int* const nowhere = reinterpret_cast<int*>(16);
    *nowhere = 1;
}

// Ends brought about by a lambda have no Where, since no named function of ours would stand in the
// backtrace. Parentheses in the texts are escaped because they are regular expressions.
const End Ends[] = {
    {"BadMemoryAccess", &Segfault, SIGSEGV, 0, "Fatal - Fatal signal 11, SIGSEGV .*, at address 0x10, on thread [0-9]+",
     "Segfault"},
    {"Abort", [] { std::abort(); }, SIGABRT, 0, "Fatal - Fatal signal 6, SIGABRT \\(an abort\\), on thread"},
    {"UncaughtException", &ThrowThroughNoexcept, SIGABRT, 0,
     "Fatal - Terminated by an uncaught std::runtime_error: the pond froze over", "ThrowThroughNoexcept"},
    {"TerminateWithNothingThrown", [] { std::terminate(); }, SIGABRT, 0,
     "Fatal - Terminated by std::terminate, with no exception being handled"},
    {"ExitInTheMiddle", [] { std::exit(3); }, 0, 3, "Fatal - Ended by a call of exit\\(\\) in the middle of the game"},
};

class CrashLogTest : public testing::TestWithParam<End> {
protected:
    CrashLogTest() {
        // This style runs the program anew for the child instead of just forking, so the child
        // passes through this constructor too. It removes the file before Install, hence before
        // there is a report to lose.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        std::filesystem::remove(_log);
    }
    ~CrashLogTest() override { std::filesystem::remove(_log); }

    const std::filesystem::path _log = SharedLog();
};

TEST_P(CrashLogTest, SaysWhatAndWhereOnStderrAndInTheLog) {
    const End& end = GetParam();
    // Runs in the child alone. The log has to be installed there, before the end comes.
    const auto bring = [&] {
        CrashLog::Install(_log);
        end.Bring();
    };
    if (end.Signal != 0) {
        EXPECT_EXIT(bring(), testing::KilledBySignal(end.Signal), end.Says);
    } else {
        EXPECT_EXIT(bring(), testing::ExitedWithCode(end.ExitCode), end.Says);
    }

    const std::string log = ReadAll(_log);
    EXPECT_THAT(log, testing::ContainsRegex(std::string(" GMT - ") + end.Says)) << log;
    EXPECT_THAT(log, HasSubstr("\nBacktrace:\n"));
    EXPECT_THAT(log, HasSubstr("libc.so")) << "the system's frames name their library";
    // Looks for a line with the mangled name, an offset and an address, as in
    // "_ZN...Segfault...+0x1a [0x...]".
    if (end.Where) {
        EXPECT_THAT(log, testing::ContainsRegex(fmt::format("\n_ZN[^\n]*{}[^\n]*\\+0x[0-9a-f]+ \\[0x[0-9a-f]+\\], at "
                                                            "0x[0-9a-f]+ in the game's binary\n",
                                                            end.Where)))
            << "the frames of the game's own functions name them";
    }
    // After std::terminate the process also dies of SIGABRT, which must not add a second report to
    // the first.
    EXPECT_EQ(Count(log, " - Fatal - "), 1) << "one report, also where an abort follows";
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachAbnormalEnd, CrashLogTest, testing::ValuesIn(Ends),
                         [](const testing::TestParamInfo<End>& info) { return std::string(info.param.Name); });

TEST(CrashLog, AnEndInOrderSaysWhyAndASignalThatQuitsIsNoted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path log = SharedLog();
    std::filesystem::remove(log);
    // MarkOrdinaryEnd has to come before the exit: without it, the exit would be reported like the
    // one in ExitInTheMiddle.
    EXPECT_EXIT(
        {
            CrashLog::Install(log);
            CrashLog::NoteSignal(SIGTERM, "the game quits");
            CrashLog::NoteEnd("glimmerhop: no display");
            CrashLog::MarkOrdinaryEnd();
            std::exit(1);
        },
        testing::ExitedWithCode(1), "Warn - Signal 15, SIGTERM: the game quits");
    const std::string text = ReadAll(log);
    EXPECT_THAT(text, HasSubstr("Warn - Signal 15, SIGTERM: the game quits\n"));
    EXPECT_THAT(text, HasSubstr("Fatal - glimmerhop: no display\n"));
    EXPECT_THAT(text, testing::Not(HasSubstr("exit()"))) << "an exit after the end in order is no surprise";
    std::filesystem::remove(log);
}

} // namespace
} // namespace glimmer::test
