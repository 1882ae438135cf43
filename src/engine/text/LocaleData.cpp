/*
 * Copies a locale's conventions for numbers, money and dates out of Qt's tables into plain strings
 * and numbers, so that whoever reads them needs no Qt type. Qt's numbering of days and months is
 * turned into the record's own on the way. A second lookup searches Qt's languages by English name
 * for a locale code.
 */
#include "engine/text/LocaleData.h"

#include <QLocale>

namespace glimmer {
namespace {

QLocale FindLocale(std::string_view code) {
    const QLocale locale(QString::fromUtf8(code.data(), std::ssize(code)));
    // Qt answers an unknown code with its C locale, which is replaced here.
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

} // namespace

LocaleData LocaleData::For(std::string_view localeCode) {
    const QLocale locale = FindLocale(localeCode);
    LocaleData data;
    data.GroupSeparator = locale.groupSeparator().toStdString();
    constexpr int Thousand = 1000;
    // 1000 has a single digit before its group. If it is written "1,000", one digit is enough; if
    // "1000", as in Spanish, two are needed.
    data.MinimumGroupingDigits = locale.toString(Thousand).contains(locale.groupSeparator()) ? 1 : 2;
    data.DecimalSeparator = locale.decimalPoint().toStdString();
    data.PercentSymbol = locale.percent().toStdString();
    // A whole amount is written without decimals, so a lone "1" marks the amount's place.
    data.CurrencyPattern = locale.toCurrencyString(1, QStringLiteral("\u00A4")).toStdString();
    for (int month = 0; month < std::ssize(data.MonthNames); ++month) {
        data.MonthNames[month] = locale.standaloneMonthName(month + 1).toStdString();
        // The short name is the form used within a date, while the full one above stands by
        // itself.
        data.ShortMonthNames[month] = locale.monthName(month + 1, QLocale::ShortFormat).toStdString();
    }
    for (int day = 0; day < std::ssize(data.DayNames); ++day) {
        // Qt counts Monday as 1 up to Sunday as 7, so only index 0 needs mapping; 1 to 6 agree.
        const int qtDay = day == 0 ? Qt::Sunday : day;
        data.DayNames[day] = locale.standaloneDayName(qtDay).toStdString();
        data.ShortDayNames[day] = locale.standaloneDayName(qtDay, QLocale::ShortFormat).toStdString();
    }
    data.FirstDayOfWeek = locale.firstDayOfWeek() == Qt::Sunday ? 0 : static_cast<int>(locale.firstDayOfWeek());
    // Only the quotes round literal text go; the text itself stays in the pattern.
    data.ShortDatePattern = locale.dateFormat(QLocale::ShortFormat).remove(u'\'').toStdString();
    // Qt's format has an "AP" marker, in some letter case, only where the clock runs to twelve.
    data.UsesTwelveHourClock = locale.timeFormat(QLocale::ShortFormat).contains(u"ap", Qt::CaseInsensitive);
    data.AmText = locale.amText().toStdString();
    data.PmText = locale.pmText().toStdString();
    return data;
}

std::string LocaleData::SpecificLocaleOf(std::string_view languageName) {
    const QString name = QString::fromUtf8(languageName.data(), std::ssize(languageName));
    // Starts after C, which is no language that a device would name.
    for (int language = QLocale::C + 1; language <= QLocale::LastLanguage; ++language) {
        const auto candidate = static_cast<QLocale::Language>(language);
        if (QLocale::languageToString(candidate) == name) {
            // A language alone stands for its main country's locale.
            return QLocale(candidate).name().replace(u'_', u'-').toStdString();
        }
    }
    return {};
}

} // namespace glimmer
