/*
 * Turns the team service's JSON into team records and answers lookups on them. `Team::Parse`
 * creates the team, then `Team::BaseParse` descends into join requests and roster members; a
 * member reads its help requests, and a request reads its clickers before converting its two
 * payloads into grants. Join requests and members link back to the team weakly, so the team must
 * already be owned by a shared pointer when parsing starts. A record is filled field by field, so
 * one whose parse failed may be half filled. Separate records keep the player's request history
 * and the configured limits, both looked up by request type.
 */
#include "services/social/teams/TeamRecords.h"

#include "content/rewards/ParseUtils.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger TeamLog{"Team"};
constexpr Logger SummaryLog{"TeamSummary"};
constexpr Logger MemberLog{"TeamMember"};
constexpr Logger JoinRequestLog{"TeamJoinRequest"};
constexpr Logger RequestLog{"TeamMemberRequest"};
constexpr Logger ClickerLog{"RequestClicker"};
constexpr Logger ConfigurationLog{"TeamConfiguration"};

/// Logs the reason and fails the parse.
bool Reject(const Logger& log, std::string_view reason) {
    log.Error("{}", reason);
    return false;
}

// The threshold itself counts: for times 100, 200 and 300 and a threshold of 200 the result is 2.
// Every entry is looked at, so the times need not be sorted.
int32_t CountSince(const std::vector<int64_t>& times, int64_t threshold) {
    return static_cast<int32_t>(std::ranges::count_if(times, [threshold](int64_t t) { return t >= threshold; }));
}

// Adds to the target without clearing it, so reading into a filled vector keeps the old entries in
// front. Elements that are not whole numbers, such as 1.5 or "7", are skipped without a log line,
// and without a list the target stays as it was.
void AppendIntegers(const Json& raw, std::string_view key, std::vector<int64_t>& target) {
    if (const Json* list = SafeGetList(raw, key)) {
        for (const Json& value : *list) {
            if (value.is_number_integer()) {
                target.push_back(value.get<int64_t>());
            }
        }
    }
}

} // namespace

std::string_view ToString(TeamJoinPolicy policy) {
    switch (policy) {
    case TeamJoinPolicy::TeamPolicyOpen:
        return "TeamPolicyOpen";
    case TeamJoinPolicy::TeamPolicyApproval:
        return "TeamPolicyApproval";
    case TeamJoinPolicy::TeamPolicyClosed:
        return "TeamPolicyClosed";
    }
    // Reached for numbers outside the enum. The parsers cast the service's number without an upper
    // check, so a policy of 7 can exist and ends up here.
    return "unknown";
}

// Only the last "#" cuts: "Foxes#12" gives "Foxes", "A#B#7" gives "A#B", and "#7" gives an empty
// string. The result is a copy and does not depend on the lifetime of the argument.
std::string NameWithoutSuffix(std::string_view teamName) {
    const std::size_t hash = teamName.rfind('#');
    return std::string(hash == std::string_view::npos ? teamName : teamName.substr(0, hash));
}

// Accepts a player id of 0, while `TeamMember::BaseParse` refuses it. `OccuredOn` keeps its
// default.
bool TeamJoinRequest::BaseParse(const Json& raw, const Team& team) {
    PlayerId = SafeGetLong(raw, "PlayerId");
    if (PlayerId < 0) {
        return Reject(JoinRequestLog, "Failed to parse pending join request, had no player id");
    }
    // Weak, because the team owns its pending requests: a strong link back would form a cycle and
    // the team would never be freed. The link is empty if the team is not yet held by a shared
    // pointer.
    ContainingTeam = team.weak_from_this();
    return true;
}

// Sets only the link to the team; the JSON is not read and the other fields keep their defaults.
bool TeamActionLogMessage::BaseParse(const Json&, const Team& team) {
    ContainingTeam = team.weak_from_this();
    return true;
}

// A false result here fails the whole help request that the clicker belongs to, not just this one
// entry. `MetaData` and `Claimed` are optional and never cause a failure.
bool RequestClicker::BaseParse(const Json& raw) {
    PlayerId = SafeGetLong(raw, "PlayerId");
    if (PlayerId < 0) {
        return Reject(ClickerLog, "Failed to parse request clicker, no player id was provided");
    }
    ClickedOn = SafeGetLong(raw, "ClickedOn");
    if (ClickedOn < 0) {
        return Reject(ClickerLog, "Failed to parse request clicker, no clicked on date was provided");
    }
    MetaData = SafeGetString(raw, "MetaData");
    Claimed = SafeGetBool(raw, "Claimed");
    return true;
}

