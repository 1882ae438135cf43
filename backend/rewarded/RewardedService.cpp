#include "backend/LocalBackend.h"
#include "backend/Services.h"
#include "backend/core/SendRates.h"
#include "backend/core/Text.h"
#include "backend/http/Router.h"
#include "backend/rewarded/Rewarded.h"

#include <charconv>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

// The rewarded-play programme: the player earns pennies by completing offers of the programme's apps, and orders gift
// cards with them. Balances are the sums of the grant lists; an order takes the whole balance. Gift cards are a
// stand-in: an order is recorded and nothing is sent anywhere.
namespace glimmer::backend {
namespace {

/// How far the time in a direct completion may lie from the backend's, either way.
constexpr std::int64_t DirectCompleteWindowSeconds = 10 * 60;
constexpr std::size_t MaxNameBytes = 200;
constexpr std::size_t MaxEmailBytes = 254;
constexpr std::size_t MaxLanguageBytes = 64;
/// Every list that grows with the player's activity keeps this many entries, the newest.
constexpr std::size_t MaxHistory = 200;

/// The programme's content, from config/rewarded.json. Its texts are in English, each with its translations
/// (`Translated`), and the answers give them in the player's language.
struct Programme {
    std::int64_t CoinsPerPenny = 0;
    std::int64_t ApprovalPennies = 0;
    /// The apps as the client reads them, but for their texts; offers of the apps by id, each with its app.
    Json Apps;
    std::map<std::int64_t, std::pair<std::int64_t, Json>> Offers;
    std::map<std::string, std::int64_t> ProductMinimums;
    std::map<std::string, std::int64_t> CampaignMinimums;
    /// "Config" as the client reads it, but for its products, which are objects here and JSON texts in an answer.
    Json Config;
    std::map<std::string, std::int64_t> DefaultVariants;
};

Programme LoadProgramme(const std::filesystem::path& configFolder) {
    const Json raw = ReadJsonFile(configFolder / "rewarded.json");
    const auto malformed = [](std::string_view what) {
        return std::runtime_error("rewarded.json: " + std::string(what));
    };
    Programme programme;
    programme.CoinsPerPenny = raw.at("CoinsPerPenny").get<std::int64_t>();
    programme.ApprovalPennies = raw.at("ApprovalPennies").get<std::int64_t>();
    if (programme.CoinsPerPenny < 1 || programme.ApprovalPennies < 1) {
        throw malformed("the coins per penny and the approval limit must be positive");
    }
    programme.Apps = raw.at("Apps");
    for (const Json& app : programme.Apps) {
        const std::int64_t appId = app.at("AppId").get<std::int64_t>();
        for (const Json& offer : app.at("Offers")) {
            const std::int64_t offerId = offer.at("OfferId").get<std::int64_t>();
            if (offerId < 1 || offer.value("GrantAmount", 0) < 0 ||
                !programme.Offers.emplace(offerId, std::pair(appId, offer)).second) {
                throw malformed("an offer has a bad or repeated id, or a negative grant");
            }
        }
    }
    const Json& cards = raw.at("GiftCardConfig");
    for (const auto& [key, product] : cards.at("IndividualProductDetails").items()) {
        const double min = product.at("product").at("skus").at(0).at("min").get<double>();
        programme.ProductMinimums[product.at("product").at("id").get<std::string>()] =
            std::max<std::int64_t>(100, static_cast<std::int64_t>(min * 100 + 0.5));
    }
    programme.CampaignMinimums[cards.at("MultiProductCampaignId").get<std::string>()] =
        cards.at("MultiProductRewardMinValuePennies").get<std::int64_t>();
    programme.CampaignMinimums[cards.at("DonationProductCampaignId").get<std::string>()] =
        cards.at("DonationProductRewardMinValuePennies").get<std::int64_t>();
    programme.Config = {{"RedeemRateSeconds", raw.at("RedeemRateSeconds")},
                        {"CoinsPerPenny", programme.CoinsPerPenny},
                        {"ExtendedConfiguration", ""},
                        {"GiftCardConfig", cards}};
    const Json variants = raw.value("Variants", Json::object());
    for (const auto& [name, variant] : variants.items()) {
        programme.DefaultVariants[name] = variant.get<std::int64_t>();
    }
    return programme;
}

const Programme& ProgrammeOf(const World& world) {
    static std::mutex guard;
    static std::map<std::filesystem::path, Programme> programmes;
    const std::lock_guard lock(guard);
    auto found = programmes.find(world.options.configFolder);
    if (found == programmes.end()) {
        found = programmes.emplace(world.options.configFolder, LoadProgramme(world.options.configFolder)).first;
    }
    return found->second;
}

/// The caller's record of the programme, created at its first command.
Json LoadUser(Call& call) {
    if (const auto row = call.db.Find("SELECT record FROM rewarded_users WHERE player = ?", {call.player})) {
        return Json::parse(row->Text(0));
    }
    const Programme& programme = ProgrammeOf(call.world);
    Json variants = Json::object();
    for (const auto& [name, variant] : programme.DefaultVariants) {
        variants[name] = variant;
    }
    return {{"RewardedUserId", call.player},
            {"AppId", call.world.settings.AppId},
            {"PlayerId", call.player},
            {"InstallDate", call.now},
            {"Country", ""},
            {"SoftCurrency", Json::array()},
            {"SoftCurrencyHistory", Json::array()},
            {"USDPennies", Json::array()},
            {"USDPenniesGrantHistory", Json::array()},
            {"CashoutHistory", Json::array()},
            {"GiftcardHistory", Json::array()},
            {"PendingOrders", Json::array()},
            {"USDPenniesLifetimeEarnings", 0},
            {"SoftCurrencyLifetimeEarnings", 0},
            {"ProgressionState", Json::object()},
            {"ExperimentOverrides", Json::object()},
            {"Variants", variants},
            {"ExperimentStates", Json::object()}};
}

void SaveUser(Call& call, const Json& user) {
    call.db.Execute(
        "INSERT INTO rewarded_users VALUES (?, ?) ON CONFLICT(player) DO UPDATE SET record = excluded.record",
        {call.player, user.dump()});
}

void Append(Json& list, Json entry) {
    list.push_back(std::move(entry));
    if (list.size() > MaxHistory) {
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - MaxHistory));
    }
}

