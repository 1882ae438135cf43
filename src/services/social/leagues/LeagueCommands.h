#pragma once

#include "services/social/PlayerProfile.h"
#include "services/social/SocialCommand.h"

namespace glimmer {

class LeagueManager;

/// The social service's side of the league, apart from the player commands of the same names.
namespace social {

struct BaseLeagueCommandResponse : BaseSocialCommandResponse {
    /// My profile as the answer gave it; none when the answer had no readable "Player".
    PlayerProfilePtr MyUpdatedState;
};

/// The league service's commands: ?Action=League&LeagueAction=... Every answer carries my whole profile, which
/// replaces mine in the owning manager whatever the answer says of its success. One without a readable "Player" fails
/// with `ResponseParseError` and changes nothing.
struct BaseLeagueCommand {
    using Response = BaseLeagueCommandResponse;
    static constexpr char ActionName[] = "League";
    static constexpr char SubActionKey[] = "LeagueAction";

    /// Whether the answer is logged: only that it came and how it went, since it carries my rewards and their
    /// signatures.
    static constexpr bool LogsAnswer = false;

    Ref<LeagueManager> OwningManager;
};

struct RegisterForLeaguesCommand : BaseLeagueCommand {
    static constexpr char SubAction[] = "Register";

    Json PostBody() const { return Json::object(); }
    void ParseResponse(const Json& answer, Response& response) const;
};

/// Each body carries a token of its own, by which the service counts it once.
struct IncrementLeagueScoreCommand : BaseLeagueCommand {
    static constexpr char SubAction[] = "IncrementScore";
    static constexpr bool LogsAnswer = true;

    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;

    /// May be negative.
    int32_t Amount = 0;
    /// Sent as "DeedKey" when given: the service counts the points of one key once, however often they come.
    std::string DeedKey;
};

/// Tells the service that the season's result was seen. The player command of the same name pays it.
struct ClaimLeagueRewardsCommand : BaseLeagueCommand {
    static constexpr char SubAction[] = "ClaimRewards";
    static constexpr bool LogsAnswer = true;

    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;

    int32_t SeasonNum = 0;
    /// Sent as "DeedKey" when given: the service takes the claim of one key once, and that key's claim again.
    std::string DeedKey;
};

/// Also stores the answer's "Leaderboard" as my league's board.
struct RefreshLeagueCommand : BaseLeagueCommand {
    static constexpr char SubAction[] = "Refresh";
    static constexpr bool LogsAnswer = true;

    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;
};

/// What only a development backend does: "FillLeagueWithBots", "SimulateEnd", "AddLeagueTier" or "SubLeagueTier".
struct LeagueAdminCommand : BaseLeagueCommand {
    static constexpr char SubAction[] = "AdminAction";

    Json PostBody() const { return {{"AdminActionType", ActionType}}; }
    void ParseResponse(const Json& answer, Response& response) const;

    std::string ActionType;
};

} // namespace social
} // namespace glimmer
