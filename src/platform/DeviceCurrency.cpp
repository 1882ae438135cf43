/*
 * Takes the currency's code, its symbol and the form of amounts from the system locale.
 */
#include "platform/DeviceCurrency.h"

#include <QLocale>

namespace glimmer {

std::string DeviceCurrency::Code() {
    return QLocale::system().currencySymbol(QLocale::CurrencyIsoCode).toStdString();
}

std::string DeviceCurrency::Symbol() {
    return QLocale::system().currencySymbol().toStdString();
}

std::string DeviceCurrency::Format(double amount) {
    const QLocale system = QLocale::system();
    // An empty code means that the locale names no currency; 4.99 then becomes "$4.99".
    if (Code().empty()) {
        return fmt::format("${:.2f}", amount);
    }
    return system.toCurrencyString(amount, system.currencySymbol(), 2).toStdString();
}

} // namespace glimmer
