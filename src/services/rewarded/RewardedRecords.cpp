/*
 * Turns the service's JSON into the user, catalog and configuration records, and writes dollar
 * amounts for display. The Parse methods take a node that may be null, and a record that breaks a
 * rule comes back as nothing, with the reason in the log. How far a failure reaches depends on the
 * container: lists, id maps and the catalog leave out a bad element and keep the rest, while one
 * bad gift-card product fails the whole configuration. Parsing a gift-card configuration has a
 * side effect as well, as it may start loading product logos into the image cache.
 */
#include "services/rewarded/RewardedRecords.h"

#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "common/Text.h"
#include "content/requirements/RequirementJson.h"
#include "engine/core/Logger.h"
#include "services/social/ImageCache.h"

#include <charconv>

namespace glimmer {
namespace {

constexpr Logger Log{"RewardedRecords"};

/// The money of the programme, whatever the device's own.
constexpr char UsdSign[] = "$";

/// Logs the reason and gives nothing, whatever kind of nothing the caller returns.
struct Rejection {
    // The conversions are implicit so that "return Reject(...)" fits the parsers that return an
    // optional as well as those that return a shared pointer. In a function with another return
    // type it does not compile.
    template <class T>
    operator std::optional<T>() const {
        return std::nullopt;
    }
    template <class T>
    operator std::shared_ptr<T>() const {
        return nullptr;
    }
};

Rejection Reject(std::string_view why) {
    // The reason is passed as an argument and not as the format, so braces inside it, say from a
    // product key, are not read as placeholders.
    Log.Error("{}", why);
    return {};
}

// A null pointer, a JSON null, a list and a plain value all come out as nullptr, so one null test
// in each parser covers both a missing key and a wrong type.
const Json* AsObject(const Json* data) {
    return data && data->is_object() ? data : nullptr;
}

// Reads the clock anew at each call, so two records without dates may carry slightly different
// times.
DateTime Now() {
    return DateTime::UtcNow();
}

/// A date is a text or whole Unix seconds.
DateTime ReadDate(const Json& data, std::string_view key, DateTime fallback) {
    return SafeGetDateTime(data, key, fallback);
}

// Keeps the order of the list and leaves out what Record::Parse refuses: good, bad, good gives two
// records, so positions need not match those in the JSON. Without a list under the key the result
// is empty.
template <class Record>
std::vector<Record> ReadList(const Json& data, std::string_view key) {
    std::vector<Record> records;
    if (const Json* list = SafeGetList(data, key)) {
        for (const Json& element : *list) {
            if (auto record = Record::Parse(&element)) {
                records.push_back(std::move(*record));
            }
        }
    }
    return records;
}

// The whole key must be a decimal 64-bit number: "42" and "-7" pass, while "", "+7", " 42", "42x"
// and a number too large give nothing.
std::optional<int64_t> ParseId(std::string_view key) {
    int64_t id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    // from_chars stops at the first character that does not fit and still reports success, so the
    // end has to be compared too: for "42x" it points at the "x".
    if (key.empty() || error != std::errc() || end != key.data() + key.size()) {
        return std::nullopt;
    }
    return id;
}

/// A map keyed by decimal ids. A key that is not one is logged with `badKey` and skipped.
template <class Record>
std::map<int64_t, Record> ReadIdMap(const Json& data, std::string_view key, std::string_view badKey) {
    std::map<int64_t, Record> records;
    const Json* map = SafeGetDict(data, key);
    if (!map) {
        return records;
    }
    for (const auto& [name, value] : map->items()) {
        const std::optional<int64_t> id = ParseId(name);
        if (!id) {
            Log.Error("{}{}", badKey, name);
            continue;
        }
        if (auto record = Record::Parse(&value)) {
            // Two names can give the same id, such as "7" and "07"; the one that comes later in
            // the iteration replaces the other.
            records.insert_or_assign(*id, std::move(*record));
        }
    }
    return records;
}

// Takes whole numbers only: 2 is kept, while 2.0, "2" and true are left out without a log line.
// The transparent std::less<> lets GetExperimentVariant search by string_view without building a
// string.
std::map<std::string, int32_t, std::less<>> ReadVariants(const Json& data, std::string_view key) {
    std::map<std::string, int32_t, std::less<>> variants;
    if (const Json* map = SafeGetDict(data, key)) {
        for (const auto& [name, value] : map->items()) {
            if (value.is_number_integer()) {
                variants[name] = WrapToInt(value.get<int64_t>());
            }
        }
    }
    return variants;
}

/// Empty text: no set, which passes every check. A text that is not an object, or that fails, drops the record.
bool ReadRequirements(const std::string& raw, std::optional<game::RequirementSet>& set, std::string_view owner) {
    if (raw.empty()) {
        return true;
    }
    try {
        const Json parsed = ParseJson(raw);
        if (!parsed.is_object()) {
            Log.Error("Failed to parse requirements for {} - was not a dictionary", owner);
            return false;
        }
        // Assigned only when the parsing has come through, so after a return of false the set is
        // as it was before the call. An exception from here ends in the catch below and drops the
        // owner, not the whole answer.
        set = ParseRequirementSet(parsed);
        return true;
    } catch (const std::exception& error) {
        Log.Error("Failed to parse requirements for {} {}", owner, error.what());
        return false;
    }
}

} // namespace

std::string FormatUsdPennies(int64_t pennies) {
    const Culture& culture = Culture::Current();
    // The sign is written apart from the digits, because whole dollars and cents are split by
    // integer division: -5 / 100 is 0 and would lose its minus. So 1234 gives 12 and 34, and -5
    // gives "-", 0 and 05, each pair joined by the culture's decimal separator.
    const int64_t magnitude = pennies < 0 ? -pennies : pennies;
    return culture.Money(fmt::format("{}{}{}{:02}", pennies < 0 ? "-" : "", magnitude / 100, culture.DecimalSeparator(),
                                     magnitude % 100),
                         UsdSign);
}

// Takes whole dollars, where the formatters beside it take pennies: 500 means five hundred dollars
// here and five dollars there.
std::string FormatWholeUsd(int64_t dollars) {
    return Culture::Current().Money(Culture::Current().Grouped(dollars), UsdSign);
}

std::string FormatGroupedUsdPennies(int64_t pennies) {
    const Culture& culture = Culture::Current();
    // The division must be done in floating point, since whole numbers would drop the cents:
    // 123456 pennies become 1234.56, written with two decimals.
    return culture.Money(culture.Grouped(static_cast<double>(pennies) / 100.0, 2), UsdSign);
}

std::optional<int32_t> OfferPennies(int32_t grantAmount, int32_t coinsPerPenny) {
    // The configuration accepts a rate of 0, so this test is what keeps the division below from a
    // zero divisor. Callers must handle the empty result.
    if (coinsPerPenny < 1) {
        Log.Error("Cannot value an offer at {} coins per penny", coinsPerPenny);
        return std::nullopt;
    }
    // Part of a penny is not counted: 250 coins at 100 per penny are 2.5 and give 2, and 99 coins
    // give 0.
    return FloorToInt(static_cast<float>(grantAmount) / static_cast<float>(coinsPerPenny));
}

// Grants and orders

std::optional<SoftCurrencyGrant> SoftCurrencyGrant::Parse(const Json* data) {
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse soft currency grant - null dictionary");
    }
    // A grant without a time is not refused; it takes the moment of parsing, as do the other money
    // records below, and so looks recent.
    SoftCurrencyGrant grant{.GrantTime = ReadDate(*data, "GrantTime", Now()),
                            .GrantAmount = SafeGetInt(*data, "GrantAmount"),
                            .GrantSource = SafeGetString(*data, "GrantSource"),
                            .GrantSourceApp = SafeGetLong(*data, "GrantSourceApp")};
    // Zero and negative amounts are refused, so SoftCurrencyBalance adds up positive grants only.
    if (grant.GrantAmount < 1) {
        return Reject("Failed to parse soft currency grant - invalid grant amount");
    }
    if (grant.GrantSource.empty()) {
        return Reject("Failed to parse soft currency grant - invalid grant source");
    }
    return grant;
}

