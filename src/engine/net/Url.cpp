/*
 * Decides which addresses may be used, compares their origins, and prepares them for requests or
 * display. One rule, `IsSecureOrLoopback`, also drives the throwing check and the choice of
 * scheme.
 */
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
        // No name is looked up: a host that is neither localhost nor a literal IP gives a null
        // QHostAddress, which is not loopback.
        return parsed.host() == u"localhost" || QHostAddress(parsed.host()).isLoopback();
    }
    return scheme == u"https" || scheme == u"wss";
}

void RequireSecureOrLoopback(std::string_view url) {
    if (!IsSecureOrLoopback(url)) {
        throw std::invalid_argument("The address is malformed or not secure: " + WithoutQueryValues(url));
    }
}

bool IsSameOrigin(std::string_view url, std::string_view other) {
    const auto parse = [](std::string_view text) { return QUrl(QString::fromUtf8(text.data(), std::ssize(text))); };
    // A missing port counts as the scheme's default, so an https address without one matches the
    // same host with 443.
    const auto port = [](const QUrl& parsed) {
        constexpr int plain = 80;
        constexpr int secure = 443;
        return parsed.port(parsed.scheme() == u"https" || parsed.scheme() == u"wss" ? secure : plain);
    };
    const QUrl one = parse(url);
    const QUrl two = parse(other);
    return one.isValid() && two.isValid() && !one.host().isEmpty() && one.scheme() == two.scheme() &&
           one.host() == two.host() && port(one) == port(two);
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
    // "?a=1&b=2" becomes "?a=&b=": the flag is set after '=' is copied, and cleared before '&' is.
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