// Reads the plain fields first, then the clickers, and converts the payloads last, since `Parse`
// works on the strings stored here. The first failing check ends the parse and leaves later fields
// at their defaults. `TeamMember::BaseParse` drops a request that fails.
bool TeamMemberRequest::BaseParse(const Json& raw) {
    UniqueId = SafeGetString(raw, "UniqueId");
    if (UniqueId.empty()) {
        return Reject(RequestLog, "Failed to parse team member request, no unique id was provided");
    }
    PlayerId = SafeGetLong(raw, "PlayerId");
    if (PlayerId < 0) {
        return Reject(RequestLog, "Failed to parse team member request, player id was not provided");
    }
    PostedOn = SafeGetLong(raw, "PostedOn");
    if (PostedOn < 0) {
        return Reject(RequestLog, "Failed to parse team member request, posted on time was not provided");
    }
    ExpiresOn = SafeGetLong(raw, "ExpiresOn");
    if (ExpiresOn < 0) {
        return Reject(RequestLog, "Failed to parse team member request, expires on time was not provided");
    }
    Type = SafeGetString(raw, "Type");
    if (Type.empty()) {
        return Reject(RequestLog, "Failed to parse team member request, no type was provided");
    }
    ClickerPayload = SafeGetString(raw, "ClickerPayload");
    ReceiverPayload = SafeGetString(raw, "ReceiverPayload");
    // The service's key is "ClickerMax", without the "s" of the field. A request must allow at
    // least one clicker, so 0 is refused as well.
    ClickersMax = SafeGetInt(raw, "ClickerMax");
    if (ClickersMax < 1) {
        return Reject(RequestLog, "Failed to parse team member request, no clicker max was provided");
    }
    GameSpecificMetaData = SafeGetString(raw, "GameSpecificMetaData");
    GameSpecificUserData = SafeGetString(raw, "GameSpecificUserData");
    // The list must be present but may be empty, which is how a request without any answer passes.
    const Json* clickers = SafeGetList(raw, "Clickers");
    if (!clickers) {
        return Reject(RequestLog, "Failed to parse team member requests - clickers structure was not provided");
    }
    for (const Json& element : *clickers) {
        if (!element.is_object()) {
            return Reject(RequestLog, "Failed to parse team member request - clicker was not an object");
        }
        RequestClicker clicker;
        if (!clicker.BaseParse(element)) {
            return false;
        }
        // Keyed by player, so a player listed twice counts once and the later entry replaces the
        // earlier one.
        Clickers.insert_or_assign(clicker.PlayerId, std::move(clicker));
    }
    return Parse(raw);
}

bool TeamMemberRequest::Parse(const Json&) {
    // Converts one payload for both calls below. A payload can fail in two ways, by an empty
    // result or by an exception, and both become a log line and false, so a standard exception
    // from malformed text does not escape into the parse of the whole team. The grants are
    // replaced only on success.
    const auto convert = [](const std::string& payload, std::vector<game::Grant>& grants, std::string_view failed,
                            std::string_view caught) {
        try {
            auto parsed = ParseUtils::ParseGrantList(std::string_view(payload));
            if (!parsed) {
                return Reject(RequestLog, failed);
            }
            grants = std::move(*parsed);
            return true;
        } catch (const std::exception& error) {
            RequestLog.Error("{}{}", caught, error.what());
            return false;
        }
    };
    // The receiver payload is converted only after the clicker payload succeeded. If the second
    // fails, `ClickerGrants` is already filled although the result is false.
    return convert(ClickerPayload, ClickerGrants, "Failed to parse clicker payload",
                   "Caught exception parsing clicker payload ") &&
           convert(ReceiverPayload, ReceiverGrants, "Failed to parse receiver payload",
                   "Caught exception parsing receiver payload ");
}