std::int64_t Sum(const Json& grants) {
    std::int64_t sum = 0;
    for (const Json& grant : grants) {
        sum += grant.value("GrantAmount", std::int64_t{0});
    }
    return sum;
}

Json& ProgressOf(Json& user, std::int64_t appId, std::int64_t now) {
    Json& progress = user["ProgressionState"][std::to_string(appId)];
    if (progress.is_null()) {
        progress = {{"Installed", true},
                    {"InstallDate", now},
                    {"RevenueGenerated", 0},
                    {"AdjustUserId", ""},
                    {"CompletedOffers", Json::object()},
                    {"ExtendedOffers", Json::object()}};
    }
    return progress;
}

const std::pair<std::int64_t, Json>& RequireOffer(const Call& call, std::int64_t offerId) {
    const Programme& programme = ProgrammeOf(call.world);
    const auto found = programme.Offers.find(offerId);
    Require(found != programme.Offers.end(), ErrorCode::UnknownRewardedOffer, "The programme has no such offer");
    return found->second;
}

/// Completes an offer once: its coins are worth pennies at the programme's rate, which the balance gets at once. No
/// partner app reports to this backend, so whoever completes an offer (a client's hash, a developer's tool) vouches
/// for it alone, and its pennies are noted as unproven.
void CompleteOffer(Call& call, Json& user, std::int64_t offerId) {
    const auto& [appId, offer] = RequireOffer(call, offerId);
    Json& completed = ProgressOf(user, appId, call.now)["CompletedOffers"];
    const std::string key = std::to_string(offerId);
    Require(!completed.contains(key), ErrorCode::RewardedOfferCompleted, "The offer is complete already");
    const std::int64_t coins = offer.value("GrantAmount", std::int64_t{0});
    const std::int64_t pennies = coins / ProgrammeOf(call.world).CoinsPerPenny;
    completed[key] = {{"CollectedOn", call.now}, {"Ready", true}, {"Collected", false}, {"CollectedAmount", pennies}};
    const std::string source = "offer_" + key;
    if (coins > 0) {
        Append(user["SoftCurrencyHistory"],
               {{"GrantTime", call.now}, {"GrantAmount", coins}, {"GrantSource", source}, {"GrantSourceApp", appId}});
        user["SoftCurrencyLifetimeEarnings"] = user.value("SoftCurrencyLifetimeEarnings", std::int64_t{0}) + coins;
    }
    if (pennies > 0) {
        const Json grant = {
            {"GrantTime", call.now}, {"GrantAmount", pennies}, {"GrantSource", source}, {"GrantSourceApp", appId}};
        user["USDPennies"].push_back(grant);
        Append(user["USDPenniesGrantHistory"], grant);
        user["USDPenniesLifetimeEarnings"] = user.value("USDPenniesLifetimeEarnings", std::int64_t{0}) + pennies;
        call.db.Execute(R"(INSERT INTO rewarded_unproven VALUES (?, ?)
                           ON CONFLICT(player) DO UPDATE SET pennies = pennies + excluded.pennies)",
                        {call.player, pennies});
    }
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