// Keeps the rules of the soft-currency grant, with the amount in pennies: at least 1, and a source
// that is not empty. USDPenniesBalance relies on it for positive amounts.
std::optional<USDPenniesGrant> USDPenniesGrant::Parse(const Json* data) {
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse usd pennies grant - null dictionary");
    }
    USDPenniesGrant grant{.GrantTime = ReadDate(*data, "GrantTime", Now()),
                          .GrantAmount = SafeGetInt(*data, "GrantAmount"),
                          .GrantSource = SafeGetString(*data, "GrantSource"),
                          .GrantSourceApp = SafeGetInt(*data, "GrantSourceApp")};
    if (grant.GrantAmount < 1) {
        return Reject("Failed to parse usd pennies grant - invalid grant amount");
    }
    if (grant.GrantSource.empty()) {
        return Reject("Failed to parse usd pennies grant - invalid grant source");
    }
    return grant;
}

std::optional<CashoutRecord> CashoutRecord::Parse(const Json* data) {
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse cashout record - null dictionary");
    }
    CashoutRecord record{.CashoutTime = ReadDate(*data, "CashoutTime", Now()),
                         .SoftCurrencyWithdraw = SafeGetInt(*data, "SoftCurrencyWithdraw"),
                         .USDPenniesGrant = SafeGetInt(*data, "USDPenniesGrant")};
    // A cashout trades coins for pennies, so both sides must be at least 1; a record that shows
    // only one of them is dropped from the history.
    if (record.SoftCurrencyWithdraw < 1) {
        return Reject("Failed to parse cashout record - invalid soft currency withdraw");
    }
    if (record.USDPenniesGrant < 1) {
        return Reject("Failed to parse cashout record - invalid usd pennies grant");
    }
    return record;
}

