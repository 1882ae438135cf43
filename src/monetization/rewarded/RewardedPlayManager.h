#pragma once

#include "common/Slot.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "schema/ad_content.pb.h"
#include "schema/model_events.pb.h"
#include "schema/player_command.pb.h"
#include "services/rewarded/RewardedCommands.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glimmer {

/// What shows the programme's celebrations; the views fill it. Without it a celebration is recorded unseen.
class RewardedPlayPresenter {
public:
    virtual ~RewardedPlayPresenter() = default;
    virtual Task<> CelebrateOffer(std::shared_ptr<const RewardedAppOffer> offer) = 0;
    /// `paidLaterPennies` is what the bars whose rewards show after this one have paid: the balance shown leaves them
    /// out until they show.
    virtual Task<> ShowProgressiveLtvReward(int rewardPennies, int nextRewardPennies, int paidLaterPennies) = 0;
    virtual Task<> ShowProgressiveLtvIncrement(game::RewardedProgressiveLtvIncrementedModelEvent event) = 0;
};

/// Who the programme's commands speak for, stamped into each of them.
struct RewardedSession {
    int64_t AppId = 0;
    std::string GameSessionToken;
    std::string UserAccountSessionToken;
    std::string AppVersion;
    std::string DeviceId;
    std::string DeviceLanguage;
};

struct CashoutResult {
    bool Successful = false;
    int32_t CoinsDeducted = 0;
    int32_t PenniesAdded = 0;
    bool LimitHit = false;
    /// Why it failed: the service's own code for a refusal, `RequestTimedOutErrorCode` when no answer came.
    int ErrorCode = RewardedErrorCodes::OK;
};

/// The client of the rewarded-play programme: the latest user, catalog and configuration, this game's own offers of
/// the catalog and the content's offers, and the celebrations of the offers that the game itself completes.
class RewardedPlayManager final : public Object {
public:
    using InitResult = RewardedCommandResult<InitRewardedResponse>;

    /// Raised with the new user each time it is replaced.
    Event<std::shared_ptr<const RewardedUser>> OnUserDataChanged;
    /// Raised by the cash-out dialog after a successful order, before its success dialog. Nothing subscribes at
    /// present.
    Event<> OnWithdrawSuccess;
    /// Raised by the cash-out dialog when an order ends, successful or not.
    Event<> OnCashoutCompleted;

    /// "<services>/Rewarded".
    static std::string ServiceAddress();
    /// The registered manager's user and catalog; null outside the programme.
    static std::shared_ptr<RewardedUser> ActiveUser();
    static std::shared_ptr<RewardedAppCatalog> ActiveCatalog();

    const std::shared_ptr<RewardedUser>& Me() const { return _me; }
    void SetMe(std::shared_ptr<RewardedUser> user);
    const std::shared_ptr<RewardedAppCatalog>& Catalog() const { return _catalog; }
    const std::shared_ptr<const RewardedPlayConfig>& Config() const { return _playConfig; }
    /// The content of template 161724, or null.
    const game::RewardedAppComponent* RewardedAppComponent() const { return _component ? &*_component : nullptr; }
    bool InitSuccess() const { return _initSuccess; }

    Task<InitResult> Init(RewardedSession session);
    /// The tokens of a session renewed while the game runs, for the commands from now on.
    void RenewSession(std::string gameSessionToken, std::string userAccountSessionToken) {
        _session.GameSessionToken = std::move(gameSessionToken);
        _session.UserAccountSessionToken = std::move(userAccountSessionToken);
    }
    Task<bool> RefreshData();
    Task<bool> CollectOffer(int64_t offerId, int64_t rewardedAppId);
    Task<bool> DirectCompleteOffer(int64_t offerId);
    Task<bool> TrackNewlyVisibleOffers(std::vector<int64_t> newOfferIds);
    Task<CashoutResult> Cashout();
    /// Orders a gift card for the whole balance. A failure keeps its code: the service's reason for a refusal,
    /// `RequestTimedOutErrorCode` when no answer came, `ResponseParseError` for one that could not be read.
    Task<RewardedCommandResult<WithdrawResponse>> Withdraw(std::string email, std::string fullName,
                                                           std::optional<std::string> campaignId,
                                                           std::optional<std::string> productId);
    Task<bool> DevAction(std::string devAction, std::vector<std::pair<std::string, std::string>> args = {});
    Task<bool> DevSetExperimentOverrides(std::map<std::string, int32_t> overrides);
    /// Completes an offer through the developer action of the registered manager.
    static Task<bool> DevMarkOfferCompleted(int64_t offerId);
    /// The service's completion address for an offer, or empty.
    Task<std::string> DevGetOfferCompleteString(int64_t offerId, std::string adjustId, std::string advertisingId,
                                                bool dropLabel);

