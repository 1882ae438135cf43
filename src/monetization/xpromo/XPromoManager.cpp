/*
 * Holds the delivered promotions as raw text and builds the parsed list from it again for each
 * loaded player. `Init` must therefore come before `OnPlayerLoaded`, and until both have run there
 * is nothing to offer. Picking a promotion reads that list together with the player's record, and
 * leaves both unchanged.
 */
#include "monetization/xpromo/XPromoManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "common/Containers.h"
#include "common/ProtoContainers.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"XPromoManager"};

bool IsDue(const XPromo& promotion, const game::Player& record, std::int64_t nowSeconds) {
    if (Contains(record.claimed_xpromos(), promotion.Id)) {
        return false;
    }
    // A promotion without an entry counts as shown at second 0. With a cooldown of 3600 and a last
    // showing at 10000, it is due again from 13600 on.
    const std::int64_t lastShown = ValueOr(record.xpromo_cooldown(), promotion.Id, std::int64_t{0});
    return nowSeconds - lastShown >= promotion.CooldownSeconds;
}

} // namespace

void XPromoManager::Init(std::string rawJson) {
    _rawJson = std::move(rawJson);
    // The old list belongs to the old text, so it goes too.
    _allXpromos.clear();
}

void XPromoManager::OnPlayerLoaded() {
    // Each player's own list: rewards are that player's templates.
    _allXpromos.clear();
    if (_rawJson.empty()) {
        return;
    }
    try {
        const Json promotions = ParseJson(_rawJson);
        if (!promotions.is_array() || promotions.empty()) {
            return;
        }
        for (const Json& raw : promotions) {
            if (!raw.is_object()) {
                Log.Error("XPromo was not an object ");
            } else if (std::optional<XPromo> promotion = XPromo::Parse(raw); !promotion) {
                // One bad entry is logged and skipped, and the rest of the list is still read.
                Log.Error("Failed to parse XPromo");
            } else if (promotion->IsLive()) {
                _allXpromos.push_back(std::move(*promotion));
            }
        }
    } catch (const std::exception& error) {
        Log.Error("Caught error parsing XPromos {}", error.what());
    }
}

std::optional<XPromo> XPromoManager::GetXPromo() const {
    if (!Feature::IsUnlocked(KnownETs::FeatureXPromo)) {
        return std::nullopt;
    }
    const game::Player& record = GameState::Player->Record();
    const std::int64_t nowSeconds = ToUnixSeconds(GameTime::Now());
    for (const XPromo& promotion : _allXpromos) {
        // Time has passed since the list was built, so a promotion that was live then is tested
        // again. One that starts later is not in the list until a player is next loaded.
        if (promotion.IsLive() && promotion.IsCountryAllowed() &&
            (!promotion.Requirements || RequirementManager::CheckVisibleAndUnlocked(*promotion.Requirements)) &&
            IsDue(promotion, record, nowSeconds)) {
            return promotion;
        }
    }
    return std::nullopt;
}

// The promotion is taken by value, so the coroutine owns it while the dialog is open, even if the
// list is rebuilt meanwhile.
Task<bool> XPromoManager::Display(XPromo promotion) {
    co_return co_await ServiceLocator::XPromoPresenter->ShowXPromo(std::move(promotion));
}

} // namespace glimmer
