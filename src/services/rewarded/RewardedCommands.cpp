/*
 * Builds the JSON bodies of the rewarded-play commands and turns the answer texts into typed
 * responses. Each body starts from the common fields of BaseArgs and adds the command's own keys.
 * The parsers give back a response object, never null, whose Successful and ErrorCode tell the
 * outcome; JSON that cannot be read ends as a failed response, not as an exception. Init and
 * refresh share ReadRecords for catalog, user and configuration, while the plain user answers
 * share ParseUserAnswer. Withdraw and the developer actions read their own answers, because they
 * keep more of what the service said.
 */
#include "services/rewarded/RewardedCommands.h"

#include "base/GameConstants.h"
#include "common/HashUtils.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"RewardedCommands"};

// Answers carry tokens and e-mail addresses, so a failure names its size and never its text.

/// The user of an answer that must hold one; logs when it does not.
std::shared_ptr<RewardedUser> RequiredUser(const Json& answer) {
    // Parse logs its own reason for a missing or malformed "Me", so a failure leaves two lines in
    // the log.
    std::shared_ptr<RewardedUser> user = RewardedUser::Parse(SafeGetDict(answer, "Me"));
    if (!user) {
        Log.Error("Failed to parse rewarded user");
    }
    return user;
}

// Makes a new object that holds only the failure: what was read into an earlier response is
// dropped, so a failed command carries no half-read records. The code may be OK, and then
// Successful alone tells the failure.
template <class Response>
std::shared_ptr<Response> Failed(int code) {
    auto response = std::make_shared<Response>();
    response->Successful = false;
    response->ErrorCode = code;
    return response;
}

/// Catalog, user and configuration, in this order; the first that fails fails the answer.
template <class Response>
std::shared_ptr<Response> ReadRecords(const Json& answer, std::shared_ptr<Response> response) {
    response->Catalog = RewardedAppCatalog::Parse(SafeGetList(answer, "AllApps"));
    if (!response->Catalog) {
        Log.Error("Failed to parse catalog");
        // The response passed in is replaced, with the service's flag and code: an answer of true
        // and 0 whose catalog is bad comes out as false and 1003.
        return Failed<Response>(RewardedErrorCodes::ResponseParseError);
    }
    response->Me = RewardedUser::Parse(SafeGetDict(answer, "Me"));
    if (!response->Me) {
        Log.Error("Failed to parse rewarded user");
        return Failed<Response>(RewardedErrorCodes::ResponseParseError);
    }
    response->Config = RewardedPlayConfig::Parse(SafeGetDict(answer, "Config"));
    if (!response->Config) {
        Log.Error("Failed to parse config");
        return Failed<Response>(RewardedErrorCodes::ResponseParseError);
    }
    return response;
}

/// The shape of the answers that carry only the user: success is a user, unless the service said "Successful": false
/// outright, whose refusal stands (a user alongside it does not make the command succeed).
template <class Response>
std::shared_ptr<Response> ParseUserAnswer(std::string_view text, std::string_view failure,
                                          void (*readExtras)(const Json&, Response&) = nullptr) {
    try {
        const Json answer = ParseJson(text);
        if (!answer.is_object()) {
            Log.Error("{} ({} bytes that are no object)", failure, text.size());
            // A text that cannot be read, here and in the catch below, fails with code OK (0),
            // while an object without a usable user fails with 1003. Callers must therefore test
            // Successful and not the code alone.
            return Failed<Response>(RewardedErrorCodes::OK);
        }
        // Only a real boolean false is a refusal: a missing flag, or the text "false", falls
        // through and the user decides. A refusal with "ErrorCode": 40002 keeps 40002, and one
        // without a code gets 1000.
        if (const Json* flag = FindMember(answer, "Successful"); flag && flag->is_boolean() && !flag->get<bool>()) {
            return Failed<Response>(SafeGetInt(answer, "ErrorCode", RewardedErrorCodes::UnknownErrorCode));
        }
        auto response = std::make_shared<Response>();
        response->Me = RequiredUser(answer);
        if (!response->Me) {
            return Failed<Response>(RewardedErrorCodes::ResponseParseError);
        }
        response->Successful = true;
        // The answer's own "ErrorCode" is not read on this path; a parsed user sets the code to
        // OK.
        response->ErrorCode = RewardedErrorCodes::OK;
        // Extras come last, so they are read only beside a valid user, and inside the try, so that
        // an exception from them fails the answer too.
        if (readExtras) {
            readExtras(answer, *response);
        }
        return response;
    } catch (const std::exception& error) {
        Log.Error("{}: {}", failure, error.what());
        return Failed<Response>(RewardedErrorCodes::OK);
    }
}

} // namespace