// The player id must be above 0 and the role at least 0; the remaining keys are optional. The team
// link is set before these checks, so it is there even when the parse fails.
bool TeamMember::BaseParse(const Json& raw, const Team& team) {
    ContainingTeam = team.weak_from_this();
    PlayerId = SafeGetLong(raw, "PlayerId");
    if (PlayerId <= 0) {
        return Reject(MemberLog, "Failed to load player id for team member");
    }
    // Checked as a number before the cast. Refusing negatives keeps -1, the value of `NotAMember`,
    // from being read as a member's role; numbers above the known roles are kept as they are.
    const int32_t role = SafeGetInt(raw, "Role");
    if (role < 0) {
        return Reject(MemberLog, "Failed to load role for team member");
    }
    JoinedOn = SafeGetLong(raw, "JoinedOn");
    GameSpecificData = SafeGetString(raw, "GameSpecificData");
    if (const Json* requests = SafeGetList(raw, "OutstandingRequests")) {
        // One bad request costs only itself: a non-object is logged and skipped, a request that
        // fails its own parse is left out, and the member still succeeds. Only parsed, non-null
        // pointers are added, which `GetTeamMemberRequest` relies on when it dereferences each
        // entry.
        for (const Json& element : *requests) {
            if (!element.is_object()) {
                MemberLog.Error("Failed to parse request, was not an object");
                continue;
            }
            auto request = std::make_shared<TeamMemberRequest>();
            if (request->BaseParse(element)) {
                OutstandingRequests.push_back(std::move(request));
            }
        }
    }
    WeeklyHelps = SafeGetInt(raw, "WeeklyRequestVolume");
    Role = static_cast<TeamRole>(role);
    return true;
}

// Scans in stored order and returns the first match. The pointer shares ownership, so the request
// outlives its removal from the member while a caller holds it.
TeamMemberRequestPtr TeamMember::GetTeamMemberRequest(std::string_view uniqueId) const {
    const auto found = std::ranges::find_if(
        OutstandingRequests, [&](const TeamMemberRequestPtr& request) { return request->UniqueId == uniqueId; });
    return found == OutstandingRequests.end() ? nullptr : *found;
}

// Checks and reads in turn, so the first failure decides the logged reason. Country, minimum
// level, weekly volume and the awaiting flag are optional. An id of 0 passes here, while
// `Team::BaseParse` refuses it.
bool TeamSummary::BaseParse(const Json& raw) {
    TeamId = SafeGetLong(raw, "TeamId");
    if (TeamId < 0) {
        return Reject(SummaryLog, "Team summary missing team id");
    }
    TeamName = SafeGetString(raw, "TeamName");
    if (TeamName.empty()) {
        return Reject(SummaryLog, "Team summary missing team name");
    }
    TeamMemberCount = SafeGetInt(raw, "MemberCount");
    if (TeamMemberCount < 0) {
        return Reject(SummaryLog, "Team summary missing member count");
    }
    TeamMemberCapacity = SafeGetInt(raw, "MemberCapacity");
    if (TeamMemberCapacity < 0) {
        return Reject(SummaryLog, "Team summary missing member capacity");
    }
    IsAwaiting = SafeGetBool(raw, "IsAwaiting");
    TeamLanguage = SafeGetString(raw, "TeamLanguage");
    if (TeamLanguage.empty()) {
        return Reject(SummaryLog, "Team summary missing language");
    }
    TeamEmblem = SafeGetString(raw, "TeamEmblem");
    if (TeamEmblem.empty()) {
        return Reject(SummaryLog, "Team summary missing emblem");
    }
    // Presence is checked separately because a flag read as false would not tell a missing key
    // from a real false. The value itself is read further down.
    if (!FindMember(raw, "IsNewbie")) {
        return Reject(SummaryLog, "Team missing newbie declaration");
    }
    // The summary's key is "TeamJoinPolicy", while a full team sends "JoinPolicy"; the newbie flag
    // differs too, "IsNewbie" here and "NewbieGuild" there.
    const int32_t policy = SafeGetInt(raw, "TeamJoinPolicy");
    if (policy < 0) {
        return Reject(SummaryLog, "Team missing join policy");
    }
    JoinPolicy = static_cast<TeamJoinPolicy>(policy);
    WeeklyHelps = SafeGetInt(raw, "WeeklyRequestVolume");
    MinLevel = SafeGetInt(raw, "MinLevel");
    IsNewbieGuild = SafeGetBool(raw, "IsNewbie");
    TeamCountry = SafeGetString(raw, "TeamCountry");
    TotalProgressionScore = SafeGetInt(raw, "TotalProgressionScore");
    if (TotalProgressionScore < 0) {
        return Reject(SummaryLog, "Team summary missing total progression score");
    }
    return true;
}

TeamPtr Team::Parse(const Json& raw) {
    // The shared pointer must exist before `BaseParse` runs, because join requests and members
    // take their weak link to the team during it. A non-object is refused before any key is read.
    auto team = std::make_shared<Team>();
    return raw.is_object() && team->BaseParse(raw) ? team : nullptr;
}

