#include "base/localization/WildCards.h"

#include "base/GameConstants.h"
#include "common/Text.h"

namespace glimmer::WildCards {
namespace {

constexpr std::string_view EmphasisColorTag = "<color=#FF2E65>";

} // namespace

std::string Apply(std::string_view text) {
    std::string result = ReplaceAll(text, "<strong>", EmphasisColorTag);
    result = ReplaceAll(result, "<br>", "\n");
    result = ReplaceAll(result, "%APP_NAME%", GameConstants::AppDisplayName);
    return ReplaceAll(result, "</strong>", "</color>");
}

std::string Reverse(std::string_view text) {
    return ReplaceAll(text, "\n", "<br>");
}

} // namespace glimmer::WildCards
