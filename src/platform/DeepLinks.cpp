/*
 * Reads the query parameters out of links and queues each link until somebody listens. Open and
 * Subscribe both end in DeliverWaiting.
 */
#include "platform/DeepLinks.h"

#include "platform/StandIn.h"

#include <QUrl>
#include <QUrlQuery>

namespace glimmer {

DeepLink DeepLink::Parse(std::string_view url) {
    const QUrlQuery query(QUrl(QString::fromUtf8(url.data(), std::ssize(url))));
    DeepLink link;
    // A repeated name keeps its last value: `a=1&a=2` gives "2".
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        link.Query[name.toStdString()] = value.toStdString();
    }
    return link;
}

DeepLinks& DeepLinks::Current() {
    return StandIn<DeepLinks>();
}

void DeepLinks::Open(std::string_view url) {
    _waiting.push_back(DeepLink::Parse(url));
    if (_linkActivated.HasSubscribers()) {
        DeliverWaiting();
    }
}

void DeepLinks::DeliverWaiting() {
    // The queue is emptied before the handlers run, so a handler that opens a link or subscribes
    // does not get these links delivered again.
    for (const DeepLink& link : std::exchange(_waiting, {})) {
        _linkActivated.Raise(link);
    }
}

} // namespace glimmer