// Expects a freshly made team: pending requests and roster entries are appended, so a second parse
// into the same object would add to the first.
bool Team::BaseParse(const Json& raw) {
    TeamId = SafeGetLong(raw, "TeamId");
    if (TeamId <= 0) {
        return Reject(TeamLog, "Failed to parse team, no team id was set");
    }
    AppId = SafeGetLong(raw, "AppId");
    if (AppId <= 0) {
        return Reject(TeamLog, "Failed to parse team, no app id was set");
    }
    Language = SafeGetString(raw, "Language");
    if (Language.empty()) {
        return Reject(TeamLog, "Failed to parse team - no language was provided");
    }
    Country = SafeGetString(raw, "Country");
    TeamName = SafeGetString(raw, "TeamName");
    if (TeamName.empty()) {
        return Reject(TeamLog, "Failed to parse team - no team name was provided");
    }
    Emblem = SafeGetString(raw, "Emblem");
    if (Emblem.empty()) {
        return Reject(TeamLog, "Failed to parse team - no emblem was provided");
    }
    MinLevel = SafeGetInt(raw, "MinLevel");
    MaxCapacity = SafeGetInt(raw, "MaxCapacity");
    if (MaxCapacity < 1) {
        return Reject(TeamLog, "failed to parse team - no max capacity was provided");
    }
    IsNewbieGuild = SafeGetBool(raw, "NewbieGuild");
    const int32_t policy = SafeGetInt(raw, "JoinPolicy");
    if (policy < 0) {
        return Reject(TeamLog, "Failed to parse team, no join policy was set");
    }
    JoinPolicy = static_cast<TeamJoinPolicy>(policy);
    if (const Json* pending = SafeGetList(raw, "PendingRequests")) {
        for (const Json& element : *pending) {
            // A pending entry that is not an object fails the whole team, whereas an object that
            // fails its own checks is only left out of the list.
            if (!element.is_object()) {
                return false;
            }
            TeamJoinRequest request;
            if (request.BaseParse(element, *this)) {
                PendingRequests.push_back(std::move(request));
            }
        }
    }
    TotalProgressionScore = SafeGetInt(raw, "TotalProgressionScore");
    RecentHelps = SafeGetInt(raw, "WeeklyRequestVolume");
    // The roster must be present, though an empty list passes and `ToSummary` then reports 0
    // members.
    const Json* roster = SafeGetList(raw, "Roster");
    if (!roster) {
        return Reject(TeamLog, "Team was missing roster!");
    }
    for (const Json& element : *roster) {
        if (!element.is_object()) {
            return false;
        }
        auto member = std::make_shared<TeamMember>();
        if (!member->BaseParse(element, *this)) {
            TeamLog.Error("Failed to parse a team member");
        }
        Roster.push_back(std::move(member));
    }
    return true;
}

// The answer for an absent player is distinct from `Member`, whose value is 0, so compare with
// `NotAMember` and do not test the role for zero.
TeamRole Team::GetRole(int64_t playerId) const {
    const TeamMemberPtr member = GetMember(playerId);
    return member ? member->Role : TeamRole::NotAMember;
}

// A linear scan that returns the first match. It dereferences each entry, so the roster must not
// hold null pointers.
TeamMemberPtr Team::GetMember(int64_t playerId) const {
    const auto found =
        std::ranges::find_if(Roster, [playerId](const TeamMemberPtr& member) { return member->PlayerId == playerId; });
    return found == Roster.end() ? nullptr : *found;
}

// Builds an independent copy that does not follow later changes to the team. The member count
// comes from the roster's size at this moment, and `IsAwaiting` stays false because a team does
// not carry that flag.
TeamSummaryPtr Team::ToSummary() const {
    auto summary = std::make_shared<TeamSummary>();
    summary->TeamId = TeamId;
    summary->TeamName = TeamName;
    summary->TeamLanguage = Language;
    summary->TeamCountry = Country;
    summary->JoinPolicy = JoinPolicy;
    summary->TotalProgressionScore = TotalProgressionScore;
    summary->TeamEmblem = Emblem;
    summary->TeamMemberCount = static_cast<int32_t>(Roster.size());
    summary->TeamMemberCapacity = MaxCapacity;
    summary->IsNewbieGuild = IsNewbieGuild;
    summary->WeeklyHelps = RecentHelps;
    summary->MinLevel = MinLevel;
    return summary;
}