std::optional<GiftcardRecord> GiftcardRecord::Parse(const Json* data) {
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse giftcard record - null dictionary");
    }
    GiftcardRecord record{.CashoutTime = ReadDate(*data, "CashoutTime", Now()),
                          .USDPenniesWithdrawn = SafeGetInt(*data, "USDPenniesWithdrawn"),
                          .EmailRecipient = SafeGetString(*data, "EmailRecipient")};
    // Only the amount can fail the record. The recipient may come out empty, so code that shows it
    // must allow for that.
    if (record.USDPenniesWithdrawn < 1) {
        return Reject("Failed to parse giftcard record - invalid usd pennies withdrawn");
    }
    return record;
}

std::optional<PendingOrderRecord> PendingOrderRecord::Parse(const Json* data) {
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse pending order record - null dictionary");
    }
    PendingOrderRecord record{.PendingOrderId = SafeGetLong(*data, "PendingOrderId"),
                              .CreatedOnTime = ReadDate(*data, "CreatedOnTime", Now()),
                              .USDPenniesGrant = SafeGetInt(*data, "USDPenniesGrant"),
                              .EmailRecipient = SafeGetString(*data, "EmailRecipient")};
    // The id and the recipient are taken as they come; the amount alone decides whether the order
    // is kept.
    if (record.USDPenniesGrant < 1) {
        return Reject("Failed to parse pending order record - invalid usd pennies grant");
    }
    return record;
}

// Progression

std::optional<RewardedUserCollectedOfferState> RewardedUserCollectedOfferState::Parse(const Json* data) {
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse rewarded user collected offer state - null dictionary");
    }
    // An object without any of these keys is still accepted. A missing date becomes the earliest
    // one and not the present, so an offer with no known date does not look as if it had just been
    // collected.
    return RewardedUserCollectedOfferState{.CollectedOn = ReadDate(*data, "CollectedOn", DateTime::MinValue()),
                                           .Ready = SafeGetBool(*data, "Ready"),
                                           .Collected = SafeGetBool(*data, "Collected"),
                                           .CollectedAmount = SafeGetInt(*data, "CollectedAmount")};
}

std::optional<RewardedUserExtendedOfferState> RewardedUserExtendedOfferState::Parse(const Json* data) {
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse rewarded user extended offer state - null dictionary");
    }
    // The same earliest date as for collected offers stands in when "OfferedOn" is missing; the
    // entry itself still shows that the offer was extended.
    return RewardedUserExtendedOfferState{.OfferedOn = ReadDate(*data, "OfferedOn", DateTime::MinValue())};
}

