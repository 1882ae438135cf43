#include "platform/CrashLog.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace glimmer::CrashLog {
namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int MostFrames = 64;
constexpr std::size_t AlternateStackBytes = 64 * 1024;
constexpr std::size_t MostPathBytes = 4096;

/// Written once by `Install`, before any handler can read it, and read only after.
char logPath[MostPathBytes] = {};
std::atomic<bool> isOrdinaryEnd = false;
/// For a stack that has run out, which a handler cannot run on.
alignas(16) char alternateStack[AlternateStackBytes];

/// A line built without allocating, as a signal handler must. What does not fit is cut off.
class Line {
public:
    Line& Add(std::string_view text) {
        for (const char character : text) {
            if (_size == sizeof(_buffer)) {
                break;
            }
            _buffer[_size++] = character;
        }
        return *this;
    }

    Line& Decimal(std::uint64_t number, int minimumDigits = 1) {
        char digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number > 0 || count < minimumDigits);
        while (count > 0) {
            Add({&digits[--count], 1});
        }
        return *this;
    }

    Line& Hex(std::uintptr_t number) {
        constexpr std::string_view HexDigits = "0123456789abcdef";
        char digits[2 * sizeof(number)];
        int count = 0;
        do {
            digits[count++] = HexDigits[number % 16];
            number /= 16;
        } while (number > 0);
        Add("0x");
        while (count > 0) {
            Add({&digits[--count], 1});
        }
        return *this;
    }

    /// As the log file's other lines begin: "Sat, 02 Jan 2027 19:00:00 GMT - ".
    Line& Stamp() {
        constexpr std::string_view Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        constexpr std::string_view Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const std::int64_t seconds = now.tv_sec;
        const std::int64_t days = seconds / 86400;
        const std::int64_t ofDay = seconds % 86400;
        // The civil date of a day since 1970, by eras of 400 years.
        const std::int64_t shifted = days + 719468;
        const std::int64_t era = shifted / 146097;
        const std::int64_t ofEra = shifted - era * 146097;
        const std::int64_t yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
        const std::int64_t ofYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const std::int64_t fromMarch = (5 * ofYear + 2) / 153;
        const std::int64_t day = ofYear - (153 * fromMarch + 2) / 5 + 1;
        const std::int64_t month = fromMarch < 10 ? fromMarch + 3 : fromMarch - 9;
        const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
        Add(Days[(days + 4) % 7]).Add(", ").Decimal(static_cast<std::uint64_t>(day), 2).Add(" ");
        Add(Months[month - 1]).Add(" ").Decimal(static_cast<std::uint64_t>(year)).Add(" ");
        Decimal(static_cast<std::uint64_t>(ofDay / 3600), 2).Add(":");
        Decimal(static_cast<std::uint64_t>(ofDay / 60 % 60), 2).Add(":");
        return Decimal(static_cast<std::uint64_t>(ofDay % 60), 2).Add(" GMT - ");
    }

    std::string_view Text() const { return {_buffer, _size}; }

private:
    char _buffer[1024];
    std::size_t _size = 0;
};

void WriteAll(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

/// The line, and with `withBacktrace` the frames that led here, to stderr and the log file.
void Emit(const Line& line, bool withBacktrace) {
    const int savedErrno = errno;
    const int log = logPath[0] != '\0' ? open(logPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644) : -1;
    void* frames[MostFrames];
    const int frameCount = withBacktrace ? backtrace(frames, MostFrames) : 0;
    for (const int file : {STDERR_FILENO, log}) {
        if (file < 0) {
            continue;
        }
        WriteAll(file, line.Text());
        WriteAll(file, "\n");
        if (frameCount > 0) {
            WriteAll(file, "Backtrace:\n");
            backtrace_symbols_fd(frames, frameCount, file);
        }
    }
    if (log >= 0) {
        close(log);
    }
    errno = savedErrno;
}

std::string_view SignalName(int number) {
    switch (number) {
    case SIGSEGV:
        return "SIGSEGV (a bad memory access)";
    case SIGBUS:
        return "SIGBUS (a bad memory access)";
    case SIGFPE:
        return "SIGFPE (an arithmetic fault)";
    case SIGILL:
        return "SIGILL (an illegal instruction)";
    case SIGABRT:
        return "SIGABRT (an abort)";
    case SIGTRAP:
        return "SIGTRAP (a trap)";
    case SIGSYS:
        return "SIGSYS (a bad system call)";
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

bool HasFaultAddress(int number) {
    return number == SIGSEGV || number == SIGBUS || number == SIGFPE || number == SIGILL;
}

Line& StartLine(Line& line, std::string_view kind = "Fatal") {
    return line.Stamp().Add(kind).Add(" - ");
}

void OnFatalSignal(int number, siginfo_t* info, void*) {
    Line line;
    StartLine(line).Add("Fatal signal ").Decimal(static_cast<std::uint64_t>(number)).Add(", ").Add(SignalName(number));
    if (info && HasFaultAddress(number)) {
        line.Add(", at address ").Hex(reinterpret_cast<std::uintptr_t>(info->si_addr));
    }
    line.Add(", on thread ").Decimal(static_cast<std::uint64_t>(syscall(SYS_gettid)));
    Emit(line, /*withBacktrace=*/true);
    // The handler was reset on entry, so the signal now ends the process as it would have, with a core if due.
    raise(number);
}

std::string Demangled(const char* name) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                               &std::free);
    return status == 0 && readable ? readable.get() : name;
}

/// What nobody caught, by type and message.
std::string DescribeCurrent() {
    const std::exception_ptr error = std::current_exception();
    if (!error) {
        return "std::terminate, with no exception being handled";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return "an uncaught " + Demangled(typeid(known).name()) + ": " + known.what();
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return "an uncaught " + (type ? Demangled(type->name()) : std::string("exception of unknown type"));
    }
}

[[noreturn]] void OnTerminate() {
    Line line;
    StartLine(line).Add("Terminated by ").Add(DescribeCurrent());
    Emit(line, /*withBacktrace=*/true);
    // Said once: the abort that follows is this.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void OnExit() {
    if (!isOrdinaryEnd) {
        Line line;
        StartLine(line).Add("Ended by a call of exit() in the middle of the game");
        Emit(line, /*withBacktrace=*/true);
    }
}

void InstallOnce() {
    // Loads what the first backtrace needs now, as a signal handler could not.
    void* frames[1];
    backtrace(frames, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_sigaction = &OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int number : FatalSignals) {
        sigaction(number, &action, nullptr);
    }
    std::set_terminate(&OnTerminate);
    std::atexit(&OnExit);
}

} // namespace

void Install(const std::filesystem::path& logFile) {
    static const bool installed = (InstallOnce(), true);
    (void)installed;
    const std::string path = logFile.string();
    if (path.size() < sizeof(logPath)) {
        path.copy(logPath, path.size());
        logPath[path.size()] = '\0';
    }
}

void MarkOrdinaryEnd() {
    isOrdinaryEnd = true;
}

void NoteEnd(std::string_view why) {
    Line line;
    StartLine(line).Add(why);
    Emit(line, /*withBacktrace=*/false);
}

void NoteSignal(int number, const char* consequence) {
    Line line;
    StartLine(line, "Warn")
        .Add("Signal ")
        .Decimal(static_cast<std::uint64_t>(number))
        .Add(", ")
        .Add(SignalName(number));
    Emit(line.Add(": ").Add(consequence), /*withBacktrace=*/false);
}

} // namespace glimmer::CrashLog
