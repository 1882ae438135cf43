#include "backend/Services.h"
#include "backend/core/Repeats.h"
#include "backend/core/SendRates.h"
#include "backend/core/SlowWork.h"
#include "backend/core/Text.h"
#include "backend/core/Throttle.h"
#include "backend/events/Events.h"
#include "backend/http/Router.h"
#include "backend/identity/Accounts.h"
#include "backend/leaderboards/Leaderboards.h"
#include "backend/leagues/Leagues.h"
#include "backend/matches/Matches.h"
#include "backend/matches/Participants.h"
#include "backend/rewarded/Rewarded.h"
#include "backend/social/Profiles.h"
#include "backend/social/SocialNetwork.h"
#include "backend/storage/Blobs.h"
#include "backend/teams/Teams.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace glimmer::backend {
namespace {

constexpr std::size_t MinDeviceKeyLength = 16;
constexpr std::size_t MaxKeyBytes = 254;
constexpr std::int64_t ResetLinkSeconds = SecondsPerHour;
constexpr std::string_view ResetPurpose = "password-reset";
constexpr std::string_view ResetHashPurpose = "password-reset-hash";
/// A locale code such as "en-US" or "es-419".
constexpr std::size_t MaxLanguageBytes = 16;
/// The one key under which the accounts made from all addresses together are counted.
const std::string AllAddresses = "all";
const std::string NewAccountsByAddress = "new accounts by network address";
const std::string NewAccountsByNetwork = "new accounts by network";
const std::string NewAccountsInAll = "new accounts in all";
constexpr const char* TooManyAccounts = "Too many accounts were made lately";

CredentialType TypeOf(const Fields& credential) {
    const auto type = static_cast<CredentialType>(credential.Integer("credentialType"));
    Require(type == CredentialType::Device || type == CredentialType::Email, ErrorCode::BadRequest,
            "Unsupported credential type");
    return type;
}

std::string DeviceKey(const Fields& credential) {
    std::string key = credential.Text("credentialKey", MaxKeyBytes);
    Require(key.size() >= MinDeviceKeyLength, ErrorCode::BadRequest, "The device key is too short");
    return key;
}

std::string EmailAddress(const Fields& fields, const char* key) {
    std::string address = Folded(Trimmed(fields.Text(key, MaxKeyBytes)));
    Require(!address.empty(), ErrorCode::NoEmailProvided, "No e-mail address was given");
    return address;
}

std::string Password(const Fields& fields, const char* key) {
    std::string password = fields.Text(key);
    Require(!password.empty(), ErrorCode::NoPasswordProvided, "No password was given");
    return password;
}

Credential EmailCredential(Database& db, const std::string& address) {
    return Required(accounts::FindCredential(db, CredentialType::Email, address), ErrorCode::UnknownEmail,
                    "No account has this address");
}

Throttle& SignInsByNetworkAddress(Call& call) {
    return call.world.throttles.For("e-mail sign-ins by network address", call.world.settings.EmailSignInsPerAddress);
}

/// An account's lock is kept until its window closes, whatever floods the throttles: its keys are the addresses of
/// accounts, as many as there are accounts.
Throttle& SignInsByAccount(Call& call) {
    return call.world.throttles.For("e-mail sign-ins by account", call.world.settings.EmailSignInsPerAccount,
                                    KeyRoom::Kept);
}

/// An address without an account counts alike, in a throttle that holds a bounded number of them.
Throttle& SignInsByUnknownAddress(Call& call) {
    return call.world.throttles.For("e-mail sign-ins by unknown address", call.world.settings.EmailSignInsPerAccount);
}

/// Counts a sign-in or a new account by e-mail against the caller's network address and against the e-mail address,
/// which stands for its account whether there is one or not, so that the refusal tells nothing of it. The counts stay
/// when the attempt fails, and a restart forgets none of them.
void AdmitEmailSignIn(Call& call, const std::string& address) {
    if (!FirstTime(call, "e-mail sign-in")) {
        return;
    }
    Throttle& byNetworkAddress = SignInsByNetworkAddress(call);
    Throttle& byAccount = accounts::FindCredential(call.db, CredentialType::Email, address)
                              ? SignInsByAccount(call)
                              : SignInsByUnknownAddress(call);
    Require(byNetworkAddress.WaitSeconds(call.peer, call.now) == 0 && byAccount.WaitSeconds(address, call.now) == 0,
            ErrorCode::AccountLocked, "Too many attempts to sign in; try again later");
    byNetworkAddress.TakeForGood(call.peer, call, ErrorCode::AccountLocked, "Too many attempts from this address");
    byAccount.TakeForGood(address, call, ErrorCode::AccountLocked, "Too many attempts for this account");
}

/// Why a new account from the caller would be refused, if it would.
const char* NewAccountRefusal(Call& call, const std::string& network) {
    const Settings& settings = call.world.settings;
    Throttles& throttles = call.world.throttles;
    if (throttles.For(NewAccountsByAddress, settings.NewAccountsPerAddress).WaitSeconds(call.peer, call.now) > 0) {
        return "refused a new account over those made from its address";
    }
    const int left = settings.NewAccountsInAll.Free -
                     throttles.For(NewAccountsInAll, settings.NewAccountsInAll).Count(AllAddresses, call.now);
    if (left <= 0) {
        return "refused a new account over those made from all addresses";
    }
    const int ofNetwork = throttles.For(NewAccountsByNetwork, settings.NewAccountsInAll).Count(network, call.now);
    if (static_cast<std::int64_t>(ofNetwork) * settings.NewAccountsNetworkHeadroom >= left) {
        return "refused a new account over its network's share of those made from all addresses";
    }
    return nullptr;
}

/// Counts a new account against the caller's network address, against its network and against those made from all
/// addresses together, as each costs disk. The counts go with the account, so that a request that is undone, or set
/// aside for slow work and run again, counts it once. Each bound refuses alike, and counts the refusal in the log.
void AdmitNewAccount(Call& call) {
    const Settings& settings = call.world.settings;
    Throttles& throttles = call.world.throttles;
    const std::string network = NetworkOf(call.peer);
    if (const char* refusal = NewAccountRefusal(call, network)) {
        call.world.refusals.Note(refusal, call.peer);
        throw Refusal(ErrorCode::SendRateReached, TooManyAccounts);
    }
    const ErrorCode code = ErrorCode::SendRateReached;
    throttles.For(NewAccountsByAddress, settings.NewAccountsPerAddress).Take(call.peer, call, code, TooManyAccounts);
    throttles.For(NewAccountsByNetwork, settings.NewAccountsInAll).Take(network, call, code, TooManyAccounts);
    throttles.For(NewAccountsInAll, settings.NewAccountsInAll).Take(AllAddresses, call, code, TooManyAccounts);
}

/// Deriving a password's key takes long on purpose, so it is done away from the backend's thread.
bool PasswordIsRight(Call& call, const std::string& password, const std::string& record) {
    return OffThread(call, "check\n" + record + "\n" + password,
                     [password, record] { return PasswordMatches(password, record) ? "right" : "wrong"; }) == "right";
}

std::string NewPasswordRecord(Call& call, const std::string& password) {
    return OffThread(call, "record\n" + password, [password, iterations = call.world.settings.PasswordIterations] {
        return HashPassword(password, iterations);
    });
}

/// What an address without an account is checked against: it costs as much as a real record and matches nothing.
std::string StandInRecord(const Call& call, const std::string& address) {
    const Signer& signer = call.world.signer;
    return Json{{"iterations", call.world.settings.PasswordIterations},
                {"salt", Sha256Hex(signer.Signature("stand-in-salt", address)).substr(0, 32)},
                {"key", Sha256Hex(signer.Signature("stand-in-key", address))}}
        .dump();
}

Json SignIn(Call& call, AccountId account, std::int64_t appId) {
    sessions::RequireLiveAccount(call.db, account);
    accounts::EnsurePlayer(call, account, appId);
    return {{"Account", accounts::Describe(call, account)}};
}

Json SignIn(Call& call, AccountId account) {
    return SignIn(call, account, call.body.Integer("appId"));
}

AccountId SignedInAccount(Call& call) {
    return sessions::CheckUserToken(call.world, call.body.Text("sessionToken"));
}

void AttachEmail(Call& call, AccountId account, const Fields& credential) {
    const std::string address = EmailAddress(credential, "credentialKey");
    Require(Matches(address, R"([^@\s\p{C}]+@[^@\s\p{C}]+\.[^@\s\p{C}]+)"), ErrorCode::InvalidEmail,
            "That is not an e-mail address");
    const std::string password = Password(credential, "credentialValue");
    AdmitEmailSignIn(call, address);

    if (const auto existing = accounts::FindCredential(call.db, CredentialType::Email, address)) {
        Require(existing->account == account && PasswordIsRight(call, password, existing->passwordHash),
                ErrorCode::DuplicateEmail, "The address is in use");
        return;
    }
    accounts::Attach(call.db, account, CredentialType::Email, address, NewPasswordRecord(call, password));
    // The attempt was counted for an address without an account, and now counts for the account too.
    SignInsByAccount(call).Take(address, call, ErrorCode::AccountLocked, "Too many attempts for this account");
}

/// A device key that is already known signs in to its account, as it would through "Login".
Json CreateAccount(Call& call) {
    const std::vector<Fields> credentials = call.body.Objects("credentials");
    const auto device = std::ranges::find(credentials, CredentialType::Device, TypeOf);
    Require(device != credentials.end(), ErrorCode::BadRequest, "A device credential is required");

    const std::string key = DeviceKey(*device);
    const auto known = accounts::FindCredential(call.db, CredentialType::Device, key);
    if (!known) {
        AdmitNewAccount(call);
    }
    const AccountId account = known ? known->account : accounts::Create(call, key);
    if (const auto email = std::ranges::find(credentials, CredentialType::Email, TypeOf); email != credentials.end()) {
        AttachEmail(call, account, *email);
    }
    return SignIn(call, account);
}

Json CreateGameAccount(Call& call) {
    return SignIn(call, SignedInAccount(call));
}

Json Login(Call& call) {
    const Fields given = call.body.Object("credentials");
    if (TypeOf(given) == CredentialType::Device) {
        const auto device = accounts::FindCredential(call.db, CredentialType::Device, DeviceKey(given));
        return SignIn(call, Required(device, ErrorCode::AccountNotFound, "No account has this device key").account);
    }
    const std::string address = EmailAddress(given, "credentialKey");
    const std::string password = Password(given, "credentialValue");
    AdmitEmailSignIn(call, address);
    // An unknown address takes as long as a wrong password, and is answered alike, so that neither tells of the other.
    const auto email = accounts::FindCredential(call.db, CredentialType::Email, address);
    const bool isRight = PasswordIsRight(call, password, email ? email->passwordHash : StandInRecord(call, address));
    Require(email && isRight, ErrorCode::AccountNotFound, "The address or the password is wrong");
    SignInsByAccount(call).Forgive(address);
    return SignIn(call, email->account);
}

Json RefreshAccount(Call& call) {
    const AccountId own = SignedInAccount(call);
    if (!call.body.Has("impersonateId")) {
        return SignIn(call, own);
    }
    RequireDevelopment(call);
    return SignIn(call, Required(accounts::OwnerOf(call.db, call.body.Integer("impersonateId")),
                                 ErrorCode::UnknownPlayer, "There is no such player"));
}

Json AttachCredentials(Call& call) {
    const AccountId account = SignedInAccount(call);
    const Fields credential = call.body.Object("credentials");
    Require(TypeOf(credential) == CredentialType::Email, ErrorCode::CredentialTypeAlreadyAttached,
            "The account already has a device key");
    AttachEmail(call, account, credential);
    return SignIn(call, account);
}

/// Signs in to the account of the provider's user. A user who has none joins the caller's account, or gets a new one.
template <CredentialType Provider>
Json Connect(Call& call) {
    const std::string userKey = accounts::ProviderUserKey(call.body.Text("AuthToken"));
    const auto known = accounts::FindCredential(call.db, Provider, userKey);
    const bool isNewAccount = !known && call.body.Text("UserSessionToken").empty();

    AccountId account = 0;
    if (known) {
        account = known->account;
    } else {
        if (isNewAccount) {
            AdmitNewAccount(call);
        }
        account = isNewAccount ? accounts::Create(call, NewId()) : sessions::Authenticate(call).account;
        accounts::Attach(call.db, account, Provider, userKey);
    }
    Json answer = SignIn(call, account, call.body.Integer("AppId"));
    answer["NewAccount"] = isNewAccount;
    return answer;
}

/// Depends on the current password, so a link works once.
std::string ResetHash(const Call& call, const Credential& email) {
    return call.world.signer.Signature(ResetHashPurpose, email.passwordHash);
}

/// The reset mail as the game's players read it, with {link} for the link.
struct ResetMail {
    std::string_view Language;
    std::string_view Subject;
    std::string_view Body;
};

constexpr std::array ResetMails{
    ResetMail{"en", "Your Glimmer Hop password",
              "Open this link within an hour to choose a new password:\n\n{link}\n\n"
              "If you did not ask for it, there is nothing to do."},
    ResetMail{"fr", "Ton mot de passe Glimmer Hop",
              "Ouvre ce lien dans l’heure qui vient pour choisir un nouveau mot de passe :\n\n{link}\n\n"
              "Si tu n’as rien demandé, tu n’as rien à faire."},
    ResetMail{"de", "Dein Passwort für Glimmer Hop",
              "Öffne diesen Link innerhalb einer Stunde, um ein neues Passwort zu wählen:\n\n{link}\n\n"
              "Wenn du es nicht angefordert hast, musst du nichts tun."},
    ResetMail{"es", "Tu contraseña de Glimmer Hop",
              "Abre este enlace en la próxima hora para elegir una contraseña nueva:\n\n{link}\n\n"
              "Si no la pediste, no tienes que hacer nada."},
};

/// By the language of the game that asked ("fr", "de-AT"), and in English for any other.
const ResetMail& ResetMailIn(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("-_"));
    const auto found = std::ranges::find(ResetMails, language, &ResetMail::Language);
    return found == ResetMails.end() ? ResetMails.front() : *found;
}

