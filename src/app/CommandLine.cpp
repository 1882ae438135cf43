/*
 * Reads the program's arguments from left to right in one pass and throws at the first that it
 * cannot take, so no half-read options reach the caller. Options with a value fetch it through one
 * shared lambda, which may move the loop's iterator on; the backend's address is checked as well.
 * An option given twice keeps its last value.
 */
#include "app/CommandLine.h"

#include "common/Text.h"
#include "engine/net/Url.h"

namespace glimmer {
namespace {

// The "http" test turns away an address without a scheme, such as "localhost:8080", before the URL
// check is asked.
std::string BackendUrl(std::string_view text) {
    std::string url(Trim(text, "/"));
    if (!url.starts_with("http") || !Url::IsSecureOrLoopback(url)) {
        throw std::invalid_argument("--backend needs an https address, or an http one on this machine");
    }
    return url;
}

} // namespace

const std::string_view CommandLine::Usage = R"(Usage: glimmerhop [options]

  --data-dir DIR  Keep the game's files in DIR. Each folder is a device of its own.
                  The default is glimmerhop/ in $XDG_DATA_HOME or ~/.local/share.
  --backend URL   Use the glimmerhop-backend at URL instead of hosting one.
  --link URL      Open the game through a link, such as one from a mail.
  --dev           Run as a developer's build: F12 opens the developer tools, and
                  the hosted backend allows admin actions.
  --help          Show this text.

Escape is the back key, and minimising the window pauses the game.
)";

CommandLine CommandLine::Parse(std::span<const std::string_view> arguments) {
    CommandLine options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string_view argument = *next++;
        // Only the first "=" divides: "--link=a=b" has the name "--link" and the value "a=b".
        // Without one, find gives npos and the name is the whole argument.
        const std::string_view name = argument.substr(0, argument.find('='));
        const auto takeValue = [&] {
            std::string_view value;
            if (name != argument) {
                value = argument.substr(name.size() + 1);
            } else if (next != arguments.end() && !next->starts_with("--")) {
                // An argument beginning with "--" is not taken as a value, so "--link --dev"
                // throws; "--link=--dev" passes such a text.
                value = *next++;
            }
            return value.empty() ? throw std::invalid_argument(fmt::format("{} needs a value", name)) : value;
        };

        if (name == "--backend") {
            options.Backend = BackendUrl(takeValue());
        } else if (name == "--data-dir") {
            options.DataFolder = takeValue();
        } else if (name == "--link") {
            options.Link = takeValue();
        } else if (argument == "--dev") {
            // The whole argument is compared, so "--dev=1" is an unknown option.
            options.Dev = true;
        } else if (argument == "--help" || argument == "-h") {
            options.Help = true;
        } else {
            throw std::invalid_argument(fmt::format("Unknown option \"{}\"", argument));
        }
    }
    return options;
}

} // namespace glimmer
