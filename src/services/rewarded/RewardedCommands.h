#pragma once

#include "common/DateTime.h"
#include "common/Json.h"
#include "services/ServiceCommand.h"
#include "services/rewarded/RewardedRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The commands of the rewarded-play service, posted to "/Rewarded?Action=<name>" with a signed body. Each names its
// action, writes its own keys behind the common ones and reads its answer from the text.
namespace glimmer {

namespace RewardedErrorCodes {
inline constexpr int OK = 0;
inline constexpr int UnknownErrorCode = 1000;
inline constexpr int RequestTimedOutErrorCode = 1001;
inline constexpr int RequestParseError = 1002;
inline constexpr int ResponseParseError = 1003;
/// The service's refusal to complete an offer that it holds complete already: the completion counted once before.
inline constexpr int OfferCompleteAlready = 40002;
inline constexpr int RegionLocked = 40021;
} // namespace RewardedErrorCodes

/// The fields that every command carries, stamped by the sender just before it posts.
struct RewardedCommandBase {
    std::string DeviceId;
    std::string Platform;
    int64_t AppId = 0;
    std::string GameSessionToken;
    std::string UserSessionToken;
    std::string AppVersion;
    std::string DeviceLanguage;

    /// "DeviceId", "Platform", "AppId", "GameSessionToken", "UserSessionToken", "AppVersion", "Language".
    Json BaseArgs() const;
};

struct BaseRewardedCommandResponse {
    bool Successful = false;
    int ErrorCode = RewardedErrorCodes::OK;
};

/// What sending one command gave. Without a response the exchange or the parse failed.
template <class Answer>
struct RewardedCommandResult {
    std::shared_ptr<Answer> Response;
    bool Successful = false;
    int ErrorCode = RewardedErrorCodes::OK;
};

struct InitRewardedResponse : BaseRewardedCommandResponse {
    std::shared_ptr<RewardedUser> Me;
    std::shared_ptr<RewardedAppCatalog> Catalog;
    std::shared_ptr<RewardedPlayConfig> Config;
};

struct RefreshUserResponse : InitRewardedResponse {};

/// The answers that carry only the user.
struct UserOnlyResponse : BaseRewardedCommandResponse {
    std::shared_ptr<RewardedUser> Me;
};
struct CollectRewardOfferResponse : UserOnlyResponse {};
struct DirectCompleteOfferCommandResponse : UserOnlyResponse {};
struct MarkOffersExtendedResponse : UserOnlyResponse {};

struct CashoutResponse : UserOnlyResponse {
    int32_t CoinsDeducted = 0;
    int32_t PenniesAdded = 0;
    bool LimitHit = false;
};

struct WithdrawResponse : UserOnlyResponse {
    bool RequiresApproval = false;
    std::string OrderId = "unknown";
};

struct DevRewardedActionResponse : UserOnlyResponse {
    std::string ResponseString;
};

struct InitRewardedCommand : RewardedCommandBase {
    using Response = InitRewardedResponse;
    static constexpr char ActionName[] = "Init";

    InitRewardedCommand(std::string country, std::string language, std::string deviceModel);

    std::string Country;
    std::string Language;
    std::string DeviceModel;
    /// True outside release builds.
    bool MobileClient = false;

    Json PostBody() const;
    static std::shared_ptr<Response> ParseResponse(std::string_view text);
};

struct RefreshUserCommand : RewardedCommandBase {
    using Response = RefreshUserResponse;
    static constexpr char ActionName[] = "Refresh";

    Json PostBody() const { return BaseArgs(); }
    static std::shared_ptr<Response> ParseResponse(std::string_view text);
};

struct CollectRewardOfferCommand : RewardedCommandBase {
    using Response = CollectRewardOfferResponse;
    static constexpr char ActionName[] = "CollectOffer";

    CollectRewardOfferCommand(int64_t offerId, int64_t rewardedAppId)
        : _offerId(offerId), _rewardedAppId(rewardedAppId) {}

    Json PostBody() const;
    static std::shared_ptr<Response> ParseResponse(std::string_view text);

private:
    int64_t _offerId;
    int64_t _rewardedAppId;
};

struct DirectCompleteOfferCommand : RewardedCommandBase {
    using Response = DirectCompleteOfferCommandResponse;
    static constexpr char ActionName[] = "DirectCompleteOffer";

    /// Fixes the time and the hash now.
    DirectCompleteOfferCommand(int64_t offerId, int64_t playerId, DateTime now);

    /// The hex SHA-256 of the hex SHA-256 of the player id, the offer id and the time, written one after another.
    static std::string Hash(int64_t playerId, int64_t offerId, int64_t currentTime);

    Json PostBody() const;
    static std::shared_ptr<Response> ParseResponse(std::string_view text);

    int64_t _offerId;
    int64_t _currentTime;
    std::string _hash;
};

struct MarkOffersExtendedCommand : RewardedCommandBase {
    using Response = MarkOffersExtendedResponse;
    static constexpr char ActionName[] = "MarkOffersExtended";

    explicit MarkOffersExtendedCommand(std::vector<int64_t> offerIds) : _offerIds(std::move(offerIds)) {}

    Json PostBody() const;
    static std::shared_ptr<Response> ParseResponse(std::string_view text);

private:
    std::vector<int64_t> _offerIds;
};

struct CashoutCommand : RewardedCommandBase {
    using Response = CashoutResponse;
    static constexpr char ActionName[] = "Cashout";

    Json PostBody() const { return BaseArgs(); }
    static std::shared_ptr<Response> ParseResponse(std::string_view text);
};

struct WithdrawCommand : RewardedCommandBase {
    using Response = WithdrawResponse;
    static constexpr char ActionName[] = "Withdraw";

    /// The product before the campaign; a missing one is sent as an empty text.
    WithdrawCommand(std::string email, std::string fullname, std::optional<std::string> productId,
                    std::optional<std::string> campaignId);

    Json PostBody() const;
    static std::shared_ptr<Response> ParseResponse(std::string_view text);

    /// The order's deed key, sent as "DeedKey" when there is one: a repeat is answered as the order was placed.
    std::string DeedKey;

private:
    std::string _email;
    std::string _fullname;
    std::string _productId;
    std::string _campaignId;
};

struct DevRewardedActionCommand : RewardedCommandBase {
    using Response = DevRewardedActionResponse;
    static constexpr char ActionName[] = "DevAdmin";

    DevRewardedActionCommand(std::string devAction, std::vector<std::pair<std::string, std::string>> args)
        : _devAction(std::move(devAction)), _args(std::move(args)) {}

    Json PostBody() const;
    static std::shared_ptr<Response> ParseResponse(std::string_view text);

private:
    std::string _devAction;
    /// In the order given.
    std::vector<std::pair<std::string, std::string>> _args;
};

struct DevSetExperimentsCommand : RewardedCommandBase {
    using Response = DevRewardedActionResponse;
    static constexpr char ActionName[] = "DevAdmin";

    explicit DevSetExperimentsCommand(std::map<std::string, int32_t> overrides) : _overrides(std::move(overrides)) {}

    Json PostBody() const;
    static std::shared_ptr<Response> ParseResponse(std::string_view text) {
        return DevRewardedActionCommand::ParseResponse(text);
    }

private:
    std::map<std::string, int32_t> _overrides;
};

/// The "Session-Id" of a body: upper-case hex MD5 of the body, ":" and the signing constant.
std::string HashRewardedBody(std::string_view body);

} // namespace glimmer