/// Anyone may ask, so the token and the hash go to the mailbox and never into the answer. The mails are counted by the
/// address that they go to, by the caller's network address and by its network, and an address without an account is
/// counted and answered alike, so that asking tells nothing of it. Its link and its mail are made as well, from a
/// record that stands in for the password's, and the mail, which is written only for an account, leaves after the
/// answer, so that neither tells by taking longer. An address belongs to one account, so its rate is also its player's.
/// The mail speaks the language of the game that asked for it.
Json ResetPassword(Call& call) {
    const std::string address = EmailAddress(call.body, "email");
    const Settings& settings = call.world.settings;
    const std::string network = NetworkOf(call.peer);
    Require(sends::Allows(call, "ResetMail", address, settings.ResetMailsPerRecipient) &&
                sends::Allows(call, "ResetMailFrom", call.peer, settings.ResetMailsPerAddress) &&
                sends::Allows(call, "ResetMailFromNetwork", network, settings.ResetMailsPerNetwork),
            ErrorCode::SendRateReached, "Too many reset mails were asked for lately");
    sends::Record(call, "ResetMail", address, settings.ResetMailsPerRecipient);
    sends::Record(call, "ResetMailFrom", call.peer, settings.ResetMailsPerAddress);
    sends::Record(call, "ResetMailFromNetwork", network, settings.ResetMailsPerNetwork);
    const auto email = accounts::FindCredential(call.db, CredentialType::Email, address);
    const std::string token =
        call.world.signer.Issue(ResetPurpose, {{"email", address}, {"expires", call.now + ResetLinkSeconds}});
    const ResetMail& mail = ResetMailIn(call.body.Text("language", MaxLanguageBytes));
    const std::string link =
        fmt::format("{}?AppAction=ConfirmResetPassword&token={}&hash={}", settings.DeepLinkUrl, token,
                    ResetHash(call, email ? *email : Credential{.passwordHash = "stand-in\n" + address}));
    call.world.SendMail(address, std::string(mail.Subject),
                        fmt::format(fmt::runtime(mail.Body), fmt::arg("link", link)),
                        /*isStandIn=*/!email);
    return {{"Token", ""}, {"Hash", ""}};
}

