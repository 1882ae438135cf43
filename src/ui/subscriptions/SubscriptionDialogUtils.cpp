/*
 * Builds the price lines and legal terms of the subscription dialogs, and fits the terms into
 * their label. The overloads that take a template read its store fields and pass them to those
 * that take plain values, so both give the same text. The terms are rich text that ends in line
 * breaks, and ShowDisclaimer relies on that ending when it measures the label.
 */
#include "ui/subscriptions/SubscriptionDialogUtils.h"

#include "base/localization/Loc.h"
#include "common/DeploymentSettings.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "monetization/iap/IIAPManager.h"

namespace glimmer {
namespace {

// Lengths are in days. The week and the month have to match exactly, while the year is a lower
// limit.
constexpr int DaysOfWeek = 7;
constexpr int DaysOfMonth = 30;
constexpr int DaysOfYear = 365;
/// The terms end in empty lines, so that the last of them scrolls clear of the buttons below.
constexpr std::string_view LineBreak = "<br>";
// Made only of the break above, which is what lets ShowDisclaimer strip it piece by piece.
constexpr char TrailingLines[] = "<br><br><br><br><br><br><br><br><br>";

// The translated text is escaped because it stands between tags: a "<" in it shows as a character
// and does not start a tag.
std::string Link(const std::string& address, std::string_view key) {
    return fmt::format("<link={}><color=#5560D8>{}</color></link>", address,
                       RichText::Escape(Loc::alize(LocalizationSheet::IAPLocalizationSheet, key)));
}

// Takes the substitutions by value, so the two links are added to its own copy. The links are
// finished markup, so plain values such as the price have to be escaped by the caller before they
// come here.
std::string Disclaimer(std::string_view key, Substitutions subs) {
    const DeploymentSettings& settings = DeploymentSettings::Current();
    subs.emplace_back("privacy", Link(settings.PrivacyPolicyUrl, "subscription_privacy_policy"));
    subs.emplace_back("terms", Link(settings.TermsOfServiceUrl, "subscription_terms_of_service"));
    return Loc::alize(LocalizationSheet::IAPLocalizationSheet, key, subs) + TrailingLines;
}

} // namespace

// Gives the translated name of a period: 7 is a week, 30 a month, 365 or more a year. Any other
// length, such as 31 or 90, gives an empty string.
std::string SubscriptionDialogUtils::GetDurationLabel(int nativeDuration) {
    std::string_view key;
    if (nativeDuration == DaysOfWeek) {
        key = "sub_week";
    } else if (nativeDuration == DaysOfMonth) {
        key = "sub_month";
    } else if (nativeDuration >= DaysOfYear) {
        key = "sub_year";
    }
    return key.empty() ? std::string() : Loc::alize(LocalizationSheet::IAPLocalizationSheet, key);
}

std::string SubscriptionDialogUtils::GetDurationLabel(const game::EntityTemplate& subscription) {
    return GetDurationLabel(StoreFields(subscription).NativeDuration);
}

// Joins the two texts with a slash: "$4.99" and "month" give "$4.99/month".
std::string SubscriptionDialogUtils::GetPromoText(int, const std::string& localizedPrice,
                                                  const std::string& durationLabel, bool) {
    return localizedPrice + "/" + durationLabel;
}

std::string SubscriptionDialogUtils::GetPromoText(const game::EntityTemplate& subscription,
                                                  const std::string& durationLabel, bool lineBreak) {
    const IapStoreFields& fields = StoreFields(subscription);
    return GetPromoText(fields.NativePromotionDuration, fields.LocalizedPrice, durationLabel, lineBreak);
}

// The terms for a plan that starts with a promotion: its length is written out in days, followed
// by the price and period. Price and label are escaped here, so callers pass them plain.
std::string SubscriptionDialogUtils::GetDisclaimerTextWithPromoPeriod(int nativePromotionDuration,
                                                                      const std::string& localizedPrice,
                                                                      const std::string& durationLabel) {
    return Disclaimer("subscription_disclaimer_trial", {{"trial", Loc::Days(nativePromotionDuration)},
                                                        {"price", RichText::Escape(localizedPrice)},
                                                        {"period", RichText::Escape(durationLabel)}});
}

std::string SubscriptionDialogUtils::GetDisclaimerTextWithPromoPeriod(const game::EntityTemplate& subscription,
                                                                      const std::string& durationLabel) {
    const IapStoreFields& fields = StoreFields(subscription);
    return GetDisclaimerTextWithPromoPeriod(fields.NativePromotionDuration, fields.LocalizedPrice, durationLabel);
}

// The terms for a plan that is paid from the start, so no trial length is filled in. Price and
// label are passed plain here too.
std::string SubscriptionDialogUtils::GetDisclaimerTextWithoutPromoPeriod(const std::string& localizedPrice,
                                                                         const std::string& durationLabel) {
    return Disclaimer("subscription_disclaimer_paid",
                      {{"price", RichText::Escape(localizedPrice)}, {"period", RichText::Escape(durationLabel)}});
}

std::string SubscriptionDialogUtils::GetDisclaimerTextWithoutPromoPeriod(const game::EntityTemplate& subscription,
                                                                         const std::string& durationLabel) {
    return GetDisclaimerTextWithoutPromoPeriod(StoreFields(subscription).LocalizedPrice, durationLabel);
}

// Chooses the terms by the same limit as the renewal prompt's price line: a promotion of 0 days
// gives the paid terms, one of 7 days the trial terms.
std::string SubscriptionDialogUtils::GetDisclaimerText(const game::EntityTemplate& subscription) {
    const std::string label = GetDurationLabel(subscription);
    return StoreFields(subscription).NativePromotionDuration < 1
               ? GetDisclaimerTextWithoutPromoPeriod(subscription, label)
               : GetDisclaimerTextWithPromoPeriod(subscription, label);
}

// Sets the terms twice, first to measure and then to show. The label ends up only as high as its
// visible text, while the closing breaks run on below it.
void SubscriptionDialogUtils::ShowDisclaimer(TextLabel& label, const std::string& terms) {
    std::string_view shown = terms;
    // Works on a view, so the terms themselves stay whole. All nine added breaks go, and so do any
    // with which the translation itself ends.
    while (shown.ends_with(LineBreak)) {
        shown.remove_suffix(LineBreak.size());
    }
    // The height of what shows, measured on the terms without their closing breaks, is kept for the whole text, which
    // the layout sets at the label's top.
    label.SetText(std::string(shown));
    // Has to be read before the full text is set, or the empty lines would count towards the
    // height.
    const float height = label.PreferredSize().Y;
    label.SetText(terms);
    label.SetHeight(height);
    // A label outside a scroll view is fine and skips this. Inside one, the position is reset so
    // that new terms do not open where earlier ones were left.
    if (const Ref<ScrollView> box = label.GetComponentInParent<ScrollView>()) {
        box->SetScrollPosition(0);
    }
}

} // namespace glimmer
