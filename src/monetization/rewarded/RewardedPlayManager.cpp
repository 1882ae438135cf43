#include "monetization/rewarded/RewardedPlayManager.h"

#include "base/Environment.h"
#include "base/Feature.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "commands/account/DeedCommands.h"
#include "commands/account/FlagCommands.h"
#include "commands/rewarded/RewardedAppCommands.h"
#include "common/ExactMath.h"
#include "common/http/HttpRequestManager.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "events/ModelEventBus.h"
#include "events/ModelEvents.h"
#include "game/Deeds.h"
#include "monetization/ltvbar/ProgressiveLtvCommands.h"
#include "platform/Device.h"
#include "platform/UrlOpener.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "schema/discovery.pb.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"RewardedPlayManager"};

constexpr char SignatureHeader[] = "Session-Id";
constexpr char ServicePath[] = "/Rewarded";
/// The subject of a gift card's order, one at a time.
constexpr std::string_view OrderDeed = "RewardedOrder";
/// Followed by the store's id of the transaction.
constexpr std::string_view OwedCelebrationDeed = "PurchaseCelebration ";
/// The highest player level whose offer has been looked at. Kept in the save, so that a level reached before the
/// programme answered, and a restart before it did, is looked at once a later start's set-up answers.
constexpr char LevelLookedAtFlag[] = "rewarded_level_looked_at";

/// The full progressive bar of an offer that the service may have paid and whose reward has not shown yet.
std::string OwedBarRewardSubject(int64_t offerId) {
    return fmt::format("ProgressiveBarReward {}", offerId);
}

using OfferType = game::RewardedAppOfferData::TypeCase;

bool Passes(const std::optional<game::RequirementSet>& requirements) {
    return !requirements || RequirementManager::CheckVisibility(*requirements);
}

} // namespace

// Asked afresh for each command, so that a change of the services' host (a test's server, another deployment) holds.
std::string RewardedPlayManager::ServiceAddress() {
    return Services::Url(ServicePath);
}

std::shared_ptr<RewardedUser> RewardedPlayManager::ActiveUser() {
    return ServiceLocator::RewardedPlay ? ServiceLocator::RewardedPlay->Me() : nullptr;
}

std::shared_ptr<RewardedAppCatalog> RewardedPlayManager::ActiveCatalog() {
    return ServiceLocator::RewardedPlay ? ServiceLocator::RewardedPlay->Catalog() : nullptr;
}

void RewardedPlayManager::SetMe(std::shared_ptr<RewardedUser> user) {
    _me = std::move(user);
    if (OnUserDataChanged.HasSubscribers()) {
        OnUserDataChanged.Raise(_me);
    }
}

// The transport

template <class Command>
Task<RewardedCommandResult<typename Command::Response>> RewardedPlayManager::PostCommand(Command command) {
    command.DeviceId = _session.DeviceId;
    command.AppId = _session.AppId;
    command.AppVersion = _session.AppVersion;
    command.GameSessionToken = _session.GameSessionToken;
    command.UserSessionToken = _session.UserAccountSessionToken;
    command.DeviceLanguage = _session.DeviceLanguage;
    command.Platform = Device::Current().PlatformName();

    // The text that is signed is the text that is sent.
    const std::string body = Services::WriteBody(command.PostBody());
    const HttpResponse answer =
        co_await ServiceLocator::Requests->Post(ServiceAddress(), body,
                                                {.Query = {{ActionQueryStringArg, Command::ActionName}},
                                                 .Headers = {{SignatureHeader, HashRewardedBody(body)}}});

    RewardedCommandResult<typename Command::Response> result;
    if (!answer.Success) {
        result.ErrorCode = RewardedErrorCodes::RequestTimedOutErrorCode;
        co_return result;
    }
    try {
        result.Response = Command::ParseResponse(answer.RawText);
    } catch (const std::exception& error) {
        Log.Error("Failed to parse response {} ({} bytes)", error.what(), answer.RawText.size());
        result.ErrorCode = RewardedErrorCodes::ResponseParseError;
        co_return result;
    }
    if (!result.Response) {
        Log.Error("Failed to parse response for action {} ({} bytes)", Command::ActionName, answer.RawText.size());
        result.ErrorCode = RewardedErrorCodes::ResponseParseError;
        co_return result;
    }
    result.Successful = result.Response->Successful;
    result.ErrorCode = result.Response->ErrorCode;
    co_return result;
}

