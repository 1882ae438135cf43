#include "backend/Services.h"
#include "backend/http/Router.h"

#include <QUrlQuery>

namespace glimmer::backend {
namespace {

constexpr const char* LogSinkPath = "/inputs/";
constexpr std::size_t MaxLogEntryBytes = 128 << 10;

Json RecordAnalytics(Call& call) {
    Json entry = call.body.Raw();
    entry.erase("GameSessionToken");
    entry.erase("UserSessionToken");
    entry["PlayerId"] = call.player;
    call.world.Journal("analytics", std::move(entry));
    return {};
}

/// A trace carries no tokens, as it also reports start-ups that never got any. Its "PlayerId" is only a label.
Json RecordTrace(Call& call) {
    call.world.Journal("trace", call.body.Raw());
    return {};
}

Json ParseForm(const std::string& body) {
    const QUrlQuery form(QString::fromStdString(body).replace(u'+', u' '));
    Json fields = Json::object();
    for (const auto& [key, value] : form.queryItems(QUrl::FullyDecoded)) {
        fields[key.toStdString()] = value.toStdString();
    }
    return fields;
}

Response RecordLogEntry(World& world, const Request& request) {
    if (!request.path.starts_with(LogSinkPath + world.settings.LogSinkToken + "/")) {
        return {Status::Unauthorized, "Unknown log token"};
    }
    if (request.body.size() > MaxLogEntryBytes) {
        return {Status::PayloadTooLarge, "The entry is too large"};
    }
    world.Journal("client", ParseForm(request.body));
    return {};
}

} // namespace

void InstallTelemetry(Router& router) {
    Service& analytics = router.AddService({"/Analytics"}, Access::Player);
    analytics.Add("StatsBatch", RecordAnalytics);
    analytics.Add("AdImpressionMax", RecordAnalytics);
    router.AddService({"/Trace"}, Access::Anyone).Add("Trace", RecordTrace);
    router.AddResource(Method::Post, LogSinkPath, RecordLogEntry);
}

} // namespace glimmer::backend
