/*
 * Names a language through a small table that gives a locale code two text keys, one for the name
 * alone and one for use within a sentence. A code without a row gets its native name from
 * LocaleUtils.
 */
#include "base/localization/LanguageNames.h"

#include "base/localization/Loc.h"
#include "common/LocaleUtils.h"

namespace glimmer::Loc {

std::string LanguageName(std::string_view locale, bool inSentence) {
    // The keys are written out, so that the check of the sheets finds each of them.
    struct Named {
        std::string_view Locale;
        std::string_view Alone;
        std::string_view InSentence;
    };
    static constexpr Named Names[] = {
        {LocaleUtils::ONESKY_ENGLISH, "language_english", "language_english_in_sentence"},
        {LocaleUtils::ONESKY_FRENCH, "language_french", "language_french_in_sentence"},
        {LocaleUtils::ONESKY_GERMAN, "language_german", "language_german_in_sentence"},
        {LocaleUtils::ONESKY_SPANISH, "language_spanish", "language_spanish_in_sentence"},
    };
    for (const Named& named : Names) {
        // Codes are compared whole, so one that differs from its row in case or region falls
        // through to the native name.
        if (named.Locale == locale) {
            return alize(inSentence ? named.InSentence : named.Alone);
        }
    }
    return LocaleUtils::GetLocaleNameInNativeLanguage(locale);
}

} // namespace glimmer::Loc