// Start and refresh

Task<RewardedPlayManager::InitResult> RewardedPlayManager::Init(RewardedSession session) {
    _session = std::move(session);
    _initSuccess = false;
    // The start reads the balance and the orders as the service has them: an order whose answer never came is told
    // there, and the next order is a deed of its own.
    for (const game::PendingDeed& deed : Deeds::Kept(OrderDeed)) {
        co_await Deeds::Finish(deed.key());
    }
    const std::string country =
        GameState::GeoIp && !GameState::GeoIp->country().empty() ? GameState::GeoIp->country() : "Unknown";
    InitResult result =
        co_await PostCommand(InitRewardedCommand(country, _session.DeviceLanguage, Device::Current().Model()));
    LoadComponent();
    if (result.Successful && result.Response) {
        SetMe(result.Response->Me);
        LoadCatalog(result.Response->Catalog);
        _initSuccess = true;
        _playConfig = result.Response->Config;
        BuildClientOffers();
        WrapErrors(CelebrateOwedPurchases());
        WrapErrors(CelebrateLevelsReached());
    }
    co_return result;
}

void RewardedPlayManager::LoadComponent() {
    const Player* player = GameState::Player.Get();
    const game::EntityTemplate* feature =
        player ? player->GetEntityTemplateById(KnownETs::FeatureRewardedApp) : nullptr;
    if (feature && feature->components().has_rewarded_app()) {
        _component = feature->components().rewarded_app();
    } else {
        _component.reset();
    }
}

void RewardedPlayManager::LoadCatalog(std::shared_ptr<RewardedAppCatalog> catalog) {
    _catalog = std::move(catalog);
    _offerCache.clear();
    if (!_catalog) {
        return;
    }
    for (const std::shared_ptr<RewardedApp>& app : _catalog->Apps) {
        if (app->QuillFenAppId != GameConstants::AppId) {
            continue;
        }
        for (const std::shared_ptr<RewardedAppOffer>& offer : app->AppOffers) {
            _offerCache.insert_or_assign(offer->OfferId, offer);
        }
    }
}

void RewardedPlayManager::BuildClientOffers() {
    _dataOffersByType.clear();
    if (!_component) {
        return;
    }
    for (const game::RewardedAppOfferData& offer : _component->offers()) {
        _dataOffersByType[offer.type_case()].push_back(offer);
    }
}

Task<bool> RewardedPlayManager::RefreshData() {
    const auto result = co_await PostCommand(RefreshUserCommand());
    if (!result.Successful || !result.Response) {
        co_return false;
    }
    SetMe(result.Response->Me);
    LoadCatalog(result.Response->Catalog);
    _playConfig = result.Response->Config;
    co_return true;
}

// The commands that answer with the user

template <class Command>
Task<RewardedCommandResult<typename Command::Response>> RewardedPlayManager::SendTakingUser(Command command) {
    auto result = co_await PostCommand(std::move(command));
    if (!result.Successful || !result.Response || !result.Response->Me) {
        result.Successful = false;
        co_return result;
    }
    SetMe(result.Response->Me);
    co_return result;
}

template <class Command>
Task<bool> RewardedPlayManager::SendForUser(Command command) {
    co_return (co_await SendTakingUser(std::move(command))).Successful;
}

Task<bool> RewardedPlayManager::CollectOffer(int64_t offerId, int64_t rewardedAppId) {
    return SendForUser(CollectRewardOfferCommand(offerId, rewardedAppId));
}

Task<RewardedCommandResult<DirectCompleteOfferCommandResponse>>
RewardedPlayManager::SendDirectCompletion(int64_t offerId) {
    const int64_t playerId = GameState::Player ? GameState::Player->Id() : 0;
    return SendTakingUser(DirectCompleteOfferCommand(offerId, playerId, GameTime::Now()));
}

Task<bool> RewardedPlayManager::DirectCompleteOffer(int64_t offerId) {
    co_return (co_await SendDirectCompletion(offerId)).Successful;
}

