/*
 * Sets Qt's default locale from a code and stores the choice, going back to the system's locale
 * for an unknown code.
 */
#include "engine/text/RuntimeLocale.h"

#include "engine/core/Preferences.h"

#include <QLocale>

namespace glimmer {

bool RuntimeLocale::Select(const std::string& code) {
    const QString name = QString::fromStdString(code);
    // Only the part before the first hyphen is tested: "pt" for "pt-BR".
    const bool isKnown = QLocale::codeToLanguage(name.section(u'-', 0, 0)) > QLocale::C;
    QLocale::setDefault(isKnown ? QLocale(name) : QLocale::system());
    Preferences::SetString(SelectedLocaleKey, isKnown ? code : "");
    return isKnown;
}

} // namespace glimmer