std::optional<RewardedUserProgressionState> RewardedUserProgressionState::Parse(const Json* data) {
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse rewarded user progression state - null dictionary");
    }
    // No field can fail the state. Both maps are keyed by offer id, and a bad entry costs only
    // itself, so the install flag and the other offers remain.
    return RewardedUserProgressionState{
        .Installed = SafeGetBool(*data, "Installed"),
        .InstallDate = ReadDate(*data, "InstallDate", Now()),
        .RevenueGenerated = SafeGetFloat(*data, "RevenueGenerated"),
        .AdjustUserId = SafeGetString(*data, "AdjustUserId"),
        .CompletedOffers = ReadIdMap<RewardedUserCollectedOfferState>(
            *data, "CompletedOffers", "Failed to parse collected offer state - invalid offer id "),
        .ExtendedOffers = ReadIdMap<RewardedUserExtendedOfferState>(
            *data, "ExtendedOffers", "Failed to parse extended offer state - invalid offer id ")};
}

// The user

std::shared_ptr<RewardedUser> RewardedUser::Parse(const Json* data) {
    // Neither the ids nor the lists can fail the user, and a missing list comes out empty. Only a
    // "Me" that is absent or no object is refused, which the commands then report as a parse
    // error.
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse rewarded user - null dictionary");
    }
    auto user = std::make_shared<RewardedUser>();
    user->RewardedUserId = SafeGetLong(*data, "RewardedUserId");
    user->AppId = SafeGetLong(*data, "AppId");
    user->PlayerId = SafeGetLong(*data, "PlayerId");
    user->InstallDate = ReadDate(*data, "InstallDate", Now());
    user->Country = SafeGetString(*data, "Country");
    user->LastCollection = ReadDate(*data, "LastCollection", Now());
    // LastCollection falls back to the present, so the date alone cannot tell whether the service
    // sent one. This flag records that the key was there.
    user->HasLastCollection = data->contains("LastCollection");
    // The balance is the sum of this list, as the dollar balance is the sum of USDPenniesGrants;
    // the two history lists take no part in either.
    user->SoftCurrencyGrants = ReadList<SoftCurrencyGrant>(*data, "SoftCurrency");
    user->SoftCurrencyGrantsHistory = ReadList<SoftCurrencyGrant>(*data, "SoftCurrencyHistory");
    user->USDPenniesGrants = ReadList<USDPenniesGrant>(*data, "USDPennies");
    user->USDPenniesGrantsHistory = ReadList<USDPenniesGrant>(*data, "USDPenniesGrantHistory");
    user->CashoutRecords = ReadList<CashoutRecord>(*data, "CashoutHistory");
    user->GiftcardRecords = ReadList<GiftcardRecord>(*data, "GiftcardHistory");
    user->PendingOrderRecords = ReadList<PendingOrderRecord>(*data, "PendingOrders");
    user->USDPenniesLifetimeEarnings = SafeGetLong(*data, "USDPenniesLifetimeEarnings");
    user->SoftCurrencyLifetimeEarnings = SafeGetLong(*data, "SoftCurrencyLifetimeEarnings");
    user->ProgressionByApp = ReadIdMap<RewardedUserProgressionState>(
        *data, "ProgressionState", "Failed to parse progression state - invalid app id ");
    // Overrides and assigned variants stay in two maps, unmerged, because GetExperimentVariant
    // gives the first precedence over the second.
    user->ExperimentOverrides = ReadVariants(*data, "ExperimentOverrides");
    user->Variants = ReadVariants(*data, "Variants");
    if (const Json* states = SafeGetDict(*data, "ExperimentStates")) {
        for (const auto& [name, value] : states->items()) {
            if (!value.is_object()) {
                Log.Error("Failed to deserialize experiment state {} was not an object", name);
                continue;
            }
            // A new state for each experiment, since it is moved into the list at the end of the
            // step. The name is the key of the map and not part of the value, so it is written
            // into the state as well as beside it.
            game::ExperimentState state;
            state.set_experiment_name(name);
            state.set_assigned_treatment(SafeGetInt(value, "AssignedTreatment"));
            state.set_has_assigned_treatment(SafeGetBool(value, "HasAssignedTreatment"));
            state.set_hash_roll(SafeGetFloat(value, "HashRoll"));
            user->ExperimentStates.emplace_back(name, std::move(state));
        }
    }
    return user;
}

