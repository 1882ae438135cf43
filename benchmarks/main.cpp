// glimmerhop-bench [filter]: prints "name value" for each figure whose name matches the regular expression.

#include "Figure.h"
#include "engine/Engine.h"
#include "support/game/BackendProcess.h"

#include <fmt/format.h>

#include <cstdlib>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

namespace glimmer::bench {
namespace {

int PrintFigure(const std::string& name, const Figure& figure) {
    try {
        const Engine engine(figure.IsDrawn ? Engine::Display::Window : Engine::Display::Offscreen);
        fmt::print("{} {:.3f}\n", name, figure.Run());
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", name, error.what());
        return EXIT_FAILURE;
    }
}

/// A process of its own keeps one figure's memory and warm caches out of the next.
bool PrintFigureInChild(const std::string& name, const Figure& figure) {
    const pid_t child = fork();
    if (child == 0) {
        std::exit(PrintFigure(name, figure));
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

int PrintFigures(const std::regex& filter) {
    int matches = 0;
    int failures = 0;
    for (const auto& [name, figure] : Figures()) {
        if (std::regex_search(name, filter)) {
            ++matches;
            if (!PrintFigureInChild(name, figure)) {
                fmt::print(stderr, "{} could not be measured.\n", name);
                ++failures;
            }
        }
    }
    if (matches == 0) {
        fmt::print(stderr, "No figure matches the filter.\n");
    }
    return matches > 0 && failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace
} // namespace glimmer::bench

int main(int argc, char** argv) {
    glimmer::test::BackendProcess::ServeIfAsked(argc, argv);
    try {
        return glimmer::bench::PrintFigures(std::regex(argc > 1 ? argv[1] : ""));
    } catch (const std::regex_error& error) {
        fmt::print(stderr, "The filter is no regular expression: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
