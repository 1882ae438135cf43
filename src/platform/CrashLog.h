#pragma once

#include <filesystem>
#include <string_view>

/// An end of the process that nobody chose says what and where, in the game's log file and on stderr: a fatal signal
/// (with the faulting address), an abort, `std::terminate` (with the exception that nobody caught), or a call of
/// `exit` in the middle of the game; each with a backtrace, which names the game's own frames by their functions (as
/// mangled names, which `c++filt` reads) and the others as the system does. What runs in a signal handler is
/// async-signal-safe: it formats into a buffer of its own and writes with `write`.
namespace glimmer::CrashLog {

/// Installs the handlers, once per process, and appends what they write to `logFile` from then on.
void Install(const std::filesystem::path& logFile);

/// The game ends in order from here on, so `exit` is no surprise any more.
void MarkOrdinaryEnd();

/// Notes in the log and on stderr why the game is ending, for an error that ends it in order.
void NoteEnd(std::string_view why);

/// Signal-safe: notes in the log and on stderr that the signal has come and what it does.
void NoteSignal(int number, const char* consequence);

} // namespace glimmer::CrashLog