// Summed anew at each call, so there is no stored total to keep in step with the grants: 500 and
// 250 pennies give 750, and no grants give 0. The addition goes through WrappingAdd because
// overflow of a plain signed sum is undefined.
int32_t RewardedUser::USDPenniesBalance() const {
    int32_t sum = 0;
    for (const USDPenniesGrant& grant : USDPenniesGrants) {
        sum = WrappingAdd(sum, grant.GrantAmount);
    }
    return sum;
}

// Works like the dollar balance but counts coins, so the result must not be handed to the penny
// formatters as it is.
int32_t RewardedUser::SoftCurrencyBalance() const {
    int32_t sum = 0;
    for (const SoftCurrencyGrant& grant : SoftCurrencyGrants) {
        sum = WrappingAdd(sum, grant.GrantAmount);
    }
    return sum;
}

std::string RewardedUser::FormatedUSDPenniesBalance() const {
    return FormatUsdPennies(USDPenniesBalance());
}

// False for an app without a progression entry as well as for one whose entry is not marked
// installed; use ProgressionOf to tell the two apart.
bool RewardedUser::HasInstalledApp(int64_t appId) const {
    const RewardedUserProgressionState* state = ProgressionOf(appId);
    return state && state->Installed;
}

// An override wins over the assigned variant: with 2 forced and 1 assigned the answer is 2. The
// default is used only when neither map has the name, so a stored 0 is returned as 0.
int RewardedUser::GetExperimentVariant(std::string_view experimentName, int defaultVal) const {
    if (const auto forced = ExperimentOverrides.find(experimentName); forced != ExperimentOverrides.end()) {
        return forced->second;
    }
    if (const auto assigned = Variants.find(experimentName); assigned != Variants.end()) {
        return assigned->second;
    }
    return defaultVal;
}

// The pointer leads into ProgressionByApp: it holds while the user lives and the entry is not
// removed, and callers must not keep it longer. Null means that the app has no entry.
const RewardedUserProgressionState* RewardedUser::ProgressionOf(int64_t appId) const {
    const auto found = ProgressionByApp.find(appId);
    return found == ProgressionByApp.end() ? nullptr : &found->second;
}

// The catalog

std::shared_ptr<RewardedAppOffer> RewardedAppOffer::Parse(const Json* data) {
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse rewarded app offer - null dictionary");
    }
    auto offer = std::make_shared<RewardedAppOffer>();
    offer->OfferId = SafeGetLong(*data, "OfferId");
    if (offer->OfferId <= 0) {
        return Reject("Failed to parse rewarded app offer - invalid id");
    }
    offer->Description = SafeGetString(*data, "Description");
    if (offer->Description.empty()) {
        return Reject("Failed to parse rewarded app offer - invalid description");
    }
    offer->Hidden = SafeGetBool(*data, "Hidden");
    offer->IconUrl = SafeGetString(*data, "IconUrl");
    offer->RawRequirements = SafeGetString(*data, "Requirements");
    offer->GrantAmount = SafeGetInt(*data, "GrantAmount");
    // A hidden offer may grant nothing, but a visible one must grant at least 1. Hidden therefore
    // has to be read before this test.
    if (offer->GrantAmount <= 0 && !offer->Hidden) {
        return Reject("Failed to parse rewarded app offer - invalid grant amount");
    }
    offer->DurationSeconds = SafeGetInt(*data, "DurationSeconds");
    if (!ReadRequirements(offer->RawRequirements, offer->Requirements, "rewarded app offer")) {
        // ReadRequirements has already logged the reason, so plain null is returned and not a
        // second Reject.
        return nullptr;
    }
    return offer;
}

