#include "schema/command_results.pb.h"
#include "ui/album/CardPackDialog.h"
#include "ui/matchend/ChestRewardOffers.h"
#include "ui/matchend/MatchEndOverlay.h"

namespace glimmer {
namespace {

/// The album's card pack among a duel's rewards, opened once they are collected.
class AlbumMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    void Begin() override { _albumPackGrant.reset(); }

    bool NoteReward(const game::Grant& grant, ChestOpenedRewardItem& /*item*/) override {
        if (grant.grant_type() == game::AlbumCardPackGrant) {
            _albumPackGrant = grant;
        }
        return true;
    }

    Task<> Collected() override {
        if (_albumPackGrant) {
            co_await CardPackDialog::Display(*_albumPackGrant, /*lastPackInRow=*/true);
        }
    }

private:
    std::optional<game::Grant> _albumPackGrant;
};

/// The packs among a chest's rewards, opened once the player has seen them.
Task<bool> OpenChestPacks(std::vector<game::Grant> lines) {
    std::erase_if(lines, [](const game::Grant& grant) { return grant.grant_type() != game::AlbumCardPackGrant; });
    if (lines.empty()) {
        co_return false;
    }
    co_await CardPackDialog::Display(lines);
    co_return true;
}

} // namespace

void OfferAlbumRewardViews() {
    MatchEndParts.Offer("AlbumPack", MatchEndOffer::Of<AlbumMatchEndPart>());
    ChestRewardOpenings.Offer("AlbumPacks", {.Open = &OpenChestPacks});
}

} // namespace glimmer
