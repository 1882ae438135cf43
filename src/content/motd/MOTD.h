#pragma once

#include "common/DateTime.h"
#include "common/Json.h"
#include "schema/grants.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

enum class MOTDTemplateType { Image, Body, RewardedBody, ImageRewardedBody };
enum class MOTDActionType { None, Claim, Support, URL };

/// A message of the day: an announcement that the operators publish without a release, perhaps with a gift.
struct MOTD {
    static constexpr int DefaultDuration = 7;

    /// Nothing, with the reason logged, for an invalid message. Templates are looked up through the active player.
    static std::optional<MOTD> Parse(const Json& raw);

    // By the game's now, for the active player.
    bool IsLive() const;
    bool IsExpired() const;
    /// A message that went live before the player installed the game is not for them, unless it is always live.
    bool IsRelevantToPlayer() const;
    bool HasBeenSeen() const;

    std::int64_t Id = 0;
    DateTime LiveDate;
    std::optional<DateTime> ExpiresDate;
    /// Days from `LiveDate`, when there is no `ExpiresDate`. Below 1 the message never ends.
    int Duration = DefaultDuration;
    bool AlwaysLive = false;
    game::RequirementSet Requirements;

    MOTDTemplateType Template = MOTDTemplateType::Body;
    std::string Header;
    std::string Body;
    std::string ImageUrl;
    bool ShowPostedOn = true;

    MOTDActionType ActionType = MOTDActionType::None;
    std::string ActionText;
    std::string ActionUrl;

    std::vector<game::Grant> Grants;
    std::string RewardsLabel;
    bool RewardOnOpen = false;
    bool ShowRewardsSection = true;
};

} // namespace glimmer