    /// A step of the progressive bar that an offer's completion reaches.
    struct ProgressiveLtvStep {
        int RewardUsdPennies = 0;
        int NextRewardUsdPennies = 0;
    };
    struct OfferCompletion {
        int64_t OfferId = 0;
        /// With a step, the bar shows its rewards in place of the offer's celebration, and the offer is not marked
        /// celebrated.
        std::optional<ProgressiveLtvStep> ProgressiveLtv;
    };
    /// Completes one of this game's own offers and celebrates it; false at the first check that fails.
    Task<bool> ForceCompleteAndCelebrateOffer(OfferCompletion completion);
    Task<> TryCelebrateLevelUp(int level);
    /// Celebrates the level offer of each player level that the player reaches from now on: once the programme's
    /// set-up has answered, and those reached before it answered as it does.
    void FollowLevelUps(Player& player);
    /// Celebrates the offers of the levels reached since the last look, once each; nothing before the set-up answered.
    Task<> CelebrateLevelsReached();
    /// Celebrates every purchase offer that a purchase of this many pennies reaches, one after another.
    Task<> TryCelebrateIap(int usdPennies);
    /// What a store purchase of so many pennies owes the programme: the celebration of the purchase offers that it
    /// reaches, kept in the save in the same batch as the purchase's booking, so that a kill before the programme has
    /// heard of it, or a purchase that the store delivers at a later start, still has it. None for a player outside the
    /// programme, or a purchase without the store's id.
    static std::optional<game::PlayerCommand> OwePurchaseCelebration(const std::string& transactionId, int usdPennies);
    /// Celebrates each purchase whose celebration the save owes, as `TryCelebrateIap` does, and lets it go. While the
    /// programme has not answered they wait: its start celebrates them.
    Task<> CelebrateOwedPurchases();
    /// What a pass over the progressive bar's queued events shows, once the service has completed its full bars.
    struct ProgressiveLtvPass {
        struct Step {
            /// A segment's notice; without one, the reward of the full bar of `OfferId`, which the service has paid.
            std::optional<game::RewardedProgressiveLtvIncrementedModelEvent> Notice;
            int64_t OfferId = 0;
            ProgressiveLtvStep Reward;
            /// How many of the queue's oldest events the pass has read up to this step, this step's own included.
            int Through = 0;
        };
        std::vector<Step> Steps;
        /// How many of the queue's oldest events the pass clears once it has shown its steps: all that it read, or
        /// none when a completion stopped it, which keeps the whole queue for the next pass.
        int Clears = 0;
    };
    /// Completes the queued full bars with the service, in order, and shows nothing. A bar that the service pays owes
    /// its reward in the save from before the request leaves until the reward shows, so that a pass whose showing
    /// waits, is cut short or is ended by a kill shows it at a later pass, once: a bar that the service holds complete
    /// already and that owes nothing was shown by an earlier pass, or counts once, and the pass goes on past it.
    Task<ProgressiveLtvPass> FindProgressiveLtvPass();
    /// Shows the pass's notices and rewards in order, while `mayGoOn` allows before each. Each step leaves the queue,
    /// with the events read before it, in a save made before it shows, so that a pass cut short, stopped by a
    /// completion or ended by a kill shows none of them again; at its end the pass clears the events that it read.
    /// Cut short, it leaves the steps that it did not show, and the rewards that they owe, for the next pass.
    Task<> ShowProgressiveLtvPass(ProgressiveLtvPass pass, std::function<bool()> mayGoOn = nullptr);
    /// Finds a pass and shows it whole.
    Task<> FlushRewardedProgressiveQueuedEvents();
    bool IsProgressiveLtv() const;

