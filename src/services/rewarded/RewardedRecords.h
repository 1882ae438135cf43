#pragma once

#include "common/DateTime.h"
#include "common/Json.h"
#include "schema/account_state.pb.h"
#include "schema/requirements.pb.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The records that the rewarded-play service answers with. Each parses itself from the parsed JSON and gives nothing
// for a record that fails its checks, after logging why; a list skips the elements that give nothing.
namespace glimmer {

/// Coins earned in a partner app.
struct SoftCurrencyGrant {
    static std::optional<SoftCurrencyGrant> Parse(const Json* data);

    DateTime GrantTime;
    int32_t GrantAmount = 0;
    std::string GrantSource;
    int64_t GrantSourceApp = 0;
};

/// US pennies earned.
struct USDPenniesGrant {
    static std::optional<USDPenniesGrant> Parse(const Json* data);

    DateTime GrantTime;
    int32_t GrantAmount = 0;
    std::string GrantSource;
    int32_t GrantSourceApp = 0;
};

/// Coins turned into pennies.
struct CashoutRecord {
    static std::optional<CashoutRecord> Parse(const Json* data);

    DateTime CashoutTime;
    int32_t SoftCurrencyWithdraw = 0;
    int32_t USDPenniesGrant = 0;
};

/// A gift card paid out.
struct GiftcardRecord {
    static std::optional<GiftcardRecord> Parse(const Json* data);

    DateTime CashoutTime;
    int32_t USDPenniesWithdrawn = 0;
    std::string EmailRecipient;
};

/// A gift-card order not yet paid out.
struct PendingOrderRecord {
    static std::optional<PendingOrderRecord> Parse(const Json* data);

    int64_t PendingOrderId = 0;
    DateTime CreatedOnTime;
    int64_t USDPenniesGrant = 0;
    std::string EmailRecipient;
};

/// An offer that the user completed. Only its presence counts for the client.
struct RewardedUserCollectedOfferState {
    static std::optional<RewardedUserCollectedOfferState> Parse(const Json* data);

    DateTime CollectedOn = DateTime::MinValue();
    bool Ready = false;
    bool Collected = false;
    int32_t CollectedAmount = 0;
};

/// An offer that was shown to the user, whose time limit runs from `OfferedOn`.
struct RewardedUserExtendedOfferState {
    static std::optional<RewardedUserExtendedOfferState> Parse(const Json* data);

    DateTime OfferedOn = DateTime::MinValue();
};

/// The user's progress in one partner app.
struct RewardedUserProgressionState {
    static std::optional<RewardedUserProgressionState> Parse(const Json* data);

    bool Installed = false;
    DateTime InstallDate;
    float RevenueGenerated = 0;
    std::string AdjustUserId;
    std::map<int64_t, RewardedUserCollectedOfferState> CompletedOffers;
    std::map<int64_t, RewardedUserExtendedOfferState> ExtendedOffers;
};

struct RewardedApp;

/// One offer of a partner app.
struct RewardedAppOffer {
    static std::shared_ptr<RewardedAppOffer> Parse(const Json* data);

    int64_t OfferId = 0;
    /// The offer's title.
    std::string Description;
    /// Never listed or celebrated.
    bool Hidden = false;
    std::string IconUrl;
    std::string RawRequirements;
    /// Coins.
    int32_t GrantAmount = 0;
    /// Counted from the extended entry's `OfferedOn`.
    int32_t DurationSeconds = 0;
    /// None passes every check.
    std::optional<game::RequirementSet> Requirements;
    /// The owning app; set by the app's parser.
    std::weak_ptr<const RewardedApp> App;

    std::shared_ptr<const RewardedApp> RewardedApp() const { return App.lock(); }
};

/// One partner app of the catalog.
struct RewardedApp {
    static std::shared_ptr<RewardedApp> Parse(const Json* data);

    int64_t RewardedAppId = 0;
    std::string RewardedAppName;
    std::string RewardedAppDescription;
    /// The app's id in our own numbering: this game finds itself by it.
    int64_t QuillFenAppId = -1;
    std::string IconUrl;
    std::string BannerIconUrl;
    std::string AndroidClickUrl;
    std::string iOSClickUrl;
    std::string RawRequirements;
    std::string iOSBundleName;
    std::string AndroidBundleName;
    std::vector<std::shared_ptr<RewardedAppOffer>> AppOffers;
    std::optional<game::RequirementSet> Requirements;
};

/// The partner apps, from the answer's "AllApps".
struct RewardedAppCatalog {
    static std::shared_ptr<RewardedAppCatalog> Parse(const Json* list);

    DateTime LoadedOn;
    std::vector<std::shared_ptr<RewardedApp>> Apps;
};

struct TremendousProductImage {
    std::string ImageUrl;
    std::string ImageType;
};

/// A gift-card product of the outside gift-card service.
struct TremendousProduct {
    /// The least value of a card, one dollar.
    static constexpr int32_t kMinUsdPennies = 100;

