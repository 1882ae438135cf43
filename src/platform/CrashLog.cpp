#include "platform/CrashLog.h"

#include <cxxabi.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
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

/// The game's own functions, by the symbol table of its binary, mapped once at start-up: a backtrace names each of
/// its frames from there, where the system's own names only those that the binary exports, which ours are not.
struct OwnSymbols {
    const Elf64_Sym* Symbols = nullptr;
    std::size_t Count = 0;
    const char* Names = nullptr;
    std::size_t NamesSize = 0;
    /// Where the binary is loaded: its symbols' addresses count from there.
    std::uintptr_t Base = 0;
    std::uintptr_t Start = 0;
    std::uintptr_t End = 0;
};
OwnSymbols ownSymbols;

/// The binary's loaded extent and base, which the first object that the loader lists is.
int NoteOwnExtent(dl_phdr_info* info, std::size_t, void*) {
    ownSymbols.Base = info->dlpi_addr;
    for (int index = 0; index < info->dlpi_phnum; ++index) {
        const ElfW(Phdr)& header = info->dlpi_phdr[index];
        if (header.p_type == PT_LOAD) {
            const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
            ownSymbols.Start = ownSymbols.Start == 0 ? start : std::min(ownSymbols.Start, start);
            ownSymbols.End = std::max<std::uintptr_t>(ownSymbols.End, start + header.p_memsz);
        }
    }
    return 1;
}

/// Maps the symbol table of the running binary, where it has one; a stripped binary leaves it empty.
void LoadOwnSymbols() {
    const int file = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return;
    }
    struct stat status{};
    void* const mapped = fstat(file, &status) == 0 && status.st_size > static_cast<off_t>(sizeof(Elf64_Ehdr))
                             ? mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file, 0)
                             : MAP_FAILED;
    close(file);
    if (mapped == MAP_FAILED) {
        return;
    }
    const auto* const bytes = static_cast<const unsigned char*>(mapped);
    const auto size = static_cast<std::size_t>(status.st_size);
    const auto* const header = reinterpret_cast<const Elf64_Ehdr*>(bytes);
    const bool isOurs = std::string_view(reinterpret_cast<const char*>(header->e_ident), SELFMAG) == ELFMAG &&
                        header->e_ident[EI_CLASS] == ELFCLASS64 && header->e_shentsize == sizeof(Elf64_Shdr) &&
                        header->e_shoff + std::uint64_t{header->e_shnum} * sizeof(Elf64_Shdr) <= size;
    const auto* const sections = reinterpret_cast<const Elf64_Shdr*>(bytes + (isOurs ? header->e_shoff : 0));
    for (std::size_t index = 0; isOurs && index < header->e_shnum; ++index) {
        const Elf64_Shdr& table = sections[index];
        if (table.sh_type != SHT_SYMTAB || table.sh_link >= header->e_shnum) {
            continue;
        }
        const Elf64_Shdr& names = sections[table.sh_link];
        if (table.sh_offset + table.sh_size > size || names.sh_offset + names.sh_size > size) {
            break;
        }
        ownSymbols.Symbols = reinterpret_cast<const Elf64_Sym*>(bytes + table.sh_offset);
        ownSymbols.Count = table.sh_size / sizeof(Elf64_Sym);
        ownSymbols.Names = reinterpret_cast<const char*>(bytes + names.sh_offset);
        ownSymbols.NamesSize = names.sh_size;
        dl_iterate_phdr(&NoteOwnExtent, nullptr);
        return;
    }
    munmap(mapped, size);
}

/// The game's own function that holds `address`, and how far into it that is; null for any other.
const char* OwnFunctionAt(std::uintptr_t address, std::uintptr_t& offset) {
    if (!ownSymbols.Symbols || address < ownSymbols.Start || address >= ownSymbols.End) {
        return nullptr;
    }
    const std::uintptr_t inFile = address - ownSymbols.Base;
    for (std::size_t index = 0; index < ownSymbols.Count; ++index) {
        const Elf64_Sym& symbol = ownSymbols.Symbols[index];
        if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_value <= inFile &&
            inFile < symbol.st_value + symbol.st_size && symbol.st_name < ownSymbols.NamesSize) {
            offset = inFile - symbol.st_value;
            return ownSymbols.Names + symbol.st_name;
        }
    }
    return nullptr;
}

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

    /// As much of a string of the symbol table as it holds, which ends within it or is cut off where it ends.
    Line& Name(const char* name, std::size_t room) {
        std::size_t length = 0;
        while (length < room && name[length] != '\0') {
            ++length;
        }
        return Add({name, length});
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

/// One line for each frame: the game's own by their functions' names, as the binary's symbol table holds them, and
/// the system's and libraries' as the system names them.
void WriteFrames(int file, void* const* frames, int frameCount) {
    for (int index = 0; index < frameCount; ++index) {
        const auto address = reinterpret_cast<std::uintptr_t>(frames[index]);
        std::uintptr_t offset = 0;
        // A return address may lie just past the end of the function that calls.
        const char* const name = OwnFunctionAt(address > 0 ? address - 1 : address, offset);
        if (!name) {
            backtrace_symbols_fd(&frames[index], 1, file);
            continue;
        }
        Line line;
        line.Name(name, ownSymbols.NamesSize - static_cast<std::size_t>(name - ownSymbols.Names));
        line.Add("+").Hex(offset + 1).Add(" [").Hex(address).Add("], at ").Hex(address - ownSymbols.Base);
        line.Add(" in the game's binary");
        WriteAll(file, line.Text());
        WriteAll(file, "\n");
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
            WriteFrames(file, frames, frameCount);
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
    LoadOwnSymbols();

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
