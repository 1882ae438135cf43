#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace glimmer {

/// The options of the game's program.
struct CommandLine {
    static const std::string_view Usage;

    /// Takes "--name value" and "--name=value". Throws std::invalid_argument, with a text for the user.
    static CommandLine Parse(std::span<const std::string_view> arguments);

    /// Without a trailing slash. Absent when the game is to host its own.
    std::optional<std::string> Backend;
    std::optional<std::filesystem::path> DataFolder;
    std::optional<std::string> Link;
    bool Dev = false;
    bool Help = false;
};

} // namespace glimmer