std::shared_ptr<RewardedApp> RewardedApp::Parse(const Json* data) {
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse rewarded app - null dictionary");
    }
    auto app = std::make_shared<RewardedApp>();
    app->RewardedAppId = SafeGetLong(*data, "AppId");
    if (app->RewardedAppId <= 0) {
        return Reject("Failed to parse rewarded app - invalid id");
    }
    app->RewardedAppName = SafeGetString(*data, "AppDisplayName");
    if (app->RewardedAppName.empty()) {
        return Reject("Failed to parse rewarded app - invalid name");
    }
    app->RewardedAppDescription = SafeGetString(*data, "AppDescription");
    // A missing id is no error here, unlike AppId above: it is kept as -1.
    app->QuillFenAppId = SafeGetLong(*data, "QuillFenAppId", -1);
    // Missing addresses are reported and tolerated: the app still lists.
    const auto note = [](const std::string& value, std::string_view what) {
        if (value.empty()) {
            Log.Error("Failed to parse rewarded app - invalid {}", what);
        }
        return value;
    };
    app->IconUrl = note(SafeGetString(*data, "IconUrl"), "icon url");
    app->BannerIconUrl = note(SafeGetString(*data, "BannerIconUrl"), "banner icon url");
    app->AndroidClickUrl = note(SafeGetString(*data, "AndroidClickUrl"), "android click url");
    app->iOSClickUrl = note(SafeGetString(*data, "IOSClickUrl"), "ios click url");
    app->RawRequirements = SafeGetString(*data, "Requirements");
    app->iOSBundleName = SafeGetString(*data, "IOSBundleName");
    // Both bundle names are required whatever the device runs, so an app that has only one of them
    // is left out of the catalog.
    if (app->iOSBundleName.empty()) {
        return Reject("Failed to parse rewarded app - invalid ios bundle name");
    }
    app->AndroidBundleName = SafeGetString(*data, "AndroidBundleName");
    if (app->AndroidBundleName.empty()) {
        return Reject("Failed to parse rewarded app - invalid android bundle name");
    }
    if (const Json* offers = SafeGetList(*data, "Offers")) {
        for (const Json& element : *offers) {
            // A bad offer is left out on its own, and an app whose offers all fail is still
            // listed, with an empty AppOffers.
            if (std::shared_ptr<RewardedAppOffer> offer = RewardedAppOffer::Parse(&element)) {
                // The link back to the app must be set before the next line, which moves the offer
                // into the list and leaves the local pointer null.
                offer->App = app;
                app->AppOffers.push_back(std::move(offer));
            }
        }
    }
    // Bad requirements of the app drop it together with the offers just read, whereas those of a
    // single offer cost only that offer.
    if (!ReadRequirements(app->RawRequirements, app->Requirements, "rewarded app")) {
        return nullptr;
    }
    return app;
}

std::shared_ptr<RewardedAppCatalog> RewardedAppCatalog::Parse(const Json* list) {
    // Only a missing list or a wrong type fails the catalog. An empty list, or one in which each
    // app is refused, gives a catalog without apps that still counts as parsed, so callers must be
    // ready for none.
    if (!list || !list->is_array()) {
        return Reject("Failed to parse catalog - null response");
    }
    auto catalog = std::make_shared<RewardedAppCatalog>();
    // The device's clock at the time of parsing, not a time from the answer.
    catalog->LoadedOn = Now();
    for (const Json& element : *list) {
        if (std::shared_ptr<RewardedApp> app = RewardedApp::Parse(&element)) {
            catalog->Apps.push_back(std::move(app));
        }
    }
    return catalog;
}

// Gift cards

