#pragma once

#include <string>
#include <string_view>

namespace glimmer {

/// What a fatal error asks of the player.
enum class PanicSolution { Unknown, None, Update, Restart, AppDown };

constexpr std::string_view ToString(PanicSolution solution) {
    constexpr std::string_view names[] = {"Unknown", "None", "Update", "Restart", "AppDown"};
    return names[static_cast<int>(solution)];
}

/// A fatal error, as it is put to the player.
struct PanicReason {
    std::string Header;
    /// The general wording. The popup prefers `Message`.
    std::string Body;
    std::string Message;
    PanicSolution Solution = PanicSolution::Restart;
};

} // namespace glimmer
