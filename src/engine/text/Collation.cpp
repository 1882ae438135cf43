#include "engine/text/Collation.h"

#include <QCollator>
#include <QLocale>

#include <map>
#include <mutex>
#include <string>

namespace glimmer {
namespace {

QCollator MakeCollator(std::string_view localeCode) {
    const QLocale locale(QString::fromUtf8(localeCode.data(), std::ssize(localeCode)));
    return QCollator(locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
}

} // namespace

int Collation::Compare(std::string_view a, std::string_view b, std::string_view localeCode) {
    // A collator is costly to make and a sort compares many times, so each locale keeps one. It sets itself up on its
    // first comparison, so comparisons take turns.
    static std::mutex guard;
    static std::map<std::string, QCollator, std::less<>> collators;
    const std::scoped_lock lock(guard);
    auto found = collators.find(localeCode);
    if (found == collators.end()) {
        found = collators.emplace(std::string(localeCode), MakeCollator(localeCode)).first;
    }
    return found->second.compare(QString::fromUtf8(a.data(), std::ssize(a)),
                                 QString::fromUtf8(b.data(), std::ssize(b)));
}

} // namespace glimmer
