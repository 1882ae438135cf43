/*
 * Checks the opening words of the trial disclaimer for one and for three days in four languages,
 * with a weekly price.
 */
#include "support/game/Texts.h"
#include "support/game/UITest.h"
#include "ui/subscriptions/SubscriptionDialogUtils.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

class SubscriptionTerms : public UITest {};

// A trial of one day reads in the singular, a longer one in the plural, in each language.
TEST_F(SubscriptionTerms, TheTrialCountsItsDaysInThePlayersLanguage) {
    struct Row {
        const char* Locale;
        int Days;
        const char* Terms;
    };
    const Row rows[] = {
        {"en-US", 1, "1 day free, then $2.99 per week."},
        {"en-US", 3, "3 days free, then $2.99 per week."},
        {"fr", 1, "Essai gratuit de 1 jour, puis $2.99 par semaine."},
        {"fr", 3, "Essai gratuit de 3 jours, puis $2.99 par semaine."},
        {"de", 1, "1 Tag gratis, danach $2.99 pro Woche."},
        {"de", 3, "3 Tage gratis, danach $2.99 pro Woche."},
        {"es", 1, "1 día gratis, después $2.99 por semana."},
        {"es", 3, "3 días gratis, después $2.99 por semana."},
    };
    for (const auto& [locale, days, terms] : rows) {
        SCOPED_TRACE(fmt::format("{} {}", locale, days));
        // The language has to be set before the duration label is built, because that label is
        // itself translated and then placed in the sentence: 7 days becomes "week" in English and
        // "Woche" in German.
        SpeakAs(locale);
        const std::string week = SubscriptionDialogUtils::GetDurationLabel(7);
        // Only the start is compared, so any text after the first sentence is free to change.
        EXPECT_THAT(SubscriptionDialogUtils::GetDisclaimerTextWithPromoPeriod(days, "$2.99", week),
                    testing::StartsWith(terms));
    }
}

} // namespace
} // namespace glimmer::test