std::optional<TremendousProduct> TremendousProduct::ParseFrom(const Json& data) {
    const Json* product = FindMember(data, "product");
    // The product lies one level down, under "product". A missing key and a value that is no
    // object are told apart in the log.
    if (!data.is_object() || !data.contains("product")) {
        return Reject("tremendous product key is missing");
    }
    if (!product || !product->is_object()) {
        return Reject("tremendous product data is missing");
    }
    const Json* skus = SafeGetList(*product, "skus");
    // Only the first sku counts, and its bounds become the product's range. The test for an empty
    // list must stand before front(), which needs an element.
    if (!skus || skus->empty() || !skus->front().is_object()) {
        return Reject("invalid sku");
    }
    // The fallback of -1 makes a missing bound fail the test below, while a real 0 passes. Equal
    // bounds are accepted too, so 25 to 25 is a product with one fixed value.
    const float min = SafeGetFloat(skus->front(), "min", -1);
    const float max = SafeGetFloat(skus->front(), "max", -1);
    if (min < 0 || max < 0 || min > max) {
        return Reject("invalid sku");
    }
    TremendousProduct result{.ProductId = SafeGetString(*product, "id"),
                             .Name = SafeGetString(*product, "name"),
                             .Category = SafeGetString(*product, "category"),
                             .Disclosure = SafeGetString(*product, "disclosure"),
                             .Description = SafeGetString(*product, "description")};
    const float hundred = 100;
    // Bounds arrive in dollars and are kept in pennies: a minimum of 5.5 becomes 550, unless
    // kMinUsdPennies is higher and takes its place. They are rounded, since a value such as 19.99
    // has no exact float and cutting it off could lose a penny.
    result.MinUsdPennies = std::max(kMinUsdPennies, RoundToInt(min * hundred));
    result.MaxUsdPennies = RoundToInt(max * hundred);

    const Json* currencies = SafeGetList(*product, "currency_codes");
    const Json* countries = SafeGetList(*product, "countries");
    const Json* images = SafeGetList(*product, "images");
    // The three lists must be present, but each may be empty.
    if (!currencies || !countries || !images) {
        return Reject("tremendous product lacks its currencies, countries or images");
    }
    for (const Json& code : *currencies) {
        // A code that is not text keeps its place as an empty optional, so users of CurrencyCodes
        // must test each one. A malformed country or image, by contrast, fails the whole product.
        result.CurrencyCodes.push_back(code.is_string() ? std::optional(code.get<std::string>()) : std::nullopt);
    }
    for (const Json& country : *countries) {
        const Json* abbr = FindMember(country, "abbr");
        if (!abbr || !abbr->is_string()) {
            return Reject("tremendous product has a country without its code");
        }
        result.CountryCodes.push_back(abbr->get<std::string>());
    }
    for (const Json& image : *images) {
        const Json* source = FindMember(image, "src");
        const Json* type = FindMember(image, "type");
        if (!source || !source->is_string() || !type || !type->is_string()) {
            return Reject("tremendous product has an image without its address or type");
        }
        result.Images.push_back({source->get<std::string>(), type->get<std::string>()});
    }
    return result;
}

// The type counts before the position, and within a type the last image wins: card, logo, logo
// gives the second logo, and two cards without a logo give the second card. Images of other types
// are ignored, so a product may have none.
std::optional<TremendousProductImage> TremendousProduct::GetLogo() const {
    for (const char* type : {"logo", "card"}) {
        const auto last =
            std::ranges::find_if(Images.rbegin(), Images.rend(),
                                 [&](const TremendousProductImage& image) { return image.ImageType == type; });
        if (last != Images.rend()) {
            return *last;
        }
    }
    return std::nullopt;
}

