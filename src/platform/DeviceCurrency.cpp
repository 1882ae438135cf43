#include "platform/DeviceCurrency.h"

#include <QLocale>

namespace glimmer {

std::string DeviceCurrency::Code() {
    return QLocale::system().currencySymbol(QLocale::CurrencyIsoCode).toStdString();
}

std::string DeviceCurrency::Symbol() {
    return QLocale::system().currencySymbol().toStdString();
}

} // namespace glimmer
