#pragma once

#include <stdexcept>
#include <string>

namespace glimmer::backend {

/// The values of "ErrorCode". The client acts on several of them, so none may be renumbered.
enum class ErrorCode {
    Ok = 0,
    BadRequest = 1002,
    InvalidSessionToken = 1004,
    ExpiredSessionToken = 1005,
    UnknownPlayer = 1006,
    BadSignature = 1007,
    NotAllowed = 1008,
    /// A sender's rate of mails, links, gift-card orders or the like is used up for now, or an address has tried too
    /// many codes.
    SendRateReached = 1009,

    DuplicateEmail = 1100,
    NoEmailProvided = 1102,
    NoPasswordProvided = 1104,
    InvalidEmail = 1105,
    CredentialTypeAlreadyAttached = 1106,
    UnknownEmail = 1108,
    /// Too many sign-ins by e-mail from the network address or for the e-mail address: the caller must wait.
    AccountLocked = 1111,
    AccountNotFound = 1112,
    AccountRecoveryFailed = 1113,
    AccountDeleted = 1114,

    /// A blob of a name or id that the game does not use.
    UnknownBlob = 2003,

    UnknownPromoCode = 5001,
    ExpiredPromoCode = 5002,
    PrematurePromoCode = 5003,
    PromoCodeExhausted = 5004,
    PromoCodeAlreadyClaimed = 5005,
    /// The code is given out for some network addresses only.
    PromoCodeAddressRestricted = 5006,
    InvalidPromoClaim = 5007,

    UnknownLink = 6001,

    ScreenNameTooShort = 9001,
    ScreenNameProfane = 9002,
    ScreenNameTaken = 9003,
    ScreenNameTooFrequent = 9004,
    ScreenNameTooLong = 9005,

    SocialNetworkAlreadyConnected = 13005,

    MatchLimitReached = 16001,
    UnknownMatch = 16002,
    WrongMatchStatus = 16003,
    NotYourTurn = 16017,

    UnknownEvent = 17001,
    /// The event does not take that now: it has not started, or has ended, or has not ended yet.
    EventNotRunning = 17002,
    NotRegisteredForEvent = 17003,
    EventRewardClaimed = 17004,

    NotRegisteredForLeague = 17101,
    /// No ended season of the caller's has that number.
    UnknownLeagueReward = 17102,
    LeagueRewardClaimed = 17103,

    UnknownRewardedOffer = 40001,
    RewardedOfferCompleted = 40002,
    RewardedOfferNotComplete = 40003,
    UnknownGiftCard = 40004,
    /// The balance is empty, or below the minimum of the gift card asked for.
    BalanceTooLow = 40005,
};

/// Thrown to refuse a request. Its transaction is rolled back and the caller gets the code and the reason.
class Refusal : public std::runtime_error {
public:
    Refusal(ErrorCode code, const std::string& reason) : std::runtime_error(reason), _code(code) {}

    ErrorCode Code() const { return _code; }

private:
    ErrorCode _code;
};

inline void Require(bool condition, ErrorCode code, const char* reason) {
    if (!condition) {
        throw Refusal(code, reason);
    }
}

/// The value of an optional that the request cannot do without.
template <typename Optional>
auto Required(Optional value, ErrorCode code, const char* reason) {
    Require(value.has_value(), code, reason);
    return *std::move(value);
}

} // namespace glimmer::backend
