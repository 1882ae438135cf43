#pragma once

#include "common/DateTime.h"
#include "common/Json.h"
#include "schema/grants.pb.h"
#include "schema/requirements.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

/// An invitation to install or open another of our apps, perhaps with a reward for following it.
struct XPromo {
    /// Nothing, with the reason logged, for an invalid promotion. Rewards are looked up through the active player.
    static std::optional<XPromo> Parse(const Json& raw);

    /// The packaged dialog design that a "Prefab" names, or nothing. The name comes from a server and the design is a
    /// layout that runs, so only a plain name of one of the cross-promotion designs is taken.
    static std::optional<std::string> DesignAsset(std::string_view prefab);

    // By the game's now, for the active player.
    bool IsLive() const;
    bool IsCountryAllowed() const;

    std::int64_t Id = 0;
    std::int64_t FromAppId = 0;
    std::int64_t ToAppId = 0;
    DateTime StartDate;
    DateTime EndDate;

    std::string Prefab;
    std::string TitleText;
    std::string HeaderText1;
    std::string HeaderText2;
    std::string RewardPrefix;
    std::string RewardSuffix;
    std::string RewardCTA;
    std::string ButtonText;
    std::string SplashImage;

    std::vector<game::Grant> Grants;
    std::optional<game::RequirementSet> Requirements;
    int CooldownSeconds = 0;
    std::string ActionUrl;
    /// Country codes; empty means everywhere.
    std::vector<std::string> Countries;
};

} // namespace glimmer
