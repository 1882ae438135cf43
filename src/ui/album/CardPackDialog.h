#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/album/AlbumEventManager.h"
#include "ui/album/AlbumCardUI.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

namespace glimmer {

struct CardPackDialogParams {
    /// The record of an opened pack, as the grant engine reported it.
    game::Grant AlbumPackGrant;
    /// The last of the packs being shown one after another.
    bool LastPackInRow = true;
    /// Only the album intro's welcome pack may offer the way to the album, after the last pack of the row.
    bool MayOfferGoToAlbum = false;
};

/// The opening of a pack that has been granted already: the closed pack, its cards dealt and turned one by one,
/// duplicates flying into the stars, then the rewards of the pages and of the album that the pack completed.
class CardPackDialog final : public Dialog<CardPackDialogParams, bool> {
public:
    static constexpr char Layout[] = "UI/Album/CardPackDialog";
    static constexpr float DealIntervalSeconds = 0.5f;

    /// Each pack record in turn, each after the one before has closed. True after the last.
    static Task<bool> Display(std::vector<game::Grant> albumPackGrants, bool mayOfferGoToAlbum = false);
    /// False at once, without a dialog, for a grant that no pack was opened into.
    static Task<bool> Display(game::Grant albumPackGrant, bool lastPackInRow);
    static Task<bool> Display(CardPackDialogParams params);

    void Close() override;

private:
    void Show() override;
    void OnTapButton();
    Task<> DrawCards();
    Task<> ShowDuplicates();
    void ShowClosingButton();
    bool OffersGoToAlbum() const;
    /// Closed, by a button or the back key, while the deal went on: the deal stops at its next pause.
    bool IsGone() const { return IsDestroyed() || IsClosed(); }
    void OnContinueCardPackButtonClick();
    void OnGoToTheAlbumClick();
    Task<> ShowCompletedSubcategories();
    void OnClaimSubcategoryRewardClick();
    void OnAlbumRewardsClaimClick() { Close(); }

    Element<> CardPackAnimationContainer{this, "cardPackAnimationContainer"};
    /// The card slots: the cards of the grid.
    Elements<AlbumCardUI> CardPackSingle{this, "cardsGrid"};
    Element<> CardsGrid{this, "cardsGrid"};
    Element<> CardPack{this, "cardPack"};
    Element<> FromTarget{this, "fromTarget"};
    Element<Animator> PackAnimator{this, "animator"};
    Element<StateSwitch> CardPackSwitch{this, "cardPackSwitch"};
    Element<TextLabel> StarsAmountText{this, "starsAmountText"};
    Element<> DuplicatedTarget{this, "duplicatedTarget"};
    Element<> DuplicatedStars{this, "duplicatedStars"};
    Element<> ContinueButton{this, "continueButton"};
    Element<> GoToAlbumButton{this, "goToAlbumButton"};
    Element<> SubcategoryCompletedDialog{this, "subcategoryCompletedDialog"};
    Element<TextLabel> SubcategoryNameText{this, "subcategoryNameText"};
    Element<ShopBundleSingleItem> RewardItem{this, "rewardItem"};
    Element<> AlbumCompletionDialog{this, "albumCompletionDialog"};
    Tap _pack{this, "cardPack", &CardPackDialog::OnTapButton};
    Tap _continue{this, "continueButton", &CardPackDialog::OnContinueCardPackButtonClick};
    Tap _goToAlbum{this, "goToAlbumButton", &CardPackDialog::OnGoToTheAlbumClick};
    Tap _claimPage{this, "claimSubcategoryButton", &CardPackDialog::OnClaimSubcategoryRewardClick};
    Tap _claimAlbum{this, "claimAlbumButton", &CardPackDialog::OnAlbumRewardsClaimClick};

    int _starsCount = 0;
    AlbumEventManager::AlbumCardPackGrantMetaData _packGrantMetaData;
    std::vector<game::Grant> _cardGrants;
    std::optional<Promise<bool>> _promiseForExecutionStopping;
    /// A pack is dealt once: a second tap while its cards fly would deal them again.
    bool _hasDealt = false;
};

} // namespace glimmer
