/*
 * Picks a sub-command by comparing the arguments with a table and runs it on the operands that
 * follow its name. The same table prints the usage, so a new entry needs no further code here. An
 * exception from a command becomes a message and a failing exit status.
 */
#include "Commands.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

namespace glimmer::data {
namespace {

constexpr int UsageError = 2;

struct Command {
    std::vector<std::string_view> Name;
    std::vector<std::string_view> OperandNames;
    void (*Run)(Operands);

    bool Matches(Operands arguments) const {
        // The size is compared first, because `first` needs at least as many arguments as the name
        // has words. "dictionary words a.bin" matches with 2 + 1 = 3 arguments. The exact count
        // also lets commands index their operands without checking.
        return arguments.size() == Name.size() + OperandNames.size() &&
               std::ranges::equal(Name, arguments.first(Name.size()));
    }
};

const Command Commands[] = {
    {{"dictionary", "build"}, {"WORDS.txt", "OUT.bin"}, DictionaryBuild},
    {{"dictionary", "words"}, {"FILE.bin"}, DictionaryWords},
    {{"pack"}, {"PROJECT_DIR", "BUILD_DIR"}, Pack},
};

void PrintUsage() {
    for (const Command& command : Commands) {
        std::cerr << "usage: glimmerhop-data";
        for (const auto& words : {command.Name, command.OperandNames}) {
            for (const std::string_view word : words) {
                std::cerr << ' ' << word;
            }
        }
        std::cerr << '\n';
    }
}

int Run(Operands arguments) {
    const auto command = std::ranges::find_if(Commands, [&](const Command& c) { return c.Matches(arguments); });
    if (command == std::end(Commands)) {
        PrintUsage();
        return UsageError;
    }
    try {
        // Drops the words of the name, so "a.bin" above becomes operand 0.
        command->Run(arguments.subspan(command->Name.size()));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "glimmerhop-data: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

} // namespace
} // namespace glimmer::data

int main(int argc, char** argv) {
    // The temporary vector lives until Run returns, which keeps the span over it valid.
    return glimmer::data::Run(std::vector<std::string>(argv + 1, argv + argc));
}