// Reads the fields as they are at the call, so a body built before the stamping would carry the
// defaults. "Language" takes DeviceLanguage; the Language of InitRewardedCommand goes into that
// command's nested object instead.
Json RewardedCommandBase::BaseArgs() const {
    return {{"DeviceId", DeviceId},
            {"Platform", Platform},
            {"AppId", AppId},
            {"GameSessionToken", GameSessionToken},
            {"UserSessionToken", UserSessionToken},
            {"AppVersion", AppVersion},
            {"Language", DeviceLanguage}};
}

// The hash depends on the exact bytes, so it must be taken from the very text that is posted. The
// same JSON written again with other spacing or key order gives another value.
std::string HashRewardedBody(std::string_view body) {
    return Services::HashBody(body);
}

// Init and Refresh

InitRewardedCommand::InitRewardedCommand(std::string country, std::string language, std::string deviceModel)
    : Country(std::move(country)),
      Language(std::move(language)),
      DeviceModel(std::move(deviceModel)),
      MobileClient(!GameConstants::IsReleaseBuild()) {}

Json InitRewardedCommand::PostBody() const {
    Json body = BaseArgs();
    // A second, nested set of facts beside the common ones: the version is repeated as
    // "ApplicationVersion", and the language here is the one given to the constructor.
    body["RequirementsContext"] = {{"Platform", "Android"},      {"ApplicationVersion", AppVersion},
                                   {"Language", Language},       {"Country", Country},
                                   {"DeviceModel", DeviceModel}, {"MobileClient", MobileClient}};
    return body;
}

std::shared_ptr<InitRewardedResponse> InitRewardedCommand::ParseResponse(std::string_view text) {
    // Declared outside the try so that it outlives it; the catch covers the parsing alone.
    Json answer;
    try {
        answer = ParseJson(text);
    } catch (const std::exception& error) {
        Log.Error("Caught parse exception {}", error.what());
        return Failed<Response>(RewardedErrorCodes::ResponseParseError);
    }
    if (!answer.is_object()) {
        Log.Error("Failed to parse json correctly");
        return Failed<Response>(RewardedErrorCodes::ResponseParseError);
    }
    auto response = std::make_shared<Response>();
    response->Successful = SafeGetBool(answer, "Successful");
    response->ErrorCode = SafeGetInt(answer, "ErrorCode", RewardedErrorCodes::UnknownErrorCode);
    // The records are read only for a true flag together with code 0. A refusal returns here with
    // the service's own code, and an answer without "ErrorCode" gets 1000 and returns without
    // records as well.
    if (!response->Successful || response->ErrorCode != RewardedErrorCodes::OK) {
        return response;
    }
    return ReadRecords(answer, std::move(response));
}