std::optional<RewardedPlayGiftCardConfig> RewardedPlayGiftCardConfig::Parse(const Json* data) {
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse gift card config - null response");
    }
    RewardedPlayGiftCardConfig config;
    config.UseCustomProductIcons = SafeGetBool(*data, "UseCustomProductIcons");
    // These keys are tested for presence before their values are read, so that a missing key is
    // refused while an amount of 0 or an empty campaign id is let through.
    const std::pair<const char*, const char*> required[] = {
        {"MultiProductCampaignId", "Failed to parse gift card config - missing campaign ID"},
        {"MultiProductRewardMinValuePennies", "Failed to parse gift card config - missing multi product min value"},
        {"DonationProductCampaignId", "Failed to parse gift card config - missing donate campaign ID"},
        {"DonationProductRewardMinValuePennies", "Failed to parse gift card config - missing donate product min value"},
    };
    for (const auto& [key, missing] : required) {
        if (!data->contains(key)) {
            return Reject(missing);
        }
    }
    config.MultiProductCampaignId = SafeGetString(*data, "MultiProductCampaignId");
    config.MultiProductRewardMinValuePennies = SafeGetInt(*data, "MultiProductRewardMinValuePennies");
    config.DonationProductCampaignId = SafeGetString(*data, "DonationProductCampaignId");
    config.DonationProductRewardMinValuePennies = SafeGetInt(*data, "DonationProductRewardMinValuePennies");
    const Json* details = SafeGetDict(*data, "IndividualProductDetails");
    // The object must be there but may be empty, which gives a configuration without single
    // products.
    if (!details) {
        return Reject("Failed to parse gift card config - missing product details");
    }
    std::vector<std::string> logos;
    for (const auto& [key, value] : details->items()) {
        // Each product is a JSON document written as a text inside the JSON, so it is parsed a
        // second time. An object put there directly is refused like broken text.
        const std::optional<Json> parsed = value.is_string() ? TryParseJson(value.get<std::string>()) : std::nullopt;
        if (!parsed || !parsed->is_object()) {
            return Reject(fmt::format("Failed to parse gift card config - invalid json for product {}", key));
        }
        std::optional<TremendousProduct> product = TremendousProduct::ParseFrom(*parsed);
        if (!product) {
            // Unlike the lists of the user, one bad product ends the whole configuration. The
            // failure passes up through RewardedPlayConfig::Parse to ReadRecords, so the init or
            // refresh answer fails with it.
            return Reject(fmt::format("Failed to parse gift card config - failed to parse product {}", key));
        }
        // With custom icons no logo is collected and the cache stays untouched. The address is
        // copied here, before the product is moved into the map below.
        if (!config.UseCustomProductIcons) {
            if (const auto logo = product->GetLogo()) {
                logos.push_back(logo->ImageUrl);
            }
        }
        config.Products.insert_or_assign(key, std::move(*product));
    }
    // Only a configuration that parsed whole warms the cache.
    for (std::string& logo : logos) {
        CacheProductImage(std::move(logo));
    }
    return config;
}

namespace {
// Takes the address by value so that the coroutine owns it: a reference could outlive the caller's
// string while the load is suspended. Errors end here in the log, since nobody waits for the logo.
Task<> LoadIntoCache(std::string imageUrl) {
    try {
        co_await ServiceLocator::ImageCache->LoadImage(std::move(imageUrl));
    } catch (const std::exception& error) {
        Log.Error("Could not cache a gift-card logo: {}", error.what());
    }
}
} // namespace

void RewardedPlayGiftCardConfig::CacheProductImage(std::string imageUrl) {
    // Without an image cache, or with an empty address, nothing is loaded and nothing is reported.
    if (ServiceLocator::ImageCache && !imageUrl.empty()) {
        // The load is not awaited, so the configuration may be in use before its logos are in the
        // cache.
        WrapErrors(LoadIntoCache(std::move(imageUrl)));
    }
}

std::shared_ptr<RewardedPlayConfig> RewardedPlayConfig::Parse(const Json* data) {
    data = AsObject(data);
    if (!data) {
        return Reject("Failed to parse config - null response");
    }
    auto config = std::make_shared<RewardedPlayConfig>();
    // The fallback of -1 makes a missing rate fail like a negative one, and 0 is accepted.
    config->RedeemRateSeconds = SafeGetLong(*data, "RedeemRateSeconds", -1);
    if (config->RedeemRateSeconds < 0) {
        return Reject("Failed to parse config - invalid redeem rate seconds");
    }
    // 0 passes here as well; it is OfferPennies that refuses it, when an offer is to be valued.
    config->CoinsPerPenny = SafeGetInt(*data, "CoinsPerPenny", -1);
    if (config->CoinsPerPenny < 0) {
        return Reject("Failed to parse config - invalid coins per penny");
    }
    // Kept as the raw text, neither parsed nor required here.
    config->ExtendedConfiguration = SafeGetString(*data, "ExtendedConfiguration");
    const Json* giftCards = SafeGetDict(*data, "GiftCardConfig");
    if (!giftCards) {
        return Reject("failed to parse config, missing GiftCardConfig");
    }
    // Comes after the other checks because this parse may start loading logos: a configuration
    // with a bad rate is refused before any load begins. A failure inside is logged there with its
    // cause and once more below.
    config->RewardGiftCardConfig = RewardedPlayGiftCardConfig::Parse(giftCards);
    if (!config->RewardGiftCardConfig) {
        return Reject("failed to parse config, failed to parse GiftCardConfig");
    }
    return config;
}

} // namespace glimmer
