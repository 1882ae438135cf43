#include "services/matches/MatchManager.h"

#include "common/Containers.h"
#include "engine/core/Logger.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"MatchManager"};

struct BaseMatchCommand {
    using Response = BaseMatchCommandResponse;
    static constexpr char ActionName[] = "Match";
    static constexpr char SubActionKey[] = "MatchAction";

    std::shared_ptr<MatchManager> Manager;
};

/// A command as the social transport takes it.
template <class Command>
struct Posted : BaseMatchCommand {
    static constexpr const char* SubAction = Command::MatchAction;
    Json PostBody() const { return Request.PostBody(); }
    void ParseResponse(const Json& answer, Response& response) const {
        ParseMatchResponse(answer, Command::Reads, Manager->Formats(), response);
    }

    Command Request;
};

/// Loads the answer while it is being read, so that a fault in it fails the refresh and nothing else.
struct RefreshMatchesCommand : BaseMatchCommand {
    static constexpr char SubAction[] = "RefreshMatches";
    Json PostBody() const { return Json::object(); }
    void ParseResponse(const Json& answer, Response&) const {
        if (const Json* state = SafeGetDict(answer, "MatchState")) {
            Manager->LoadRawMatchData(*state, CleanMissingMatches);
        }
    }

    bool CleanMissingMatches = false;
};

/// Whether the list holds the match as started, while the record speaks of it as waiting for its start.
bool IsStartedBefore(const MatchList& held, const std::string& matchId, const Match& record) {
    const MatchPtr known = ValueOr(held, matchId);
    return known && known->Status != Match::MatchStatus_Init && record.Status == Match::MatchStatus_Init;
}

/// Whether the list holds the match as moved on from the record: an answer that the service gave before a move, which
/// overtook the move's own answer on the way. The service never takes a move back, nor the time of one. A record with
/// more turns than the held one is the service's, whatever its time says.
bool IsMovedOnFrom(const MatchList& held, const std::string& matchId, const Match& record) {
    const MatchPtr known = ValueOr(held, matchId);
    if (!known || record.LastMoveOn >= known->LastMoveOn) {
        return false;
    }
    return !record.DeserializedGameState || !known->DeserializedGameState ||
           record.DeserializedGameState->turns_size() <= known->DeserializedGameState->turns_size();
}

} // namespace

bool MatchManager::Init(SocialManager& social, const Json& initResponse) {
    _socialManager = &social;
    if (const Json* state = SafeGetDict(initResponse, "MatchState")) {
        // First, since a match may name its format without bringing the rules.
        LoadFormats(*state);
        LoadRawMatchData(*state, /*cleanMissingMatches=*/false);
        _expiryEnabled = SafeGetBool(*state, "ExpiryEnabled");
        _expirySeconds = SafeGetInt(*state, "ExpirySeconds", -1);
        _expiryReminders = SafeGetIntList(*state, "ExpiryReminders").value_or(std::vector<int32_t>());
    }
    _enabled = _me.has_value();
    Log.Info("Initialized match manager");
    return _enabled;
}

MatchPtr MatchManager::GetMatch(std::string_view matchId) const {
    return ValueOr(_matches, matchId);
}

void MatchManager::LoadFormats(const Json& matchState) {
    if (const Json* formats = SafeGetDict(matchState, "Formats")) {
        for (const Json& raw : *formats) {
            if (raw.is_object()) {
                const FormatConfiguration format = FormatConfiguration::Parse(raw);
                _formats[format.FormatName] = format;
            }
        }
    }
}

void MatchManager::LoadRawMatchData(const Json& matchState, bool cleanMissingMatches) {
    if (const Json* me = SafeGetDict(matchState, "MatchParticipant")) {
        SetMe(MatchParticipant::Parse(*me));
    }
    const Json* matchData = SafeGetDict(matchState, "MatchData");
    const LoadedMatches loaded = matchData ? LoadMatches(*matchData) : LoadedMatches();
    if (const Json* profiles = SafeGetDict(matchState, "PlayerProfiles")) {
        LoadProfiles(*profiles);
    }
    if (cleanMissingMatches) {
        std::erase_if(_matches, [&](const auto& entry) { return !Contains(loaded.Seen, entry.first); });
    }
    ForgetOldFinishedMatches();
    for (const std::string& matchId : loaded.Moved) {
        Announce(GetMatch(matchId));
    }
}