std::shared_ptr<RefreshUserResponse> RefreshUserCommand::ParseResponse(std::string_view text) {
    try {
        const std::optional<Json> answer = TryParseJson(text);
        if (!answer || !answer->is_object()) {
            // Text that does not parse and JSON that is no object end alike, with code OK and no
            // log line from here.
            return Failed<Response>(RewardedErrorCodes::OK);
        }
        auto response = std::make_shared<Response>();
        response->Successful = SafeGetBool(*answer, "Successful");
        response->ErrorCode = SafeGetInt(*answer, "ErrorCode", RewardedErrorCodes::UnknownErrorCode);
        // Unlike in Init, the records are read whatever the flag and the code say; when they
        // parse, both stay on the response as the service sent them.
        return ReadRecords(*answer, std::move(response));
    } catch (const std::exception& error) {
        Log.Error("Failed to parse RefreshUser response: {}", error.what());
        return Failed<Response>(RewardedErrorCodes::ResponseParseError);
    }
}

// The commands that answer with the user

Json CollectRewardOfferCommand::PostBody() const {
    Json body = BaseArgs();
    body["OfferId"] = _offerId;
    body["RewardedAppId"] = _rewardedAppId;
    return body;
}

std::shared_ptr<CollectRewardOfferResponse> CollectRewardOfferCommand::ParseResponse(std::string_view text) {
    return ParseUserAnswer<Response>(text, "Failed to parse CollectOffer response");
}

// Members are initialised in the order of their declaration, so _currentTime is set before _hash
// uses it, and the hash matches the "CurrentTime" that is posted. Moving _hash ahead of it in the
// class would hash an uninitialised value. Posting the same object again sends the same time and
// hash.
DirectCompleteOfferCommand::DirectCompleteOfferCommand(int64_t offerId, int64_t playerId, DateTime now)
    : _offerId(offerId), _currentTime(ToUnixSeconds(now)), _hash(Hash(playerId, offerId, _currentTime)) {}

std::string DirectCompleteOfferCommand::Hash(int64_t playerId, int64_t offerId, int64_t currentTime) {
    // The numbers are joined without separators: player 12, offer 34 and time 1700 hash the text
    // "12341700". The outer hash runs over the hex text of the inner one, not over its raw bytes.
    return HashUtils::SHA256(HashUtils::SHA256(fmt::format("{}{}{}", playerId, offerId, currentTime)));
}

Json DirectCompleteOfferCommand::PostBody() const {
    Json body = BaseArgs();
    body["OfferId"] = _offerId;
    body["CurrentTime"] = _currentTime;
    // The player id enters the body only through this hash; it has no key of its own.
    body["Hash"] = _hash;
    return body;
}

std::shared_ptr<DirectCompleteOfferCommandResponse> DirectCompleteOfferCommand::ParseResponse(std::string_view text) {
    return ParseUserAnswer<Response>(text, "Failed to parse DirectCompleteOffer response");
}

Json MarkOffersExtendedCommand::PostBody() const {
    Json body = BaseArgs();
    // Becomes a JSON array in the order of the vector; no ids give an empty array.
    body["Offers"] = _offerIds;
    return body;
}

std::shared_ptr<MarkOffersExtendedResponse> MarkOffersExtendedCommand::ParseResponse(std::string_view text) {
    return ParseUserAnswer<Response>(text, "Failed to parse MarkOffersExtended response");
}

std::shared_ptr<CashoutResponse> CashoutCommand::ParseResponse(std::string_view text) {
    // The lambda captures nothing, so it converts to the plain function pointer that the helper
    // takes. It does not run for a refused cashout, which keeps the defaults: 0 coins, 0 pennies
    // and no limit hit.
    return ParseUserAnswer<Response>(text, "Failed to parse cashout response",
                                     [](const Json& answer, Response& response) {
                                         response.CoinsDeducted = SafeGetInt(answer, "CoinsConsumed");
                                         response.PenniesAdded = SafeGetInt(answer, "USDPenniesGenerated");
                                         response.LimitHit = SafeGetBool(answer, "LimitHit");
                                     });
}

// Withdraw

WithdrawCommand::WithdrawCommand(std::string email, std::string fullname, std::optional<std::string> productId,
                                 std::optional<std::string> campaignId)
    : _email(std::move(email)),
      _fullname(std::move(fullname)),
      _productId(productId.value_or("")),
      _campaignId(campaignId.value_or("")) {}