Task<bool> RewardedPlayManager::TrackNewlyVisibleOffers(std::vector<int64_t> newOfferIds) {
    return SendForUser(MarkOffersExtendedCommand(std::move(newOfferIds)));
}

Task<bool> RewardedPlayManager::DevAction(std::string devAction,
                                          std::vector<std::pair<std::string, std::string>> args) {
    return SendForUser(DevRewardedActionCommand(std::move(devAction), std::move(args)));
}

Task<bool> RewardedPlayManager::DevSetExperimentOverrides(std::map<std::string, int32_t> overrides) {
    return SendForUser(DevSetExperimentsCommand(std::move(overrides)));
}

Task<CashoutResult> RewardedPlayManager::Cashout() {
    const auto result = co_await PostCommand(CashoutCommand());
    if (!result.Successful || !result.Response) {
        co_return CashoutResult{.ErrorCode = result.ErrorCode == RewardedErrorCodes::OK
                                                 ? RewardedErrorCodes::ResponseParseError
                                                 : result.ErrorCode};
    }
    SetMe(result.Response->Me);
    co_return CashoutResult{.Successful = true,
                            .CoinsDeducted = result.Response->CoinsDeducted,
                            .PenniesAdded = result.Response->PenniesAdded,
                            .LimitHit = result.Response->LimitHit};
}

Task<RewardedCommandResult<WithdrawResponse>> RewardedPlayManager::Withdraw(std::string email, std::string fullName,
                                                                            std::optional<std::string> campaignId,
                                                                            std::optional<std::string> productId) {
    // An order is a deed: sent again after a lost answer, from the next tap, it is told what the first did.
    WithdrawCommand order(std::move(email), std::move(fullName), std::move(productId), std::move(campaignId));
    order.DeedKey = co_await Deeds::Begin(std::string(OrderDeed));
    auto result = co_await PostCommand(order);
    ServiceResponse answered;
    answered.Fail(result.Successful ? RewardedErrorCodes::OK : result.ErrorCode);
    if (Deeds::IsAnswered(answered)) {
        co_await Deeds::Finish(order.DeedKey);
    }
    if (!result.Successful || !result.Response) {
        // A refusal's answer carries nothing but its reason.
        result.Successful = false;
        result.Response = nullptr;
        if (result.ErrorCode == RewardedErrorCodes::OK) {
            result.ErrorCode = RewardedErrorCodes::ResponseParseError;
        }
        co_return result;
    }
    SetMe(result.Response->Me);
    co_return result;
}

Task<bool> RewardedPlayManager::DevMarkOfferCompleted(int64_t offerId) {
    if (ServiceLocator::Sound) {
        ServiceLocator::Sound->PlayClip("AdminAction");
    }
    if (!ServiceLocator::RewardedPlay) {
        co_return false;
    }
    co_return co_await ServiceLocator::RewardedPlay->DevAction("CompleteOffer", {{"OfferId", std::to_string(offerId)}});
}

Task<std::string> RewardedPlayManager::DevGetOfferCompleteString(int64_t offerId, std::string adjustId,
                                                                 std::string advertisingId, bool dropLabel) {
    if (ServiceLocator::Sound) {
        ServiceLocator::Sound->PlayClip("AdminAction");
    }
    std::vector<std::pair<std::string, std::string>> args{{"OfferId", std::to_string(offerId)}};
    if (dropLabel) {
        args.emplace_back("DropLabel", "true");
    }
    args.emplace_back("adid", std::move(adjustId));
    args.emplace_back("advertising_id", std::move(advertisingId));
    args.emplace_back("Platform", "Android");
    const auto result = co_await PostCommand(DevRewardedActionCommand("GenerateCompleteOfferUrl", std::move(args)));
    co_return result.Successful&& result.Response ? result.Response->ResponseString : std::string();
}

// Celebrations

Task<bool> RewardedPlayManager::ForceCompleteAndCelebrateOffer(OfferCompletion completion) {
    co_return co_await CompleteOnce(completion) == CompletionOutcome::Celebrated;
}