    static std::optional<TremendousProduct> ParseFrom(const Json& data);

    /// The last "logo" image, else the last "card" image.
    std::optional<TremendousProductImage> GetLogo() const;

    std::string ProductId;
    std::string Name;
    std::string Category;
    std::string Disclosure;
    std::string Description;
    /// An element that is not a text gives an empty entry.
    std::vector<std::optional<std::string>> CurrencyCodes;
    int32_t MinUsdPennies = 0;
    int32_t MaxUsdPennies = 0;
    std::vector<std::string> CountryCodes;
    std::vector<TremendousProductImage> Images;
};

/// The two payout campaigns and the gift-card products.
struct RewardedPlayGiftCardConfig {
    /// Any product that fails fails the whole configuration.
    static std::optional<RewardedPlayGiftCardConfig> Parse(const Json* data);
    /// Starts loading the image into the cache; it finishes when the load has.
    static void CacheProductImage(std::string imageUrl);

    bool UseCustomProductIcons = false;
    std::string MultiProductCampaignId;
    int32_t MultiProductRewardMinValuePennies = 0;
    std::string DonationProductCampaignId;
    int32_t DonationProductRewardMinValuePennies = 0;
    /// By product key, in key order.
    std::map<std::string, TremendousProduct> Products;
};

/// The programme's configuration, from the answer's "Config".
struct RewardedPlayConfig {
    static std::shared_ptr<RewardedPlayConfig> Parse(const Json* data);

    int64_t RedeemRateSeconds = -1;
    /// Coins worth one penny. Zero is accepted here; the views that divide by it refuse it.
    int32_t CoinsPerPenny = -1;
    std::string ExtendedConfiguration;
    std::optional<RewardedPlayGiftCardConfig> RewardGiftCardConfig;
};

/// The programme's view of the player, from the answer's "Me".
struct RewardedUser {
    static std::shared_ptr<RewardedUser> Parse(const Json* data);

    /// The cash balance in pennies: the sum of the current penny grants.
    int32_t USDPenniesBalance() const;
    /// The coin balance.
    int32_t SoftCurrencyBalance() const;
    /// The cash balance as "$0.00".
    std::string FormatedUSDPenniesBalance() const;
    bool HasInstalledApp(const RewardedApp& app) const { return HasInstalledApp(app.RewardedAppId); }
    bool HasInstalledApp(int64_t appId) const;
    /// An override first, then the assigned variant.
    int GetExperimentVariant(std::string_view experimentName, int defaultVal) const;
    /// The user's progress in an app, or null.
    const RewardedUserProgressionState* ProgressionOf(int64_t appId) const;

    int64_t RewardedUserId = 0;
    int64_t AppId = 0;
    int64_t PlayerId = 0;
    DateTime InstallDate;
    std::string Country;
    DateTime LastCollection;
    bool HasLastCollection = false;
    std::vector<SoftCurrencyGrant> SoftCurrencyGrants;
    std::vector<SoftCurrencyGrant> SoftCurrencyGrantsHistory;
    std::vector<USDPenniesGrant> USDPenniesGrants;
    std::vector<USDPenniesGrant> USDPenniesGrantsHistory;
    std::vector<CashoutRecord> CashoutRecords;
    std::vector<GiftcardRecord> GiftcardRecords;
    std::vector<PendingOrderRecord> PendingOrderRecords;
    int64_t USDPenniesLifetimeEarnings = 0;
    int64_t SoftCurrencyLifetimeEarnings = 0;
    std::map<int64_t, RewardedUserProgressionState> ProgressionByApp;
    std::map<std::string, int32_t, std::less<>> ExperimentOverrides;
    std::map<std::string, int32_t, std::less<>> Variants;
    /// By experiment name, in the order of the service's answer, which the reports keep.
    std::vector<std::pair<std::string, game::ExperimentState>> ExperimentStates;
};

/// The programme's own experiments.
struct KnownRewardedExperiments {
    static constexpr char LTVPayouts[] = "ltv_based_payouts";
    static constexpr char ProgressiveLtv[] = "progressive_ltv";

    static std::vector<std::string> GetAllExperimentNames() { return {LTVPayouts, ProgressiveLtv}; }
};

/// Pennies in dollars, as the device's culture writes money, like the shop's prices: "$6.99" in US English, "6,99 $"
/// in German. At least one integer digit, two decimals and no group separators.
std::string FormatUsdPennies(int64_t pennies);
/// The same with group separators: "$1,234.56".
std::string FormatGroupedUsdPennies(int64_t pennies);
/// Whole dollars, with group separators and no decimals: "$50".
std::string FormatWholeUsd(int64_t dollars);

/// What an offer is worth in pennies: its coins over the coins per penny, floored. Nothing for a rate below 1, which
/// is logged.
std::optional<int32_t> OfferPennies(int32_t grantAmount, int32_t coinsPerPenny);

} // namespace glimmer