    /// The content's offers of one kind, or null.
    const std::vector<game::RewardedAppOfferData>*
    GetClientOffersByType(game::RewardedAppOfferData::TypeCase offerType) const;
    std::shared_ptr<const RewardedApp> GetApp(int64_t appId) const;
    std::shared_ptr<const RewardedAppOffer> GetOffer(int64_t offerId) const;
    void ClickOnRewardedApp(int64_t rewardedAppId) const;
    void ClickOnRewardedApp(const std::shared_ptr<const RewardedApp>& app) const;
    /// "<link>?label=<app id>_<player id>", or "&label=..." when the link has a query already.
    std::string GetAdjustLinkWithLabel(const std::string& link) const;

    /// Sends one command with the session's fields and its signature. A bad answer is a result, never an error.
    template <class Command>
    Task<RewardedCommandResult<typename Command::Response>> PostCommand(Command command);

private:
    enum class CompletionOutcome {
        Celebrated,
        /// The service completed the offer now; nothing has celebrated it yet.
        Completed,
        /// The service's record of the user lists the offer as complete, or the service answered so.
        CompleteAlready,
        /// A check failed, or the service refused the completion.
        NotCompleted,
        /// The service's answer never came or could not be read: it may have completed the offer or not.
        Unanswered,
    };
    /// `TryCelebrateIap`; false when the service left a completion unanswered, which a later attempt sends again.
    Task<bool> CelebratePurchaseOffers(int usdPennies);

    /// Sends a command that answers with the user and takes that user; successful only when the answer holds one.
    template <class Command>
    Task<RewardedCommandResult<typename Command::Response>> SendTakingUser(Command command);
    template <class Command>
    Task<bool> SendForUser(Command command);
    Task<RewardedCommandResult<DirectCompleteOfferCommandResponse>> SendDirectCompletion(int64_t offerId);
    void LoadCatalog(std::shared_ptr<RewardedAppCatalog> catalog);
    void LoadComponent();
    void BuildClientOffers();
    Task<CompletionOutcome> CompleteOnce(OfferCompletion completion);
    Task<CompletionOutcome> CompleteAndCelebrate(OfferCompletion completion);
    /// The checks of a completion, then the service's answer to it; it shows nothing. With a subject, a deed of it is
    /// kept in the save from before the request leaves.
    Task<CompletionOutcome> SendCompletion(int64_t offerId, std::string owedSubject = {});
    enum class BarOutcome {
        /// The service paid the bar, now or at an earlier pass, and its reward has not shown yet.
        Owed,
        /// Nothing to show: its reward showed at an earlier pass, or the service counts its offer once.
        Settled,
        /// Not completed, or no answer came: the pass stops.
        Stopped,
    };
    Task<BarOutcome> CompleteBar(int64_t offerId);
    /// Whether the user's record of the cached offer's app lists it complete.
    bool ListsComplete(int64_t offerId) const;

    RewardedSession _session;
    bool _initSuccess = false;
    std::optional<game::RewardedAppComponent> _component;
    // Views read these and never change them.
    std::shared_ptr<RewardedUser> _me;
    /// The player level whose offers have been looked at: a gain may climb past an offer's level.
    int _levelSeen = 0;
    std::shared_ptr<RewardedAppCatalog> _catalog;
    std::shared_ptr<const RewardedPlayConfig> _playConfig;
    std::map<int64_t, std::shared_ptr<const RewardedAppOffer>> _offerCache;
    std::map<game::RewardedAppOfferData::TypeCase, std::vector<game::RewardedAppOfferData>> _dataOffersByType;
    /// The offers being completed, so that a second tap or a second purchase does not complete one twice.
    std::set<int64_t> _completing;
    bool _isCelebratingOwed = false;
};

namespace ServiceLocator {
inline Slot<glimmer::RewardedPlayManager> RewardedPlay{"RewardedPlay"};
inline Slot<glimmer::RewardedPlayPresenter> RewardedPlayPresenter{"RewardedPlayPresenter"};
} // namespace ServiceLocator

} // namespace glimmer