Task<RewardedPlayManager::CompletionOutcome> RewardedPlayManager::CompleteOnce(OfferCompletion completion) {
    // One completion of an offer at a time: a second tap, or a purchase that lands meanwhile, finds it busy.
    const int64_t offerId = completion.OfferId;
    if (!_completing.insert(offerId).second) {
        co_return CompletionOutcome::NotCompleted;
    }
    const ScopeGuard done([this, offerId] { _completing.erase(offerId); });
    co_return co_await CompleteAndCelebrate(completion);
}

Task<RewardedPlayManager::CompletionOutcome> RewardedPlayManager::CompleteAndCelebrate(OfferCompletion completion) {
    using enum CompletionOutcome;
    const int64_t offerId = completion.OfferId;
    const std::shared_ptr<const RewardedAppOffer> offer = GetOffer(offerId);
    if (const CompletionOutcome sent = co_await SendCompletion(offerId); sent != Completed) {
        co_return sent;
    }
    RewardedPlayPresenter* const presenter = ServiceLocator::RewardedPlayPresenter.Get();
    if (const std::optional<ProgressiveLtvStep> step = completion.ProgressiveLtv) {
        if (presenter) {
            co_await presenter->ShowProgressiveLtvReward(step->RewardUsdPennies, step->NextRewardUsdPennies, 0);
        }
        co_return Celebrated;
    }
    if (presenter) {
        co_await presenter->CelebrateOffer(offer);
    }
    co_await Enqueue(RewardedAppOfferCelebratedCommand::Create(WrapToInt(offerId)));
    co_return Celebrated;
}

Task<RewardedPlayManager::CompletionOutcome> RewardedPlayManager::SendCompletion(int64_t offerId,
                                                                                 std::string owedSubject) {
    using enum CompletionOutcome;
    if (!Feature::IsUnlocked(KnownETs::FeatureRewardedApp) || !_me || !GameState::Player) {
        co_return NotCompleted;
    }
    if (_me->GetExperimentVariant(KnownRewardedExperiments::LTVPayouts, 0) != 0) {
        co_return NotCompleted;
    }
    const std::shared_ptr<const RewardedAppOffer> offer = GetOffer(offerId);
    if (!offer || offer->Hidden) {
        co_return NotCompleted;
    }
    if (GameState::Player->Record().rewarded_offers_celebrated().contains(WrapToInt(offerId))) {
        co_return NotCompleted;
    }
    if (!Passes(offer->Requirements)) {
        co_return NotCompleted;
    }
    if (ListsComplete(offerId)) {
        co_return CompleteAlready;
    }
    if (!owedSubject.empty()) {
        co_await Deeds::Begin(owedSubject);
    }
    const auto sent = co_await SendDirectCompletion(offerId);
    if (sent.Successful) {
        co_return Completed;
    }
    switch (sent.ErrorCode) {
    case RewardedErrorCodes::OfferCompleteAlready:
        co_return CompleteAlready;
    case RewardedErrorCodes::RequestTimedOutErrorCode:
    case RewardedErrorCodes::ResponseParseError:
        co_return Unanswered;
    default:
        co_return NotCompleted;
    }
}

Task<> RewardedPlayManager::TryCelebrateLevelUp(int level) {
    if (!_me || IsProgressiveLtv()) {
        co_return;
    }
    const auto* offers = GetClientOffersByType(game::RewardedAppOfferData::kTypeLevelUp);
    if (!offers) {
        co_return;
    }
    for (const game::RewardedAppOfferData& offer : *offers) {
        if (offer.type_level_up().level() == level) {
            co_await ForceCompleteAndCelebrateOffer({.OfferId = offer.offer_id()});
            co_return;
        }
    }
}

void RewardedPlayManager::FollowLevelUps(Player& player) {
    // The levels that the player held when the game first followed them have no offer to look at.
    const int reached = player.PlayerLevel();
    _levelSeen = player.Record().flags().contains(LevelLookedAtFlag)
                     ? std::min(player.GetFlag(LevelLookedAtFlag), reached)
                     : reached;
    player.Events().Unsubscribe<game::LevelUpModelEvent>(this);
    player.Events().Subscribe<game::LevelUpModelEvent>(this, [this](const game::LevelUpModelEvent& event) {
        if (event.level_config_etid() == KnownETs::FeaturePlayerLevel) {
            WrapErrors(CelebrateLevelsReached());
        }
    });
}

