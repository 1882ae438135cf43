// glimmerhop-bench [--processes N] [filter]: prints "name value" for each figure whose name matches the regular
// expression. Each figure is measured in N processes of its own, three unless told, one after another, and the value
// printed is the middle of theirs; every process's value goes to standard error.

#include "Figure.h"
#include "XServer.h"
#include "engine/Engine.h"
#include "support/game/BackendProcess.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <regex>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace glimmer::bench {
namespace {

/// Enough for a process whose machine was busier than usual, or whose start fell on a burst of the game's world,
/// not to decide the figure alone.
constexpr int DefaultProcesses = 3;

double MeasureHere(const Figure& figure) {
    std::optional<XServer> server;
    if (figure.Frames == Frames::InWindow) {
        server.emplace();
    }
    const Engine engine(figure.Frames == Frames::Undrawn ? Engine::Display::Offscreen : Engine::Display::Window);
    return figure.Run();
}

/// A process of its own keeps one figure's memory and warm caches out of the next. The value comes back through a
/// pipe, as the figure's own output may go anywhere.
std::optional<double> MeasureInChild(const std::string& name, const Figure& figure) {
    // Closed on exec, so that a backend which the figure starts does not hold it open after the figure is done.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        int status = EXIT_FAILURE;
        try {
            const std::string value = fmt::format("{:.17g}", MeasureHere(figure));
            status = write(pipeEnds[1], value.data(), value.size()) == static_cast<ssize_t>(value.size())
                         ? EXIT_SUCCESS
                         : EXIT_FAILURE;
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}: {}\n", name, error.what());
        }
        close(pipeEnds[1]);
        std::exit(status);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[64];
    for (ssize_t read = 0; child > 0 && (read = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (read > 0) {
            text.append(buffer, static_cast<std::size_t>(read));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    if (child <= 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// Prints the middle value, or tells why there is none.
bool PrintFigure(const std::string& name, const Figure& figure, int processes) {
    std::vector<double> values;
    for (int process = 0; process < processes; ++process) {
        const std::optional<double> value = MeasureInChild(name, figure);
        if (!value) {
            fmt::print(stderr, "{} could not be measured.\n", name);
            return false;
        }
        values.push_back(*value);
    }
    fmt::print(stderr, "{}: {:.3f}\n", name, fmt::join(values, " "));
    std::ranges::sort(values);
    // An even count prints the upper of the middle two, as a single sample's median does.
    fmt::print("{} {:.3f}\n", name, values[values.size() / 2]);
    std::fflush(stdout);
    return true;
}

int PrintFigures(const std::regex& filter, int processes) {
    int matches = 0;
    int failures = 0;
    for (const auto& [name, figure] : Figures()) {
        if (std::regex_search(name, filter)) {
            ++matches;
            failures += PrintFigure(name, figure, processes) ? 0 : 1;
        }
    }
    if (matches == 0) {
        fmt::print(stderr, "No figure matches the filter.\n");
    }
    return matches > 0 && failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

std::optional<int> ReadCount(std::string_view text) {
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() && count > 0 ? std::optional(count) : std::nullopt;
}

} // namespace
} // namespace glimmer::bench

int main(int argc, char** argv) {
    glimmer::test::BackendProcess::ServeIfAsked(argc, argv);
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    int processes = glimmer::bench::DefaultProcesses;
    if (arguments.size() >= 2 && arguments[0] == "--processes") {
        const std::optional<int> count = glimmer::bench::ReadCount(arguments[1]);
        if (!count) {
            fmt::print(stderr, "--processes takes a count of at least 1.\n");
            return EXIT_FAILURE;
        }
        processes = *count;
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() > 1) {
        fmt::print(stderr, "Usage: glimmerhop-bench [--processes N] [filter]\n");
        return EXIT_FAILURE;
    }
    try {
        return glimmer::bench::PrintFigures(std::regex(arguments.empty() ? "" : std::string(arguments[0])), processes);
    } catch (const std::regex_error& error) {
        fmt::print(stderr, "The filter is no regular expression: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
