/*
 * Reads a player's account from JSON, writes it back and answers questions about its sign-ins.
 * UserAccount::Parse makes the account first, then its game accounts and credentials, so that each
 * can be given a link to its owner. Parse and Serialize share their key names, which vary in case
 * from key to key and must stay matched. The queries read the two lists and change nothing.
 */
#include "base/UserAccount.h"

#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

using enum UserAccountCredentialType;

constexpr Logger Log{"UserAccount"};

/// The objects of the list under `key`. Its other elements are logged and skipped.
std::vector<const Json*> ObjectsIn(const Json& data, std::string_view key, std::string_view complaint) {
    // The pointers lead into the data, which has to outlive them. Without a list the result is
    // empty, so the account still parses.
    std::vector<const Json*> objects;
    if (const Json* list = SafeGetList(data, key)) {
        for (const Json& element : *list) {
            if (element.is_object()) {
                objects.push_back(&element);
            } else {
                Log.Error("{}", complaint);
            }
        }
    }
    return objects;
}

/// A record takes the place of an earlier one with its id.
template <class Record, class IdOf>
void AddOrReplace(std::vector<Record>& records, Record record, IdOf idOf) {
    // Replacing in place keeps the earlier position: ids 1, 2, 1 give two records, with the later
    // 1 standing before 2.
    const auto earlier = std::ranges::find(records, std::invoke(idOf, record), idOf);
    if (earlier == records.end()) {
        records.push_back(std::move(record));
    } else {
        *earlier = std::move(record);
    }
}

DateTime ReadExpiry(const Json& data) {
    const DateTime expiry = SafeGetDateTime(data, "sessionTokenExpires", DateTime::MinValue());
    // Only a local time is converted; the others are taken as UTC figures and merely relabelled. A
    // missing expiry arrives as MinValue, which TokenExpired sees as long past.
    return expiry.Kind() == DateTimeKind::Local ? expiry.ToUniversalTime() : expiry.WithKind(DateTimeKind::Utc);
}

} // namespace

std::string ToString(UserAccountCredentialType type) {
    switch (type) {
    case UnknownCredentialType:
        return "UnknownCredentialType";
    case DeviceCredentials:
        return "DeviceCredentials";
    case EmailCredentials:
        return "EmailCredentials";
    case AppleCredentials:
        return "AppleCredentials";
    case GoogleCredentials:
        return "GoogleCredentials";
    case FacebookCredentials:
        return "FacebookCredentials";
    }
    // Reached by numbers outside the enum, which Parse lets through: 9 gives "9".
    return std::to_string(static_cast<int32_t>(type));
}

// Account stays empty here; UserAccount::Parse links it to its owner.
UserAccountCredentials UserAccountCredentials::Parse(const Json& data) {
    return {.CredentialId = SafeGetLong(data, "credentialId"),
            .CredentialType = static_cast<UserAccountCredentialType>(SafeGetInt(data, "credentialType")),
            .CredentialKey = SafeGetString(data, "credentialKey"),
            .CredentialValue = SafeGetString(data, "credentialValue"),
            .IsVerified = SafeGetBool(data, "verified")};
}

Json UserAccountCredentials::Serialize() const {
    return {{"credentialId", CredentialId},
            {"credentialKey", CredentialKey},
            {"verified", IsVerified},
            {"credentialType", CredentialType}};
}

std::string UserAccountCredentials::GetAccountDescriptionText() const {
    // Each text gets the full set, so a translation can pick the placeholders it wants.
    const Substitutions details{{"credentialType", ToString(CredentialType)},
                                {"credentialKey", CredentialKey},
                                {"credentialValue", CredentialValue},
                                {"credentialId", FormatGrouped(CredentialId)}};
    switch (CredentialType) {
    case EmailCredentials:
        return Loc::alize("account_login_info_email", details);
    case AppleCredentials:
        return Loc::alize("account_login_info_apple", details);
    case GoogleCredentials:
        return Loc::alize("account_login_info_google", details);
    case FacebookCredentials:
        return Loc::alize("account_login_info_facebook", details);
    // Device credentials end here too, besides unknown types.
    default:
        return Loc::alize("account_login_info_unknown", details);
    }
}

std::shared_ptr<GameAccount> GameAccount::Parse(const Json& data) {
    // CreatedOn is not read and keeps its default, and the link to the owner is left to
    // UserAccount::Parse.
    return std::make_shared<GameAccount>(GameAccount{.GameAccountId = SafeGetLong(data, "GameAccountId"),
                                                     .AppId = SafeGetLong(data, "AppId"),
                                                     .SessionToken = SafeGetString(data, "sessionToken")});
}

Json GameAccount::Serialize() const {
    return {{"GameAccountId", GameAccountId}, {"sessionToken", SessionToken}, {"AppId", AppId}};
}