Task<> RewardedPlayManager::CelebrateLevelsReached() {
    // Until the programme's set-up has answered, no level's offer can be looked at: the levels reached wait for the
    // answer, which looks at them.
    if (!GameState::Player) {
        co_return;
    }
    if (!_me) {
        // The save keeps where the levels of a player in the programme wait from, so that a restart before the answer
        // does not pass them over.
        if (GameState::Player->GetExperimentVariant(ExperimentNames::RewardedApp) != 0 &&
            !GameState::Player->Record().flags().contains(LevelLookedAtFlag)) {
            co_await Enqueue(SetFlagCommand::Create({.FlagName = LevelLookedAtFlag, .FlagValue = _levelSeen}));
        }
        co_return;
    }
    const int reached = GameState::Player->PlayerLevel();
    const int seen = std::exchange(_levelSeen, std::max(_levelSeen, reached));
    for (int level = seen + 1; level <= reached; ++level) {
        co_await TryCelebrateLevelUp(level);
        co_await Enqueue(SetFlagCommand::Create({.FlagName = LevelLookedAtFlag, .FlagValue = level}));
    }
}

Task<> RewardedPlayManager::TryCelebrateIap(int usdPennies) {
    co_await CelebratePurchaseOffers(usdPennies);
}

Task<bool> RewardedPlayManager::CelebratePurchaseOffers(int usdPennies) {
    if (!_me || IsProgressiveLtv()) {
        co_return true;
    }
    const auto* found = GetClientOffersByType(game::RewardedAppOfferData::kTypeIap);
    if (!found) {
        co_return true;
    }
    // A copy: a refresh may rebuild the lists while a celebration waits.
    const std::vector<game::RewardedAppOfferData> offers = *found;
    bool isAnswered = true;
    for (const game::RewardedAppOfferData& offer : offers) {
        if (usdPennies >= offer.type_iap().min_value_pennies() &&
            co_await CompleteOnce({.OfferId = offer.offer_id()}) == CompletionOutcome::Unanswered) {
            isAnswered = false;
        }
    }
    co_return isAnswered;
}

std::optional<game::PlayerCommand> RewardedPlayManager::OwePurchaseCelebration(const std::string& transactionId,
                                                                               int usdPennies) {
    if (transactionId.empty() || !GameState::Player ||
        GameState::Player->GetExperimentVariant(ExperimentNames::RewardedApp) == 0) {
        return std::nullopt;
    }
    // Each offer is celebrated once: a purchase worth no more than one whose celebration is owed already adds nothing,
    // and so the save keeps a few of them at most however long the programme stays silent.
    const std::vector<game::PendingDeed> owed = Deeds::Kept(OwedCelebrationDeed);
    if (std::ranges::any_of(owed, [usdPennies](const game::PendingDeed& deed) {
            return Deeds::DetailsOf(deed).value("UsdPennies", 0) >= usdPennies;
        })) {
        return std::nullopt;
    }
    return KeepPendingDeedCommand::Create(
        Deeds::Make(std::string(OwedCelebrationDeed) + transactionId, {{"UsdPennies", usdPennies}}));
}

Task<> RewardedPlayManager::CelebrateOwedPurchases() {
    // One pass at a time; a purchase booked meanwhile is taken by the same pass.
    if (_isCelebratingOwed) {
        co_return;
    }
    const ScopeGuard celebrating = HoldFlag(_isCelebratingOwed);
    std::set<std::string> done;
    while (_me) {
        const std::vector<game::PendingDeed> owed = Deeds::Kept(OwedCelebrationDeed);
        const auto next =
            std::ranges::find_if(owed, [&done](const game::PendingDeed& deed) { return !done.contains(deed.key()); });
        if (next == owed.end()) {
            break;
        }
        done.insert(next->key());
        const std::string key = next->key();
        // One that the service left unanswered waits for the next pass, at the next purchase or start.
        if (!co_await CelebratePurchaseOffers(Deeds::DetailsOf(*next).value("UsdPennies", 0))) {
            break;
        }
        co_await Deeds::Finish(key);
    }
}

