/*
 * Maps layout names to haptics expressions and plays them if the player's preferences allow it.
 */
#include "base/HapticsManager.h"

#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"HapticsManager"};

// The position of a name is the value of its expression: "ImpactLight" at index 1 becomes the
// expression with value 1. The order must therefore match the enum's.
constexpr std::array ExpressionNames{"SelectionChange",     "ImpactLight",         "ImpactMedium",       "ImpactHeavy",
                                     "NotificationSuccess", "NotificationWarning", "NotificationFailure"};

} // namespace

HapticsExpression ParseHapticsExpression(std::string_view name) {
    const auto found = std::ranges::find(ExpressionNames, name);
    if (found == ExpressionNames.end()) {
        throw std::invalid_argument(fmt::format("Unknown haptics expression '{}'", name));
    }
    return static_cast<HapticsExpression>(found - ExpressionNames.begin());
}

void HapticsManager::Init() {
    Log.Info("Initializing haptics manager in a log only context");
}

void HapticsManager::PlayExpression(HapticsExpression expression) {
    // The cast to an unsigned type turns a negative value into a huge one, so a single comparison
    // rejects both ends.
    const bool isKnown = static_cast<std::size_t>(expression) < ExpressionNames.size();
    if (isKnown && ServiceLocator::Preferences->HapticsEnabled()) {
        HapticFeedback::Play(expression);
    }
}

} // namespace glimmer
