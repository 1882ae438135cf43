#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "schema/collection_content.pb.h"
#include "ui/album/AlbumCardUI.h"
#include "ui/shop/ShopItemViews.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/tabs/TabContent.h"

namespace glimmer {

class AlbumTabContent;

/// One reward slot of the album: its icon and amount.
class AlbumRewardItem final : public Behaviour {
public:
    Element<> IconContainer{this, "iconContainer"};
    Element<TextLabel> Amount{this, "amount"};
};

/// The tile of one album page: its picture, greyed while no card of it is owned, its progress and its badges.
class AlbumSubcategoryCardUI final : public Behaviour {
public:
    void Init(AlbumTabContent& albumTabContent) { _albumTabContent = Ref(&albumTabContent); }
    void Display(const game::AlbumEventComponent& albumEventComponent, int albumSubcategoryIndex);

private:
    void OnClick();

    Element<> IconContainer{this, "iconContainer"};
    Element<TextLabel> SubcategoryName{this, "subcategoryName"};
    Element<TextLabel> ProgressAmountText{this, "progressAmountText"};
    Element<glimmer::ProgressBar> ProgressAmountFill{this, "progressAmountFill"};
    Element<> ProgressBarContainer{this, "progressBarContainer"};
    Element<> BadgeNew{this, "badgeNew"};
    Element<TextLabel> BadgeNewText{this, "badgeNewText"};
    Element<> BadgeCompleted{this, "badgeCompleted"};
    Tap _button{this, "button", &AlbumSubcategoryCardUI::OnClick};
    Ref<AlbumTabContent> _albumTabContent;
    int _albumEventEtid = 0;
    int _albumSubcategoryIndex = 0;
};

/// One page's cards over the album tab, with the way to the next and the previous page. Showing a page marks its
/// new cards as seen.
class AlbumSubcategoryCardsOverlay final : public Behaviour {
public:
    static constexpr float FadeSeconds = 0.65f;

    void Init(AlbumTabContent& albumTabContent) { _albumTabContent = Ref(&albumTabContent); }
    void Show(const game::AlbumEventComponent& albumEventComponent, int albumSubcategoryIndex);
    void Hide() { SetActive(false); }

private:
    void UpdateNavigation();
    void OnNextClicked();
    void OnBackClicked();
    Task<> MarkSeen(int albumEventEtid, game::AlbumEventSubcategory page);
    const game::AlbumEventComponent* Event() const;

    Elements<AlbumCardUI> Cards{this, "cards"};
    Element<TextLabel> AlbumTitleText{this, "albumTitleText"};
    Element<glimmer::ProgressBar> ProgressAmountFill{this, "progressAmountFill"};
    Element<TextLabel> ProgressAmountText{this, "progressAmountText"};
    Element<> ProgressContainer{this, "progressContainer"};
    Element<> CompletedContainer{this, "completedContainer"};
    Element<> NextButton{this, "nextButton"};
    Element<> BackButton{this, "backButton"};
    Element<TextLabel> NavigationText{this, "navigationText"};
    Element<> CardsContainers{this, "cardsContainers"};
    Tap _next{this, "nextButton", &AlbumSubcategoryCardsOverlay::OnNextClicked};
    Tap _back{this, "backButton", &AlbumSubcategoryCardsOverlay::OnBackClicked};
    Tap _close{this, "closeOverlayButton", &AlbumSubcategoryCardsOverlay::Hide};
    Ref<AlbumTabContent> _albumTabContent;
    int _albumEventEtid = 0;
    int _albumSubcategoryIndex = 0;
};

/// The lobby's album tab, while an album event runs: its rewards, its pages, the time left, the cards owned and the
/// stars to trade. Once the event has ended it stays while the player still has stars enough for a trade.
class AlbumTabContent final : public BaseHomeTabContent {
public:
    /// Whether the lobby shows the tab's button.
    static bool ShouldShowTab();

    void Init(TabButton& button) override;
    void Display() override;
    void OnAlbumEventExpire();
    void ShowAlbumSubcategoryCards(const game::AlbumEventComponent& albumEventComponent, int albumSubcategoryIndex);
    void RefreshSubcategories();
    void RefreshAfterPackOpen();
    Task<> OnHelpClicked();
    Task<> OnStarsClicked();
    Task<> OnGetFreePacksClick();

private:
    struct Completion : LayoutStates<Completion> {
        static constexpr State InProgress{"in_progress"}, Completed{"completed"};
    };

    void Update() override;
    void Subscribe() override;
    void Unsubscribe() override;
    /// Shows every reward of the album, or hides them again.
    void OnRewardsClicked() { RewardsTooltip->SetActive(!RewardsTooltip->ActiveSelf()); }
    const game::AlbumEventComponent* Event() const;
    /// The event to show: the running one, or else the one that ended in the last week while a trade is still due.
    static const game::AlbumEventComponent* EventToShow();
    void DisplayRewards();
    void DisplaySubcategoryCards();
    void RefreshAlbumCompletion();
    void RefreshStarsExchange();
    void RefreshTimer();
    Task<> ShowIntro(game::AlbumEventComponent event);
    static void StartTutorialScripts();

    Elements<AlbumRewardItem> AlbumRewardsMain{this, "albumRewardsMain"};
    Elements<AlbumRewardItem> AlbumRewardsTooltip{this, "albumRewardsTooltip"};
    Elements<AlbumSubcategoryCardUI> AlbumSubcatgoryCards{this, "albumSubcatgoryCards"};
    Element<AlbumSubcategoryCardsOverlay> AlbumSubcategoryCardsOverlay{this, "albumSubcategoryCardsOverlay"};
    Element<TextLabel> EventExpireTimeText{this, "eventExpireTimeText"};
    Element<glimmer::ProgressBar> AlbumCompletionProgressFill{this, "albumCompletionProgressFill"};
    Element<TextLabel> AlbumCompletionProgressText{this, "albumCompletionProgressText"};
    Switch<Completion> CompletionStateSwitch{this, "completionStateSwitch"};
    Element<TextLabel> AlbumExchangeStarsCountText{this, "albumExchangeStarsCountText"};
    Element<> AlbumExchangeStarsWarning{this, "albumExchangeStarsWarning"};
    Element<> FreePacksButton{this, "freePacksButton"};
    Element<> RewardsTooltip{this, "rewardsTooltip"};
    Tap _rewards{this, "rewardsButton", &AlbumTabContent::OnRewardsClicked};
    Tap _tooltip{this, "rewardsTooltip", &AlbumTabContent::OnRewardsClicked};
    Tap _help{this, "helpButton", &AlbumTabContent::OnHelpClicked};
    Tap _stars{this, "starsButton", &AlbumTabContent::OnStarsClicked};
    Tap _freePacks{this, "freePacksButton", &AlbumTabContent::OnGetFreePacksClick};

    std::optional<int> _currentlyActiveAlbumEvent;
    double _lastTick = std::numeric_limits<double>::lowest();
    bool _isShowingIntro = false;
};

/// The shop's card that leads to the album's free packs.
class AlbumEventShopCardUI final : public ShopItemViewBase {
public:
    void Render(ShopViewItem item) override { ViewItem = std::move(item); }
    void OnGetFreePacksClick();

private:
    Tap _freePacks{this, "freePacksButton", &AlbumEventShopCardUI::OnGetFreePacksClick};
};

} // namespace glimmer