Task<RewardedPlayManager::BarOutcome> RewardedPlayManager::CompleteBar(int64_t offerId) {
    if (!_completing.insert(offerId).second) {
        co_return BarOutcome::Stopped;
    }
    const ScopeGuard done([this, offerId] { _completing.erase(offerId); });
    const std::string subject = OwedBarRewardSubject(offerId);
    const bool wasOwed = Deeds::Find(subject) != nullptr;
    const CompletionOutcome outcome = co_await SendCompletion(offerId, subject);
    const game::PendingDeed* const owed = Deeds::Find(subject);
    const std::string key = owed ? owed->key() : std::string();
    switch (outcome) {
    case CompletionOutcome::Completed:
        co_return BarOutcome::Owed;
    case CompletionOutcome::CompleteAlready:
        // Complete before this pass asked: paid by an earlier pass that did not show it, or else shown by then.
        if (wasOwed) {
            // The reward shows the balance with it: one that the service told only by its refusal is read first. A
            // refresh replaces the catalog, and so the offer is looked up again.
            if (!ListsComplete(offerId) && !(co_await RefreshData() && ListsComplete(offerId))) {
                co_return BarOutcome::Stopped;
            }
            co_return BarOutcome::Owed;
        }
        co_await Deeds::Finish(key);
        co_return BarOutcome::Settled;
    case CompletionOutcome::Unanswered:
        // The service may have paid it: the debt stays for the next pass, which asks again.
        co_return BarOutcome::Stopped;
    default:
        if (!wasOwed) {
            co_await Deeds::Finish(key);
        }
        co_return BarOutcome::Stopped;
    }
}

bool RewardedPlayManager::ListsComplete(int64_t offerId) const {
    const std::shared_ptr<const RewardedAppOffer> offer = GetOffer(offerId);
    const std::shared_ptr<const RewardedApp> app = offer ? offer->RewardedApp() : nullptr;
    const RewardedUserProgressionState* const progress = app && _me ? _me->ProgressionOf(app->RewardedAppId) : nullptr;
    return progress && progress->CompletedOffers.contains(offerId);
}

Task<RewardedPlayManager::ProgressiveLtvPass> RewardedPlayManager::FindProgressiveLtvPass() {
    ProgressiveLtvPass pass;
    if (!GameState::Player) {
        co_return pass;
    }
    // A copy, so that no reference into the record is held across the requests.
    const auto queued = GameState::Player->Record().rewarded_progressive_queued_events();
    // The last bar repeats with the same offer, which the service pays once: one reward of it per pass.
    std::set<int64_t> rewarded;
    int read = 0;
    for (const game::ModelEvent& event : queued) {
        ++read;
        if (event.has_rewarded_progressive_ltv_incremented()) {
            pass.Steps.push_back({.Notice = event.rewarded_progressive_ltv_incremented(), .Through = read});
        } else if (event.has_rewarded_progressive_ltv_completed()) {
            const auto& completed = event.rewarded_progressive_ltv_completed();
            const int64_t offerId = completed.offer_completed();
            if (rewarded.contains(offerId)) {
                continue;
            }
            switch (co_await CompleteBar(offerId)) {
            case BarOutcome::Owed:
                rewarded.insert(offerId);
                pass.Steps.push_back({.OfferId = offerId,
                                      .Reward = {.RewardUsdPennies = completed.reward_usd_pennies(),
                                                 .NextRewardUsdPennies = completed.next_reward_usd_pennies()},
                                      .Through = read});
                break;
            case BarOutcome::Settled:
                break;
            case BarOutcome::Stopped:
                pass.Clears = 0;
                co_return pass;
            }
        }
    }
    pass.Clears = queued.size();
    co_return pass;
}

