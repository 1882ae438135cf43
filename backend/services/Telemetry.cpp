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

/// Copies the keys that the client's trace sends, each of its own type; whatever else a caller put there is dropped.
Json Picked(const Json& from, std::initializer_list<std::pair<const char*, Json::value_t>> keys) {
    Json picked = Json::object();
    for (const auto& [key, type] : keys) {
        const auto value = from.find(key);
        const bool isNumber = type == Json::value_t::number_float && value != from.end() && value->is_number();
        if (value != from.end() && (value->type() == type || isNumber || value->is_null())) {
            picked[key] = *value;
        }
    }
    return picked;
}

/// A trace carries no tokens, as it also reports start-ups that never got any. Its "PlayerId" is only a label.
Json RecordTrace(Call& call) {
    using Type = Json::value_t;
    const Json& body = call.body.Raw();
    Json entry = Picked(body, {{"PlayerId", Type::number_float},
                               {"AppId", Type::number_float},
                               {"ColorCode", Type::string},
                               {"AppVersion", Type::string},
                               {"DeviceModel", Type::string},
                               {"DeviceIDFA", Type::string},
                               {"Platform", Type::string},
                               {"IsLogs", Type::boolean}});
    Json entries = Json::array();
    if (const auto sent = body.find("TraceEntries"); sent != body.end() && sent->is_array()) {
        for (const Json& line : *sent) {
            if (line.is_object()) {
                entries.push_back(Picked(line, {{"Message", Type::string},
                                                {"TimeSinceAppStart", Type::number_float},
                                                {"DedicatedChannel", Type::boolean}}));
            }
        }
    }
    entry["TraceEntries"] = std::move(entries);
    call.world.Journal("trace", std::move(entry));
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
