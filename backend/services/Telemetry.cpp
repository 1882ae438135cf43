#include "backend/Services.h"
#include "backend/http/Router.h"

#include <QUrlQuery>

namespace glimmer::backend {
namespace {

constexpr const char* LogSinkPath = "/inputs/";
constexpr std::size_t MaxLogEntryBytes = 128 << 10;

using Type = Json::value_t;
using Members = std::initializer_list<std::pair<const char*, Type>>;

/// Copies the keys that the client sends, each of its own type; whatever else a caller put there is dropped.
Json Picked(const Json& from, Members keys) {
    Json picked = Json::object();
    for (const auto& [key, type] : keys) {
        const auto value = from.find(key);
        const bool isNumber = type == Type::number_float && value != from.end() && value->is_number();
        if (value != from.end() && (value->type() == type || isNumber || value->is_null())) {
            picked[key] = *value;
        }
    }
    return picked;
}

/// The records of a list, each with the keys that the client puts in it.
Json PickedRecords(const Json& from, const char* key, Members keys) {
    Json records = Json::array();
    if (const auto sent = from.find(key); sent != from.end() && sent->is_array()) {
        for (const Json& record : *sent) {
            if (record.is_object()) {
                records.push_back(Picked(record, keys));
            }
        }
    }
    return records;
}

/// What every report of the client's analytics says of the game that sent it. The tokens that come with it are
/// secrets, and the device's own id would tie the player to the device, so neither is kept.
constexpr Members Sender{{"AppId", Type::number_float}, {"Platform", Type::string}, {"AppVersion", Type::string}};

void JournalAnalytics(const Call& call, Json entry) {
    entry["PlayerId"] = call.player;
    call.world.Journal("analytics", std::move(entry));
}

/// A day's activity and an install are marks without content; the lists hold ads shown, purchases and subscriptions.
Json RecordBatch(Call& call) {
    const Json& body = call.body.Raw();
    Json entry = Picked(body, Sender);
    for (const char* mark : {"DAU", "Install"}) {
        if (const auto sent = body.find(mark); sent != body.end() && sent->is_object()) {
            entry[mark] = Json::object();
        }
    }
    const auto list = [&](const char* key, Members keys) {
        if (body.contains(key)) {
            entry[key] = PickedRecords(body, key, keys);
        }
    };
    list("AdImpressions", {{"AdType", Type::string}, {"Source", Type::string}});
    list("Counts", {{"Counter", Type::string},
                    {"Kingdom", Type::string},
                    {"Phylum", Type::string},
                    {"Clazz", Type::string},
                    {"Order", Type::string},
                    {"Family", Type::string},
                    {"SampleRate", Type::number_float},
                    {"Value", Type::number_float}});
    list("IAPLogs", {{"Package", Type::string}, {"MSRPPennies", Type::number_float}});
    list("SubscriptionLogs", {{"Package", Type::string},
                              {"MSRPPennies", Type::number_float},
                              {"FreeDays", Type::number_float},
                              {"DurationDays", Type::number_float}});
    JournalAnalytics(call, std::move(entry));
    return {};
}

Json RecordAdImpression(Call& call) {
    Json entry = Picked(call.body.Raw(), Sender);
    entry.update(Picked(call.body.Raw(), {{"AdUnit", Type::string},
                                          {"AdNetwork", Type::string},
                                          {"Country", Type::string},
                                          {"Placement", Type::string},
                                          {"Revenue", Type::number_float},
                                          {"Segment", Type::string},
                                          {"Source", Type::string},
                                          {"AdNetworkPlacement", Type::string},
                                          {"CreativeIdentifier", Type::string}}));
    JournalAnalytics(call, std::move(entry));
    return {};
}

/// A trace carries no tokens, as it also reports start-ups that never got any. Its "PlayerId" is only a label.
Json RecordTrace(Call& call) {
    const Json& body = call.body.Raw();
    Json entry = Picked(body, {{"PlayerId", Type::number_float},
                               {"AppId", Type::number_float},
                               {"ColorCode", Type::string},
                               {"AppVersion", Type::string},
                               {"DeviceModel", Type::string},
                               {"DeviceIDFA", Type::string},
                               {"Platform", Type::string},
                               {"IsLogs", Type::boolean}});
    entry["TraceEntries"] = PickedRecords(
        body, "TraceEntries",
        {{"Message", Type::string}, {"TimeSinceAppStart", Type::number_float}, {"DedicatedChannel", Type::boolean}});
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

Response RecordLogEntry(World& world, const Request& request, Errands&) {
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
    analytics.Add("StatsBatch", RecordBatch);
    analytics.Add("AdImpressionMax", RecordAdImpression);
    router.AddService({"/Trace"}, Access::Anyone).Add("Trace", RecordTrace);
    router.AddResource(Method::Post, LogSinkPath, RecordLogEntry);
}

} // namespace glimmer::backend