Task<> RewardedPlayManager::ShowProgressiveLtvPass(ProgressiveLtvPass pass, std::function<bool()> mayGoOn) {
    // The service paid every bar of the pass before the first reward shows.
    int paidLater = 0;
    for (const ProgressiveLtvPass::Step& step : pass.Steps) {
        paidLater += step.Notice ? 0 : step.Reward.RewardUsdPennies;
    }
    // The queue's oldest events that this pass has taken from the save so far.
    int cleared = 0;
    const auto clearThrough = [&cleared](int through) {
        const int count = through - cleared;
        cleared = std::max(cleared, through);
        return RewardedIncrementProgressiveLtvCommand::Create({.ClearStoredEvents = true, .ClearCount = count});
    };
    for (const ProgressiveLtvPass::Step& step : pass.Steps) {
        if (mayGoOn && !mayGoOn()) {
            co_return;
        }
        // The step leaves the queue, and a reward its debt, in the save before it shows: a pass cut short after it,
        // stopped by a completion, or ended by a kill while it shows or after, does not show it again.
        std::vector<game::PlayerCommand> taken;
        if (!step.Notice) {
            if (const game::PendingDeed* const owed = Deeds::Find(OwedBarRewardSubject(step.OfferId))) {
                taken.push_back(ForgetPendingDeedCommand::Create(owed->key()));
            }
        }
        if (step.Through > cleared) {
            taken.push_back(clearThrough(step.Through));
        }
        if (!taken.empty()) {
            co_await EnqueueTogetherAndSave(std::move(taken));
        }
        RewardedPlayPresenter* const presenter = ServiceLocator::RewardedPlayPresenter.Get();
        if (step.Notice) {
            if (presenter) {
                co_await presenter->ShowProgressiveLtvIncrement(*step.Notice);
            }
            continue;
        }
        paidLater -= step.Reward.RewardUsdPennies;
        if (presenter) {
            co_await presenter->ShowProgressiveLtvReward(step.Reward.RewardUsdPennies, step.Reward.NextRewardUsdPennies,
                                                         paidLater);
        }
    }
    // The events after the last step, settled bars that show nothing, go as the pass ends. What turns queued meanwhile
    // waits for the next pass.
    if (pass.Clears > cleared) {
        co_await EnqueueAndSave(clearThrough(pass.Clears));
    }
}

Task<> RewardedPlayManager::FlushRewardedProgressiveQueuedEvents() {
    co_await ShowProgressiveLtvPass(co_await FindProgressiveLtvPass());
}

bool RewardedPlayManager::IsProgressiveLtv() const {
    return _component && RequirementManager::CheckRequirements(_component->progressive_ltv_feature_requirements());
}

// Look-ups and clicks

const std::vector<game::RewardedAppOfferData>* RewardedPlayManager::GetClientOffersByType(OfferType offerType) const {
    if (!RewardedPlayManager::ActiveUser() || _dataOffersByType.empty()) {
        return nullptr;
    }
    const auto found = _dataOffersByType.find(offerType);
    return found == _dataOffersByType.end() ? nullptr : &found->second;
}

std::shared_ptr<const RewardedApp> RewardedPlayManager::GetApp(int64_t appId) const {
    if (!_catalog) {
        return nullptr;
    }
    const auto found = std::ranges::find(_catalog->Apps, appId, &RewardedApp::RewardedAppId);
    return found == _catalog->Apps.end() ? nullptr : *found;
}

std::shared_ptr<const RewardedAppOffer> RewardedPlayManager::GetOffer(int64_t offerId) const {
    const auto found = _offerCache.find(offerId);
    return found == _offerCache.end() ? nullptr : found->second;
}

void RewardedPlayManager::ClickOnRewardedApp(int64_t rewardedAppId) const {
    ClickOnRewardedApp(GetApp(rewardedAppId));
}

void RewardedPlayManager::ClickOnRewardedApp(const std::shared_ptr<const RewardedApp>& app) const {
    if (!app) {
        Log.Error("click on null app");
        return;
    }
    UrlOpener::Open(GetAdjustLinkWithLabel(app->AndroidClickUrl));
}

std::string RewardedPlayManager::GetAdjustLinkWithLabel(const std::string& link) const {
    const int64_t playerId = GameState::Player ? GameState::Player->Id() : 0;
    // The tracker credits the player by this label, so it joins a query that the link already has as a parameter of
    // its own: after a second "?" it would only lengthen the value before it.
    const char* const separator = link.find('?') == std::string::npos ? "?" : "&";
    return fmt::format("{}{}label={}_{}", link, separator, Environment::Current->AppId(), playerId);
}

} // namespace glimmer