Json WithUser(const Json& user, Json answer = Json::object()) {
    answer["Me"] = user;
    return answer;
}

/// The language that the player reads: an Init names it in its context, and every command in its common fields.
std::string LanguageOf(const Call& call) {
    const std::string context = call.body.Object("RequirementsContext").Text("Language", MaxLanguageBytes);
    return context.empty() ? call.body.Text("Language", MaxLanguageBytes) : context;
}

/// The user with the apps and the configuration, whose texts are in the player's language.
Json WithEverything(const Call& call, const Json& user) {
    const Programme& programme = ProgrammeOf(call.world);
    const std::string language = LanguageOf(call);
    Json apps = Json::array();
    for (const Json& app : programme.Apps) {
        Json& translated = apps.emplace_back(Translated(app, language));
        for (Json& offer : translated["Offers"]) {
            offer = Translated(std::move(offer), language);
        }
    }
    Json config = programme.Config;
    for (auto& product : config["GiftCardConfig"]["IndividualProductDetails"]) {
        product["product"] = Translated(std::move(product["product"]), language);
        product = product.dump();
    }
    return {{"Me", user}, {"AllApps", std::move(apps)}, {"Config", std::move(config)}};
}

// The actions

Json Init(Call& call) {
    Json user = LoadUser(call);
    const Fields context = call.body.Object("RequirementsContext");
    if (const std::string country = context.Text("Country", 64); !country.empty()) {
        user["Country"] = country;
    }
    SaveUser(call, user);
    return WithEverything(call, user);
}

Json Refresh(Call& call) {
    Json user = LoadUser(call);
    SaveUser(call, user);
    return WithEverything(call, user);
}

Json CollectOffer(Call& call) {
    Json user = LoadUser(call);
    const std::int64_t offerId = call.body.Integer("OfferId");
    const auto& [appId, offer] = RequireOffer(call, offerId);
    Require(call.body.Integer("RewardedAppId") == appId, ErrorCode::BadRequest, "The offer is another app's");
    Json& completed = ProgressOf(user, appId, call.now)["CompletedOffers"];
    const std::string key = std::to_string(offerId);
    Require(completed.contains(key), ErrorCode::RewardedOfferNotComplete, "The offer is not complete");
    completed[key]["Collected"] = true;
    SaveUser(call, user);
    return WithUser(user);
}

/// The hash proves only that the client knew the player, the offer and the time, so the caller is also the one that
/// the session tokens name, and the time must be close to now: a hash cannot be kept and sent again later. Anyone
/// can compute it, so an order of its pennies waits for approval.
Json DirectCompleteOffer(Call& call) {
    const std::int64_t offerId = call.body.Integer("OfferId");
    const std::int64_t sentTime = call.body.Integer("CurrentTime");
    const std::string hash = call.body.Text("Hash", 64);
    const std::string expected =
        Sha256Hex(Sha256Hex(std::to_string(call.player) + std::to_string(offerId) + std::to_string(sentTime)));
    Require(SecretsMatch(hash, expected), ErrorCode::BadSignature, "The completion's hash is wrong");
    Require(sentTime >= call.now - DirectCompleteWindowSeconds && sentTime <= call.now + DirectCompleteWindowSeconds,
            ErrorCode::BadSignature, "The completion's time is too far from now");
    Json user = LoadUser(call);
    CompleteOffer(call, user, offerId);
    SaveUser(call, user);
    return WithUser(user);
}