MatchManager::LoadedMatches MatchManager::LoadMatches(const Json& matchData) {
    LoadedMatches loaded;
    for (const auto& [matchId, raw] : matchData.items()) {
        if (raw.is_null()) {
            Log.Error("{} match was null", matchId);
        } else if (!raw.is_object()) {
            Log.Error("{} match was not a dictionary", matchId);
        } else if (const MatchPtr match = Match::Parse(raw, _formats)) {
            loaded.Seen.push_back(matchId);
            // A match never goes back to waiting for its start: such a record comes from an answer that the service
            // gave before the start, which overtook it on the way, and the started match is kept with its state.
            if (IsStartedBefore(_matches, matchId, *match) || IsMovedOnFrom(_matches, matchId, *match)) {
                continue;
            }
            const MatchPtr previous = std::exchange(_matches[matchId], match);
            if (previous && previous->LastMoveOn != match->LastMoveOn) {
                loaded.Moved.push_back(match->UniqueId);
            }
        }
    }
    Log.Info("Parsed {} Matches", _matches.size());
    return loaded;
}

void MatchManager::LoadProfiles(const Json& profiles) {
    // An answer that comes after the social root has gone, as one that was on its way across a restart, has nowhere to
    // keep them: the next start fetches its own.
    const Ref<ProfileManager> known = _socialManager ? _socialManager->Profiles() : nullptr;
    if (!known) {
        return;
    }
    int added = 0;
    for (const Json& raw : profiles) {
        if (const PlayerProfilePtr profile = raw.is_object() ? PlayerProfile::Parse(raw) : nullptr) {
            known->Add(profile);
            ++added;
        }
    }
    Log.Info("Loaded {} relevant player profiles", added);
}

Task<bool> MatchManager::RefreshMatches(bool cleanMissingMatches) {
    const Response response =
        co_await _socialManager->PostCommand(RefreshMatchesCommand{{Share(this)}, cleanMissingMatches});
    if (response.ErrorCode == ServiceErrorCodes::ResponseParseError) {
        // The body holds the signed addresses of every match.
        Log.Error("xJSON parse exception response details {}", response.ErrorCode);
        Log.Error("xJSON parse exception for body {}--END", Redacted);
    }
    OnMatchDataRefreshed.Raise();
    co_return response.Successful;
}

void MatchManager::CacheMatch(const MatchPtr& match) {
    if (match && !IsMovedOnFrom(_matches, match->UniqueId, *match)) {
        _matches[match->UniqueId] = match;
        ForgetOldFinishedMatches();
    }
}

// Each duel adds one, with its whole state, and nothing else takes one away before the player clears them.
void MatchManager::ForgetOldFinishedMatches() {
    std::vector<const Match*> finished;
    for (const auto& [id, match] : _matches) {
        if (match->IsComplete()) {
            finished.push_back(match.get());
        }
    }
    if (finished.size() <= FinishedMatchesKept) {
        return;
    }
    // The latest first, in the service's order.
    const auto latest = FinishedMatchesKept;
    std::ranges::nth_element(finished, finished.begin() + static_cast<std::ptrdiff_t>(latest - 1), std::greater(),
                             [](const Match* match) { return std::tuple(match->FinishedOn, match->CreatedOn); });
    std::vector<std::string> old;
    for (auto match = finished.begin() + static_cast<std::ptrdiff_t>(latest); match != finished.end(); ++match) {
        old.push_back((*match)->UniqueId);
    }
    for (const std::string& id : old) {
        _matches.erase(id);
    }
}

void MatchManager::RemoveMatchFromCatch(const std::string& matchUniqueId) {
    _matches.erase(matchUniqueId);
}

void MatchManager::ProcessMatchUpdated(const std::string& matchId) {
    OnMatchUpdated.Raise(matchId);
}

void MatchManager::SetMe(const std::optional<MatchParticipant>& me) {
    if (me) {
        _me = me;
        OnMyMatchDataUpdated.Raise(*me);
    }
}

void MatchManager::Announce(const MatchPtr& match) {
    if (match) {
        OnMatchUpdated.Raise(match->UniqueId);
    }
}

template <class Command>
Task<MatchManager::Response> MatchManager::Post(Command command) {
    return _socialManager->PostCommand(Posted<Command>{{Share(this)}, std::move(command)});
}

/// For the commands that change one match and leave announcing it to their caller.
template <class Command>
Task<MatchManager::Response> MatchManager::PostForMatch(Command command) {
    const Response response = co_await Post(std::move(command));
    SetMe(response.MyParticipant);
    CacheMatch(response.NewMatch);
    co_return response;
}

/// For the commands that change only the player's standing.
template <class Command>
Task<MatchManager::Response> MatchManager::PostForParticipant(Command command, std::string complaint) {
    const Response response = co_await Post(std::move(command));
    if (!response.MyParticipant && response.ErrorCode != ServiceErrorCodes::RequestTimedOutErrorCode) {
        Log.Error("{}", complaint);
    }
    SetMe(response.MyParticipant);
    co_return response;
}

Task<MatchManager::Response> MatchManager::FindMatch(FindMatchCommand command) {
    return PostForMatch(std::move(command));
}