Json ChangePasswordWithToken(Call& call) {
    const auto claims = call.world.signer.Verify(ResetPurpose, call.body.Text("token"));
    Require(claims && call.now <= claims->at("expires").get<std::int64_t>(), ErrorCode::AccountRecoveryFailed,
            "The link is not valid or has expired");
    const Credential email = EmailCredential(call.db, claims->at("email"));
    Require(SecretsMatch(call.body.Text("hash"), ResetHash(call, email)), ErrorCode::AccountRecoveryFailed,
            "The link is not valid or has been used");

    // Whoever else held a session of the account may have known the old password; the caller keeps theirs.
    const auto kept = sessions::SessionOf(call.world, call.body.Text("sessionToken"), email.account);
    accounts::ResetPassword(call.db, email, NewPasswordRecord(call, Password(call.body, "password")));
    sessions::EndOthers(call, email.account, kept);
    return SignIn(call, email.account);
}

Json BindAttributionId(Call& call) {
    call.db.Execute("UPDATE players SET attribution_id = ? WHERE id = ?",
                    {call.body.Text("AdId"), sessions::Authenticate(call).player});
    return {};
}

Json BindAdvertisingId(Call& call) {
    call.db.Execute("UPDATE players SET advertising_id = ? WHERE id = ?",
                    {call.body.Text("AdvertisingId"), sessions::Authenticate(call).player});
    return {};
}