Json MarkOffersExtended(Call& call) {
    Json user = LoadUser(call);
    const Programme& programme = ProgrammeOf(call.world);
    for (const std::int64_t offerId : call.body.Integers("Offers")) {
        const auto found = programme.Offers.find(offerId);
        if (found == programme.Offers.end()) {
            continue;
        }
        Json& extended = ProgressOf(user, found->second.first, call.now)["ExtendedOffers"];
        const std::string key = std::to_string(offerId);
        if (!extended.contains(key)) {
            extended[key] = {{"OfferedOn", call.now}};
        }
    }
    SaveUser(call, user);
    return WithUser(user);
}

/// Turns the whole pennies' worth of the coin balance into pennies; the remainder stays as coins.
Json Cashout(Call& call) {
    Json user = LoadUser(call);
    const std::int64_t rate = ProgrammeOf(call.world).CoinsPerPenny;
    const std::int64_t pennies = Sum(user["SoftCurrency"]) / rate;
    const std::int64_t coins = pennies * rate;
    if (pennies > 0) {
        const std::int64_t remainder = Sum(user["SoftCurrency"]) - coins;
        user["SoftCurrency"] = Json::array();
        if (remainder > 0) {
            user["SoftCurrency"].push_back(
                {{"GrantTime", call.now}, {"GrantAmount", remainder}, {"GrantSource", "cashout_remainder"}});
        }
        const Json grant = {{"GrantTime", call.now}, {"GrantAmount", pennies}, {"GrantSource", "cashout"}};
        user["USDPennies"].push_back(grant);
        Append(user["USDPenniesGrantHistory"], grant);
        Append(user["CashoutHistory"],
               {{"CashoutTime", call.now}, {"SoftCurrencyWithdraw", coins}, {"USDPenniesGrant", pennies}});
    }
    SaveUser(call, user);
    return WithUser(user, {{"CoinsConsumed", coins}, {"USDPenniesGenerated", pennies}, {"LimitHit", false}});
}

/// Counts an order against the player and against the network address that it comes from, so that neither new
/// accounts nor new connections lift the bound. A refused order rolls back and counts nothing.
void CountOrder(const Call& call) {
    const Settings& settings = call.world.settings;
    sends::Count(call, "GiftCardOrder", sends::Of(call.player), settings.GiftCardOrdersPerPlayer);
    sends::Count(call, "GiftCardOrder", "address " + call.peer, settings.GiftCardOrdersPerAddress);
}

/// Orders a gift card for the whole balance, through one product or one campaign. A repeat finds the balance gone.
Json Withdraw(Call& call) {
    const std::string email = Trimmed(call.body.RequiredText("Email", MaxEmailBytes));
    const std::string name = Trimmed(call.body.RequiredText("FullName", MaxNameBytes));
    Require(Matches(email, R"([^@\s\p{C}]+@[^@\s\p{C}]+\.[^@\s\p{C}]+)"), ErrorCode::InvalidEmail,
            "The e-mail address is not valid");
    Require(!name.empty(), ErrorCode::BadRequest, "A full name is needed");
    const std::string productId = call.body.Text("ProductId", 128);
    const std::string campaignId = call.body.Text("CampaignId", 128);
    const Programme& programme = ProgrammeOf(call.world);
    Require(productId.empty() != campaignId.empty(), ErrorCode::BadRequest, "Name a product or a campaign");
    const auto& minimums = productId.empty() ? programme.CampaignMinimums : programme.ProductMinimums;
    const auto minimum = minimums.find(productId.empty() ? campaignId : productId);
    Require(minimum != minimums.end(), ErrorCode::UnknownGiftCard, "The programme has no such gift card");

    Json user = LoadUser(call);
    const std::int64_t amount = Sum(user["USDPennies"]);
    Require(amount > 0 && amount >= minimum->second, ErrorCode::BalanceTooLow,
            "The balance is below the gift card's minimum");
    CountOrder(call);
    user["USDPennies"] = Json::array();
    const std::string orderId = RandomHex(8);
    // Pennies of completions that only the client vouched for are looked at by a person, whatever the amount.
    const bool isUnproven = call.db.Execute("DELETE FROM rewarded_unproven WHERE player = ?", {call.player}) > 0;
    const bool requiresApproval = isUnproven || amount >= programme.ApprovalPennies;
    if (requiresApproval) {
        const auto pendingId = static_cast<std::int64_t>(std::stoull(orderId.substr(0, 12), nullptr, 16));
        Append(user["PendingOrders"], {{"PendingOrderId", pendingId},
                                       {"CreatedOnTime", call.now},
                                       {"USDPenniesGrant", amount},
                                       {"EmailRecipient", email}});
    } else {
        Append(user["GiftcardHistory"],
               {{"CashoutTime", call.now}, {"USDPenniesWithdrawn", amount}, {"EmailRecipient", email}});
    }
    SaveUser(call, user);
    // The stand-in for the gift-card service: the order is noted without its recipient, and nothing is sent.
    call.world.Journal("giftcards", {{"PlayerId", call.player},
                                     {"OrderId", orderId},
                                     {"Pennies", amount},
                                     {"Product", productId},
                                     {"Campaign", campaignId},
                                     {"RequiresApproval", requiresApproval}});
    return WithUser(user, {{"OrderId", orderId}, {"RequiresApproval", requiresApproval}});
}