Json WithdrawCommand::PostBody() const {
    Json body = BaseArgs();
    body["Email"] = _email;
    body["FullName"] = _fullname;
    body["CampaignId"] = _campaignId;
    body["ProductId"] = _productId;
    // DeedKey is read at this point, so it must be set before the body is built, and a repeat must
    // carry the same key.
    return WithDeedKey(std::move(body), DeedKey);
}

std::shared_ptr<WithdrawResponse> WithdrawCommand::ParseResponse(std::string_view text) {
    try {
        const Json answer = ParseJson(text);
        if (!answer.is_object()) {
            Log.Error("Failed to parse withdraw response");
            return Failed<Response>(RewardedErrorCodes::OK);
        }
        // A refusal carries the service's reason and, from our service, no user: the reason is the answer.
        if (const Json* flag = FindMember(answer, "Successful");
            flag && flag->is_boolean() && !flag->get<bool>() && !FindMember(answer, "Me")) {
            return Failed<Response>(SafeGetInt(answer, "ErrorCode", RewardedErrorCodes::UnknownErrorCode));
        }
        auto response = std::make_shared<Response>();
        response->Me = RequiredUser(answer);
        if (!response->Me) {
            return Failed<Response>(RewardedErrorCodes::ResponseParseError);
        }
        // A refusal that brings a user also gets here, so the flag and the code are copied from
        // the answer and not set to success as in ParseUserAnswer. Callers then have the user and
        // the refusal together.
        response->Successful = SafeGetBool(answer, "Successful");
        response->ErrorCode = SafeGetInt(answer, "ErrorCode");
        response->RequiresApproval = SafeGetBool(answer, "RequiresApproval");
        response->OrderId = SafeGetString(answer, "OrderId", "unknown");
        return response;
    } catch (const std::exception& error) {
        Log.Error("Failed to parse withdraw response: {}", error.what());
        return Failed<Response>(RewardedErrorCodes::OK);
    }
}

// Developer actions

Json DevRewardedActionCommand::PostBody() const {
    Json body = BaseArgs();
    body["DevAction"] = _devAction;
    // Made an object at once, so that a command without arguments sends {} and not null. Of two
    // arguments with the same key, the later one wins.
    Json params = Json::object();
    for (const auto& [key, value] : _args) {
        params[key] = value;
    }
    body["DevParams"] = std::move(params);
    return body;
}

std::shared_ptr<DevRewardedActionResponse> DevRewardedActionCommand::ParseResponse(std::string_view text) {
    Json answer;
    try {
        answer = ParseJson(text);
    } catch (const std::exception& error) {
        Log.Error("Caught exception {}", error.what());
        return Failed<Response>(RewardedErrorCodes::ResponseParseError);
    }
    if (!answer.is_object()) {
        return Failed<Response>(RewardedErrorCodes::ResponseParseError);
    }
    auto response = std::make_shared<Response>();
    response->Successful = SafeGetBool(answer, "Successful");
    response->ErrorCode = SafeGetInt(answer, "ErrorCode", RewardedErrorCodes::UnknownErrorCode);
    response->ResponseString = SafeGetString(answer, "ResponseString");
    response->Me = RequiredUser(answer);
    // The user is required whatever the flag says: without one, the flag, the code and
    // ResponseString give way to a plain 1003.
    if (!response->Me) {
        return Failed<Response>(RewardedErrorCodes::ResponseParseError);
    }
    return response;
}

Json DevSetExperimentsCommand::PostBody() const {
    Json body = BaseArgs();
    // DevRewardedActionCommand posts to the same "DevAdmin" action; this value tells the two
    // apart, and the data goes under "Overrides" in place of "DevParams".
    body["DevAction"] = "SetExperimentOverrides";
    Json overrides = Json::object();
    for (const auto& [name, variant] : _overrides) {
        overrides[name] = variant;
    }
    body["Overrides"] = std::move(overrides);
    return body;
}

} // namespace glimmer