// The type comes from the caller, since in the JSON it is the key above this object and not part
// of it. Missing lists simply leave the history empty.
bool TeamMemberRequestTypeState::BaseParse(const Json& raw, std::string requestType) {
    RequestType = std::move(requestType);
    AppendIntegers(raw, "RecentSends", RecentSends);
    AppendIntegers(raw, "RecentClicks", RecentClicks);
    return true;
}

bool TeamMemberRequestState::BaseParse(const Json& raw) {
    if (const Json* types = SafeGetDict(raw, "Types")) {
        for (const auto& [type, value] : types->items()) {
            if (value.is_object()) {
                TeamMemberRequestTypeState state;
                state.BaseParse(value, type);
                // Replaces the state held for this type, so history recorded locally under it
                // before the parse is lost. Types absent from the JSON keep theirs.
                StateByType.insert_or_assign(type, std::move(state));
            }
        }
    }
    return true;
}

// The map's transparent comparison finds the entry from the view without building a string, and
// looking up an unknown type does not create a state.
int32_t TeamMemberRequestState::CountSendsSince(std::string_view requestType, int64_t threshold) const {
    const auto found = StateByType.find(requestType);
    return found == StateByType.end() ? 0 : CountSince(found->second.RecentSends, threshold);
}

int32_t TeamMemberRequestState::CountClicksSince(std::string_view requestType, int64_t threshold) const {
    const auto found = StateByType.find(requestType);
    return found == StateByType.end() ? 0 : CountSince(found->second.RecentClicks, threshold);
}

void TeamMemberRequestState::RecordSend(const std::string& requestType, int64_t timestamp) {
    // Creates an empty state for a type seen for the first time and otherwise keeps the existing
    // one with its history. A new state has no type name yet, which is why the next line sets it.
    auto [entry, isNew] = StateByType.try_emplace(requestType);
    entry->second.RequestType = requestType;
    entry->second.RecentSends.push_back(timestamp);
}

void TeamMemberRequestState::RecordClick(const std::string& requestType, int64_t timestamp) {
    auto [entry, isNew] = StateByType.try_emplace(requestType);
    entry->second.RequestType = requestType;
    entry->second.RecentClicks.push_back(timestamp);
}

bool TeamMemberState::BaseParse(const Json& raw) {
    // Set before the key is looked up, so after a parse `RequestState` holds a value even without
    // any history in the JSON. It also discards the previous state, so a second parse starts
    // empty.
    RequestState.emplace();
    if (const Json* state = SafeGetDict(raw, "RequestState")) {
        RequestState->BaseParse(*state);
    }
    return true;
}

bool TeamRequestConfiguration::BaseParse(const Json& raw, std::string requestType) {
    RequestType = std::move(requestType);
    ReceiverLimitCount = SafeGetInt(raw, "ReceiverLimitCount");
    ReceiverLimitFreq = SafeGetInt(raw, "ReceiverLimitFreq");
    ClickerLimitCount = SafeGetInt(raw, "ClickerLimitCount");
    ClickerLimitFreq = SafeGetInt(raw, "ClickerLimitFreq");
    return true;
}

// The JSON keys say "Guild" where the fields say "Team". An entry that is not an object is logged
// and skipped, and the other types are still read.
bool TeamConfiguration::BaseParse(const Json& raw) {
    AllowNewbieTeams = SafeGetBool(raw, "AllowNewbieGuilds");
    MaxTeamSizeDefault = SafeGetInt(raw, "MaxGuildSizeDefault");
    NewbieTeamSize = SafeGetInt(raw, "NewbieGuildSize");
    if (const Json* types = SafeGetDict(raw, "TeamRequestConfiguration")) {
        for (const auto& [type, value] : types->items()) {
            if (!value.is_object()) {
                ConfigurationLog.Error("Failed to parse request type {} was not an object", type);
                continue;
            }
            TeamRequestConfiguration configuration;
            configuration.BaseParse(value, type);
            _RequestConfigurations.insert_or_assign(type, std::move(configuration));
        }
    }
    return true;
}

// The pointer leads into the map and is valid only as long as this configuration and its entry
// exist. Adding other types does not move it.
const TeamRequestConfiguration* TeamConfiguration::Find(std::string_view requestType) const {
    const auto found = _RequestConfigurations.find(requestType);
    return found == _RequestConfigurations.end() ? nullptr : &found->second;
}

} // namespace glimmer