std::shared_ptr<UserAccount> UserAccount::Parse(const Json& data) {
    const auto account = std::make_shared<UserAccount>();
    account->UserAccountId = SafeGetLong(data, "AccountId");
    account->SessionToken = SafeGetString(data, "sessionToken");
    account->SessionTokenExpires = ReadExpiry(data);
    for (const Json* element : ObjectsIn(data, "gameAccounts", "Incorrect game account format")) {
        auto gameAccount = GameAccount::Parse(*element);
        // The link is weak, since a shared one would form a cycle with GameAccounts and neither
        // side would be freed. Whoever keeps only a game account finds the link expired once the
        // user account is gone.
        gameAccount->UserAccount = account;
        AddOrReplace(account->GameAccounts, std::move(gameAccount), &GameAccount::GameAccountId);
    }
    for (const Json* element : ObjectsIn(data, "credentials", "Incorrect credential format")) {
        auto credential = UserAccountCredentials::Parse(*element);
        credential.Account = account;
        AddOrReplace(account->AccountCredentials, std::move(credential), &UserAccountCredentials::CredentialId);
    }
    return account;
}

Json UserAccount::Serialize() const {
    Json data{{"AccountId", UserAccountId},
              {"sessionToken", SessionToken},
              {"sessionTokenExpires", ToUnixSeconds(SessionTokenExpires)},
              {"gameAccounts", Json::array()},
              {"credentials", Json::array()}};
    for (const auto& gameAccount : GameAccounts) {
        data["gameAccounts"].push_back(gameAccount->Serialize());
    }
    for (const UserAccountCredentials& credential : AccountCredentials) {
        data["credentials"].push_back(credential.Serialize());
    }
    return data;
}

std::vector<std::shared_ptr<GameAccount>> UserAccount::GetAccountsByAppId(int64_t appId) const {
    // Filters a copy of the list, so the member keeps its entries. The copy shares the accounts
    // themselves, and a change to one shows in both.
    auto accounts = GameAccounts;
    std::erase_if(accounts, [appId](const auto& account) { return account->AppId != appId; });
    return accounts;
}

std::shared_ptr<GameAccount> UserAccount::FindGameAccount(int64_t gameAccountId) const {
    const auto found = std::ranges::find(GameAccounts, gameAccountId, &GameAccount::GameAccountId);
    return found == GameAccounts.end() ? nullptr : *found;
}

std::shared_ptr<GameAccount> UserAccount::GetMostRecentAccountForGameId(int64_t gameId) const {
    const auto accounts = GetAccountsByAppId(gameId);
    // Among equal times max_element gives the first, so accounts straight from Parse, whose
    // CreatedOn is the default, yield the first in the list's order.
    return accounts.empty() ? nullptr : *std::ranges::max_element(accounts, {}, &GameAccount::CreatedOn);
}

const UserAccountCredentials* UserAccount::GetFirstCredential(UserAccountCredentialType type) const {
    const auto found = std::ranges::find(AccountCredentials, type, &UserAccountCredentials::CredentialType);
    // Points into AccountCredentials, so it holds only until that vector changes or the account
    // goes.
    return found == AccountCredentials.end() ? nullptr : &*found;
}

std::string UserAccount::Email() const {
    const UserAccountCredentials* email = GetFirstCredential(EmailCredentials);
    // Takes the first e-mail credential, verified or not.
    return email ? email->CredentialKey : "None";
}

bool UserAccount::TokenExpired() const {
    return DateTime::UtcNow() > SessionTokenExpires;
}

bool UserAccount::HasActiveNonDeviceCredential() const {
    // Anything but a device credential counts, an unknown type included, and IsVerified plays no
    // part. An empty list gives false.
    return std::ranges::any_of(AccountCredentials,
                               [](const auto& credential) { return credential.CredentialType != DeviceCredentials; });
}

std::string UserAccount::GetAccountCredentialsTypeForStats() const {
    // The order is the priority: an account with both an e-mail and an Apple credential counts as
    // "email". Device and unknown types are not listed and end as "guest".
    static constexpr std::pair<UserAccountCredentialType, const char*> Labels[] = {
        {FacebookCredentials, STAT_CREDENTIAL_TYPE_FACEBOOK},
        {EmailCredentials, STAT_CREDENTIAL_TYPE_EMAIL},
        {GoogleCredentials, STAT_CREDENTIAL_TYPE_GOOGLE},
        {AppleCredentials, STAT_CREDENTIAL_TYPE_APPLE},
    };
    for (const auto& [type, label] : Labels) {
        if (GetFirstCredential(type)) {
            return label;
        }
    }
    return STAT_CREDENTIAL_TYPE_GUEST;
}

std::string UserAccount::GetActiveAccountDescriptionText() const {
    // The priority differs from the one for stats: with both an e-mail and an Apple credential,
    // the text describes Apple.
    for (const auto type : {AppleCredentials, GoogleCredentials, EmailCredentials, FacebookCredentials}) {
        if (const UserAccountCredentials* credential = GetFirstCredential(type)) {
            return credential->GetAccountDescriptionText();
        }
    }
    // Reached by guests, for whom there are no details to fill in.
    return Loc::alize("account_login_info_unknown");
}

} // namespace glimmer