/// A development backend's tools: complete an offer, move an app's progress, force the programme's experiments.
Json DevAdmin(Call& call) {
    RequireDevelopment(call);
    const std::string action = call.body.RequiredText("DevAction", 64);
    const Fields params = call.body.Object("DevParams");
    Json user = LoadUser(call);
    if (action == "CompleteOffer") {
        const std::optional<std::int64_t> offerId = ParseInteger(params.Text("OfferId", 20));
        Require(offerId.has_value(), ErrorCode::BadRequest, "The offer id is not a number");
        CompleteOffer(call, user, *offerId);
    } else if (action == "SetInstalled") {
        const std::optional<std::int64_t> appId = ParseInteger(params.Text("AppId", 20));
        Require(appId.has_value(), ErrorCode::BadRequest, "The app id is not a number");
        ProgressOf(user, *appId, call.now)["Installed"] = params.Text("Installed", 8) != "false";
    } else if (action == "SetExperimentOverrides") {
        Json overrides = Json::object();
        const Json requested = call.body.Raw().value("Overrides", Json::object());
        Require(requested.is_object(), ErrorCode::BadRequest, "The overrides are no object");
        for (const auto& [name, variant] : requested.items()) {
            Require(variant.is_number_integer() && name.size() <= 64, ErrorCode::BadRequest, "A bad override");
            overrides[name] = variant;
        }
        user["ExperimentOverrides"] = std::move(overrides);
    } else {
        Require(false, ErrorCode::BadRequest, "Unknown developer action");
    }
    SaveUser(call, user);
    return WithUser(user, {{"ResponseString", ""}});
}

} // namespace

void rewarded::Erase(Database& db, PlayerId player) {
    db.Execute("DELETE FROM rewarded_users WHERE player = ?", {player});
    db.Execute("DELETE FROM rewarded_unproven WHERE player = ?", {player});
}

void InstallRewarded(World& world, Router& router) {
    world.db.Script(R"(
        CREATE TABLE IF NOT EXISTS rewarded_users (player INTEGER PRIMARY KEY, record TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS rewarded_unproven (player INTEGER PRIMARY KEY, pennies INTEGER NOT NULL);
    )");
    Service& rewarded = router.AddService({"/Rewarded"}, Access::SignedPlayer);
    rewarded.Add("Init", Init);
    rewarded.Add("Refresh", Refresh);
    rewarded.Add("CollectOffer", CollectOffer);
    rewarded.Add("DirectCompleteOffer", DirectCompleteOffer);
    rewarded.Add("MarkOffersExtended", MarkOffersExtended);
    rewarded.Add("Cashout", Cashout);
    rewarded.Add("Withdraw", Withdraw);
    rewarded.Add("DevAdmin", DevAdmin);
}

} // namespace glimmer::backend
