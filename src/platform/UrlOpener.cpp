/*
 * Checks an address against the allowed schemes, then passes it to the system's default app
 * through Qt. What no app takes is raised as a `HandOff` instead. `IsAllowed` and `Open` share one
 * check, so they agree on every address.
 */
#include "platform/UrlOpener.h"

#include "engine/core/Logger.h"
#include "platform/HandOff.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace glimmer {
namespace {

constexpr Logger Log{"UrlOpener"};

bool IsAllowedUrl(const QUrl& url) {
    // These need a host, so "https:" alone is refused, while "mailto:a@b" has no host and passes.
    static const QStringList withHost{"http", "https", "market", "itms-apps"};
    static const QStringList withoutHost{"mailto", "sms"};
    return url.isValid() &&
           (withoutHost.contains(url.scheme()) || (withHost.contains(url.scheme()) && !url.host().isEmpty()));
}

} // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    return IsAllowedUrl(QUrl(QString::fromStdString(url)));
}

bool UrlOpener::Open(const std::string& url) {
    const QUrl parsed(QString::fromStdString(url));
    if (!IsAllowedUrl(parsed)) {
        Log.Warn("Refused to open a link with the scheme '{}'", parsed.scheme().toStdString());
        return false;
    }
    if (QGuiApplication::platformName() == u"offscreen") {
        // Unlike the failure below, this goes on to raise `Opened` and return true.
        DesktopHandOff::Missed.Raise(HandOff::FromUrl(url));
    } else if (!QDesktopServices::openUrl(parsed)) {
        // Such as a machine without a browser or a mail app: the player can still take the link over by hand.
        Log.Info("No app opened a link with the scheme '{}'", parsed.scheme().toStdString());
        DesktopHandOff::Missed.Raise(HandOff::FromUrl(url));
        return false;
    }
    Opened.Raise(url);
    return true;
}

} // namespace glimmer
