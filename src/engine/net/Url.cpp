#include "engine/net/Url.h"

#include <QHostAddress>
#include <QUrl>

#include <stdexcept>

namespace glimmer::Url {

bool IsSecureOrLoopback(std::string_view url) {
    const QUrl parsed(QString::fromUtf8(url.data(), std::ssize(url)));
    const QString scheme = parsed.scheme();
    if (!parsed.isValid() || parsed.host().isEmpty()) {
        return false;
    }
    if (scheme == u"http" || scheme == u"ws") {
        return parsed.host() == u"localhost" || QHostAddress(parsed.host()).isLoopback();
    }
    return scheme == u"https" || scheme == u"wss";
}

void RequireSecureOrLoopback(std::string_view url) {
    if (!IsSecureOrLoopback(url)) {
        throw std::invalid_argument("The address is malformed or not secure: " + WithoutQueryValues(url));
    }
}

std::string WithScheme(std::string_view hostAndPath) {
    const std::string plain = "http://" + std::string(hostAndPath);
    return IsSecureOrLoopback(plain) ? plain : "https://" + std::string(hostAndPath);
}

std::string WithoutQueryValues(std::string_view url) {
    const size_t queryStart = url.find('?');
    if (queryStart == std::string_view::npos) {
        return std::string(url);
    }
    std::string shown(url.substr(0, queryStart));
    bool inValue = false;
    for (const char character : url.substr(queryStart)) {
        inValue = inValue && character != '&';
        if (!inValue) {
            shown += character;
        }
        inValue = inValue || character == '=';
    }
    return shown;
}

std::string EscapeData(std::string_view text) {
    return QByteArray(text.data(), std::ssize(text)).toPercentEncoding().toStdString();
}

} // namespace glimmer::Url