Task<MatchManager::Response> MatchManager::CreateCustomMatch(CreateCustomMatchCommand command) {
    const Response response = co_await PostForMatch(std::move(command));
    Announce(response.NewMatch);
    co_return response;
}

Task<MatchManager::Response> MatchManager::StartMatch(StartMatchCommand command) {
    return PostForMatch(std::move(command));
}

Task<MatchManager::Response> MatchManager::PassTurn(PassTurnCommand command) {
    return PostForMatch(std::move(command));
}

Task<MatchManager::Response> MatchManager::UpdateMatchState(std::string matchId, std::string serializedGameState) {
    return PostForMatch(UpdateMatchStateCommand{.MatchId = matchId, .SerializedGameState = serializedGameState});
}

Task<MatchManager::Response> MatchManager::CompleteMatch(CompleteMatchCommand command) {
    const Response response = co_await Post(std::move(command));
    // In this order, whoever hears of the new standing finds the match complete.
    CacheMatch(response.NewMatch);
    SetMe(response.MyParticipant);
    Announce(response.NewMatch);
    co_return response;
}

Task<MatchManager::Response> MatchManager::ConcedeMatch(ConcedeMatchCommand command) {
    const Response response = co_await PostForMatch(std::move(command));
    Announce(response.NewMatch);
    co_return response;
}

Task<MatchManager::Response> MatchManager::ExtendMatch(ExtendMatchCommand command) {
    return PostForMatch(std::move(command));
}

Task<MatchManager::Response> MatchManager::PostUserChatMessage(PostChatMessageCommand command) {
    return PostForMatch(std::move(command));
}

Task<DepositStakesResult> MatchManager::DepositStakes(std::string matchId, int32_t stakesAmount) {
    const Response response = co_await PostForMatch(DepositStakesCommand{std::move(matchId), stakesAmount});
    co_return {.NewMatchState = response.NewMatch, .Successful = response.Successful};
}

Task<bool> MatchManager::RegisterForMatches(std::string queueName, std::string scoreName) {
    co_return (co_await Post(RegisterForMatchesCommand{.ScoreName = scoreName, .QueueName = queueName})).Successful;
}

Task<MatchManager::Response> MatchManager::RegisterForInvitations(int32_t secondDelay) {
    Log.Info("Registering for silent invitations");
    return PostForParticipant(RegisterForInvitationsCommand{secondDelay},
                              "Register for invitations response had no participant state?");
}

Task<MatchManager::Response> MatchManager::SendInvites(int32_t batchSize, std::string pushNotifTitle,
                                                       std::string pushNotifBody) {
    Log.Info("Sending invitations");
    return PostForParticipant(SendInvitesCommand{.BatchSize = batchSize,
                                                 .PushNotifText = std::move(pushNotifBody),
                                                 .PushNotifTitle = std::move(pushNotifTitle)},
                              "Send invitations response had no participant state?");
}

Task<MatchManager::Response> MatchManager::SimulateInvite() {
    Log.Info("Simulating an invite");
    return PostForParticipant(SimulateInviteCommand{}, "Simulating an invite response had no participant state?");
}

Task<MatchManager::Response> MatchManager::ScheduleBotMatch(ScheduleBotMatchCommand command) {
    Log.Info("Scheduling a new bot match with {} and bot id {}", command.SecondDelay, command.RequiredBotId);
    return PostForParticipant(command, "Scheduled bot response had no participant info?");
}

Task<MatchManager::Response> MatchManager::ActivateBotMatch(ActivateBotMatchCommand command) {
    return PostForMatch(std::move(command));
}

Task<MatchManager::Response> MatchManager::BlockPlayer(int64_t playerId) {
    return PostForParticipant(UpdateBlockListCommand{playerId, true}, "Block player had no state in response?");
}

Task<MatchManager::Response> MatchManager::UnblockPlayer(int64_t playerId) {
    return PostForParticipant(UpdateBlockListCommand{playerId, false}, "Block player had no state in response?");
}

Task<MatchManager::Response> MatchManager::SetMatchLimit(int32_t newMatchLimit) {
    return PostForParticipant(SetMatchLimitCommand{newMatchLimit}, "Set match limit had no state in response?");
}

Task<MatchManager::Response> MatchManager::ClearRecentMatches() {
    Log.Info("Clearing recent matches");
    return PostForParticipant(ClearRecentMatchesCommand{}, "Clear matches had no participant in response?");
}

Task<MatchManager::Response> MatchManager::AdminSetELO(int32_t newEloAmount) {
    Log.Error("Setting new admin elo {}", newEloAmount);
    return PostForParticipant(AdminSetELOCommand{newEloAmount}, "Admin set elo had no state in response?");
}

} // namespace glimmer