void ErasePlayer(Call& call) {
    matches::Erase(call);
    participants::Erase(call.db, call.player);
    events::Erase(call.db, call.player);
    leagues::Erase(call.db, call.player);
    teams::Erase(call.db, call.player);
    network::Disconnect(call.db, call.player);
    profiles::Erase(call.db, call.player);
    blobs::EraseAll(call.db, call.player);
    leaderboards::Erase(call.db, call.player);
    sends::Erase(call.db, call.player);
    rewarded::Erase(call.db, call.player);
    repeats::Forget(call.db, call.player);
    call.world.chat.HangUp(call.player);
}

Json DeleteAccount(Call& call) {
    const AccountId account = sessions::Authenticate(call).account;
    for (const PlayerId player : accounts::PlayersOf(call.db, account)) {
        call.player = player;
        ErasePlayer(call);
    }
    accounts::MarkDeleted(call.db, account);
    return {};
}

} // namespace

void InstallIdentity(World& world, Router& router) {
    accounts::CreateTables(world.db);

    // This is where tokens come from, so each action checks for itself what it needs.
    Service& identity = router.AddService({"/Identity"}, Access::Anyone);
    identity.Add("CreateAccount", CreateAccount);
    identity.Add("CreateGameAccount", CreateGameAccount);
    identity.Add("Login", Login);
    identity.Add("RefreshAccount", RefreshAccount);
    identity.Add("AttachCredentials", AttachCredentials);
    identity.Add("AppleConnect", Connect<CredentialType::Apple>);
    identity.Add("GoogleConnect", Connect<CredentialType::Google>);
    identity.Add("FacebookConnect", Connect<CredentialType::Facebook>);
    identity.Add("FacebookConnectLimited", Connect<CredentialType::Facebook>);
    identity.Add("ResetPassword", ResetPassword);
    identity.Add("ChangePasswordWithToken", ChangePasswordWithToken);
    identity.Add("BindAdId", BindAttributionId);
    identity.Add("BindAdvertisingId", BindAdvertisingId);
    identity.Add("DeleteAccount", DeleteAccount);
}

} // namespace glimmer::backend
