#pragma once

#include <string>

namespace game {
class EntityTemplate;
}

namespace glimmer {
class TextLabel;
}

/// The texts that every offer of the subscription shows: a plan's period, its price per period, and the store's terms.
namespace glimmer::SubscriptionDialogUtils {

/// "week" for 7 days, "month" for 30, "year" for 365 or more; nothing for any other period.
std::string GetDurationLabel(int nativeDuration);
std::string GetDurationLabel(const game::EntityTemplate& subscription);

/// "$2.99/week". The free days do not change it, nor the line break.
std::string GetPromoText(int nativePromotionDuration, const std::string& localizedPrice,
                         const std::string& durationLabel, bool lineBreak);
std::string GetPromoText(const game::EntityTemplate& subscription, const std::string& durationLabel, bool lineBreak);

/// The terms of a plan that begins with free days, in rich text with the links to the legal pages.
std::string GetDisclaimerTextWithPromoPeriod(int nativePromotionDuration, const std::string& localizedPrice,
                                             const std::string& durationLabel);
std::string GetDisclaimerTextWithPromoPeriod(const game::EntityTemplate& subscription,
                                             const std::string& durationLabel);
/// The terms of a plan that is paid from its first day.
std::string GetDisclaimerTextWithoutPromoPeriod(const std::string& localizedPrice, const std::string& durationLabel);
std::string GetDisclaimerTextWithoutPromoPeriod(const game::EntityTemplate& subscription,
                                                const std::string& durationLabel);
/// Whichever of the two fits the plan.
std::string GetDisclaimerText(const game::EntityTemplate& subscription);

/// Puts the terms into their label, as they are written, and scrolls their box back to their start. The line breaks
/// that close them take no room in the label, so that the box stops scrolling where their last line ends.
void ShowDisclaimer(TextLabel& label, const std::string& terms);

} // namespace glimmer::SubscriptionDialogUtils
