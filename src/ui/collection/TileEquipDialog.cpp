/*
 * Runs the dialog in which a tile style is viewed, bought, upgraded or put on. Render picks what
 * to offer from the current model and runs again after each processed command, except while an
 * action holds the _isTapping flag. A purchase first saves its commands, then plays a celebration
 * that waits for a confirmation or for the dialog to close, and then opens the level ladder if
 * levels were gained. Since the dialog can be closed during any of these waits, the steps after
 * them test for that before touching the view.
 */
#include "ui/collection/TileEquipDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/TileCommands.h"
#include "commands/economy/TileRules.h"
#include "common/Culture.h"
#include "content/EntityTemplate.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "events/ModelEventBus.h"
#include "events/ViewEventBus.h"
#include "game/achievements/AchievementReports.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/collection/CollectionLevelDialog.h"
#include "ui/collection/TileDisplay.h"
#include "ui/collection/TilesTabContent.h"
#include "ui/framework/UIManager.h"
#include "ui/game/parts/TurnDialogs.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

constexpr float Punch = 0.2f;
constexpr float PunchSeconds = 0.35f;
constexpr float CelebrationScale = 1.3f;
constexpr float GrowSeconds = 0.5f;
constexpr float ShineSeconds = 1;
constexpr float CrossFadeSeconds = 0.25f;
constexpr Seconds ParticlesTime = 1500ms;
constexpr Seconds AnnouncementTime = 2s;

// Gives 1 for a style that is not owned too, so level 1 alone does not prove ownership.
int LevelOf(int tileEtid) {
    return OwnedTileLevel(*GameState::Player, tileEtid).value_or(1);
}

std::string Gain(int collectionLevels) {
    return "+" + FormatGrouped(collectionLevels);
}

void CountPurchase(int tileEtid, int tileLevel) {
    StatsProperties properties{
        {StatsProp::tile_name, TileStyleOf(tileEtid).stats_name()},
        {StatsProp::num_tiles, GameState::Player->Record().cosmetics_state().tile_states_size()},
    };
    // Level 1 is a purchase and carries no level; anything higher is counted as an upgrade.
    if (tileLevel > 1) {
        properties[StatsProp::level] = tileLevel;
    }
    Stats::Count(tileLevel > 1 ? StatsAction::tile_upgraded : StatsAction::tile_unlocked, std::move(properties));
}

void FadeIn(GameObject& object, float seconds) {
    object.SetActive(true);
    // Starts from transparent even if an earlier fade left the object visible.
    object.SetAlpha(0);
    Tweens::Fade(object, 1, seconds);
}

} // namespace

GLIMMER_SCRIPT(TileEquipDialog);

Task<> TileEquipDialog::Display(int tileEtid, const game::TileSetComponent& tileSetComponent) {
    return Open({"UI/Dialogs/TileEquipDialog"}, {tileEtid, tileSetComponent});
}

void TileEquipDialog::Show() {
    SetUpHud();
    Stats::Count(StatsAction::tile_dialog_viewed,
                 {{StatsProp::tile_name, TileEtid() == NULL_ETID ? "default" : TileStyleOf(TileEtid()).stats_name()},
                  {StatsProp::owned, CanEquipTile(TileEtid())}});
    ServiceLocator::ViewEvents->Raise(game::TileDialogShownViewEvent());
    // A dialog over this one may buy, upgrade or equip the same tile, or spend what its price needs.
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this, &TileEquipDialog::OnModelChanged);
    // Drawn after subscribing, so a command processed from here on leads to a redraw.
    Render();
}

void TileEquipDialog::OnModelChanged() {
    // A celebration redraws when it ends.
    if (!_isTapping) {
        Render();
    }
}

void TileEquipDialog::Close() {
    Dialog::Close();
    // Frees a celebration that is waiting for confirmation. The base class closes first, so the
    // celebration finds the dialog closed when it resumes.
    _upgradedPromise.TrySetResult();
}

void TileEquipDialog::SetUpHud() {
    const int currency = TileUnlockCurrency(TileStyleOf(TileEtid()), TileSet());
    SetCurrency->SetActive(currency > 0 && !TilesComeInParts());
    // Without a currency the widget stays hidden and is not initialised.
    if (currency > 0) {
        SetCurrency->Init(currency);
    }
    UpgradeCurrency->Init(KnownETs::ResourceTileUpgrade);
    UpgradeCurrency->SetActive(TilesComeInParts());
    CollectionLevelResourceWidget->Init(KnownETs::ResourceCollectionLevel);
}

// Hides each optional part before showing those that apply, so nothing remains from the state
// before, for instance the price of a style just bought.
void TileEquipDialog::Render() {
    RenderTile();
    GetContainer->SetActive(false);
    BoostContainer->SetActive(false);
    PartsContainer->SetActive(false);
    HintTextLabel->SetActive(false);
    EquipContainer->SetActive(CanEquipTile(TileEtid()) && !IsTileEquipped(TileEtid()));
    Set("equipped", IsTileEquipped(TileEtid()));

    // Ownership is tested first: an owned style can be upgraded in either mode, and how it is
    // obtained matters just for the others.
    if (CanEquipTile(TileEtid())) {
        RenderBoost();
    } else if (TilesComeInParts()) {
        RenderParts();
    } else {
        RenderGet();
    }
}

void TileEquipDialog::RenderTile() {
    const game::TileStyleComponent& style = TileStyleOf(TileEtid());
    const bool isPlain = TileEtid() == NULL_ETID;
    const int level = LevelOf(TileEtid());
    TileName->SetText(isPlain ? Loc::alize("tile_default") : Loc::alize(style.name()));
    TileLevel->SetActive(!isPlain && !style.is_default_tile());
    TileLevel->SetText(Loc::alize("tile_level_name", {{"level", FormatGrouped(level)},
                                                      {"name", Loc::alize(fmt::format("tile_level_{}", level))}}));
    RenderSampleTile(Tile, TileEtid());
    // The large tile hides its points, while the small card keeps them.
    Tile->HidePoints();
    RenderSampleTile(TileCard, TileEtid());
}

void TileEquipDialog::RenderBoost() {
    const std::optional<TileUpgradeOffer> offer = NextTileUpgrade(TileEtid(), TileSet());
    // With no next level the upgrade part stays hidden, as Render left it.
    if (!offer) {
        return;
    }
    BoostContainer->SetActive(true);
    // SetUpHud hides this balance when tiles do not come in parts, but an upgrade costs this
    // currency in both modes.
    UpgradeCurrency->SetActive(true);
    UIManager::SetIcon(BoostCostIconUpgrade, KnownETs::ResourceTileUpgrade);
    BoostCostLabelUpgrade->SetText(FormatGrouped(offer->UpgradeCurrencyCost));
    BoostCollectionLevelAmount->SetText(Gain(offer->CollectionLevelIncrease));

    // Set on each pass, because whether the step asks for the set's currency can change from level
    // to level.
    BoostCostIconSet->SetActive(offer->SetCurrencyCost.has_value());
    BoostCostLabelSet->SetActive(offer->SetCurrencyCost.has_value());
    if (offer->SetCurrencyCost) {
        UIManager::SetIcon(BoostCostIconSet, TileSet().tile_set_currency_etid());
        BoostCostLabelSet->SetText(FormatGrouped(*offer->SetCurrencyCost));
    }
    RenderHint(TileSet().tile_set_currency_etid());
}

void TileEquipDialog::RenderGet() {
    const game::TileStyleComponent& style = TileStyleOf(TileEtid());
    const int currency = TileUnlockCurrency(style, TileSet());
    GetContainer->SetActive(true);
    UIManager::SetIcon(GetCostIcon, currency);
    GetCostLabel->SetText(FormatGrouped(style.unlock_cost()));
    // Buying brings a style to level 1, so the gain shown is the one for that level.
    GetCollectionLevelAmount->SetText(
        Gain(CollectionLevelIncrease(ServiceLocator::CollectionLevelManager->CollectionLevelTuning(), 1)));
    RenderHint(currency);
}

void TileEquipDialog::RenderParts() {
    const int parts = CollectedTileParts(TileEtid());
    const int needed = TileStyleOf(TileEtid()).num_tile_parts();
    // With 7 of 10 parts collected the hint speaks of 3.
    const Substitutions missing{{"parts", FormatGrouped(needed - parts)}};
    PartsContainer->SetActive(true);
    PartsSlider->Setup(parts, needed);
    PartsHintText->SetText(
        Loc::alize(Loc::TakesSingular(needed - parts) ? "tile_parts_hint_singular" : "tile_parts_hint", missing));
}

void TileEquipDialog::RenderHint(int currencyEtid) {
    // Premium sets get no hint; Render has already hidden the label.
    if (!TileSet().is_premium_set()) {
        const std::string credits = Loc::NameInSentence(GameState::Player->RequireEntityTemplate(currencyEtid), 2);
        HintTextLabel->SetActive(true);
        HintTextLabel->SetText(Loc::alize("tile_equip_hint", {{"credits", credits}}));
    }
}

// Chooses between buying and upgrading by ownership. An owned style with no further level counts
// as not affordable.
bool TileEquipDialog::CanAffordAction() const {
    if (!CanEquipTile(TileEtid())) {
        const game::TileStyleComponent& style = TileStyleOf(TileEtid());
        return CanAffordResource(TileUnlockCurrency(style, TileSet()), style.unlock_cost());
    }
    const std::optional<TileUpgradeOffer> offer = NextTileUpgrade(TileEtid(), TileSet());
    return offer && offer->IsAffordable;
}

Task<> TileEquipDialog::BuyOrUpgradeAsync() {
    // Shared with EquipAsync, so a second tap cannot start another action while one is still being
    // saved or celebrated.
    if (_isTapping) {
        co_return;
    }
    // Asked now, of the model: what was drawn may be older than a purchase under another dialog.
    if (!CanAffordAction()) {
        WrapErrors(TileOutOfResourceDialog::Display(this));
        co_return;
    }

    // Cleared on each way out of this method, including the early returns and an exception.
    const ScopeGuard tapping = HoldFlag(_isTapping);
    Tweens::PunchScale(Tile, Punch, PunchSeconds, /*vibrato=*/1);
    // Saved as it is paid, before the celebration reports it: a crash a moment later neither gives the price back and
    // takes the style away nor has it bought and reported again. A style bought is worn at once, in the same save, so
    // that a crash during the celebration does not leave it bought and off.
    std::vector<game::PlayerCommand> deed;
    // The purchase must stay first in the list: the style has to be owned before it can be worn,
    // and front() below reads the purchase's result.
    deed.push_back(BuyOrUpgradeTileCommand::Create({.TileEtid = TileEtid()}));
    // Asked before the commands run, as the style counts as owned afterwards.
    const bool isPurchase = !CanEquipTile(TileEtid());
    if (isPurchase) {
        deed.push_back(EquipTileCommand::Create({.TileEtid = TileEtid()}));
    }
    const game::PlayerCommandResult result = (co_await EnqueueTogetherAndSave(std::move(deed))).front();
    // Without a purchase result there is nothing to celebrate or report.
    if (!result.has_buy_or_upgrade_tile_result()) {
        co_return;
    }

    SetCelebrating(true);
    // Brings the hidden controls back if the celebration throws or the method returns early.
    ScopeGuard celebrating([this] { SetCelebrating(false); });
    co_await Celebrate();
    if (IsClosed()) {
        // The tab behind may have a new set to show, which the ladder would have told it.
        TilesTabContent::OnTileSetGranted.Raise();
        co_return;
    }
    // An upgrade that brings no collection levels skips the ladder.
    if (const int increase = result.buy_or_upgrade_tile_result().collection_level_increase(); increase > 0) {
        co_await CollectionLevelDialog::Display("collection_increase", increase);
    }
    celebrating.Release();
    // Model changes were ignored while the flag was held, so this draws the new level and price.
    Render();
}

// The tile grows and shines at the new level as the purchase is taken up; its words and shine come once it is worn or
// its views are told, and the confirmation once the achievements have heard of it.
Task<> TileEquipDialog::Celebrate() {
    // A fresh promise for each celebration; one already fulfilled by an earlier confirmation would
    // end this one at once. It is replaced before the first wait, so that closing during the
    // growth fulfils the new one.
    _upgradedPromise = {};
    co_await Tweens::Scale(TileContainer, CelebrationScale, GrowSeconds).SetEase(Ease::InQuad);
    // Redraws the tile alone, since the actions are hidden during the celebration.
    RenderTile();
    Tile->IncreaseTileStyleShiny();
    // Not awaited, so that the particles play while the rest goes on.
    WrapErrors(ShowParticles(ParticlesTime));
    ServiceLocator::Sound->PlayClip("TileBuyUpgrade");

    // Read from the model after the save, so level 1 means that the style was just bought.
    const int tileLevel = LevelOf(TileEtid());
    if (tileLevel == 1) {
        // A bought style is already worn through the saved commands, so the profile is told as
        // well. An upgrade just has the tiles on screen notified.
        TellOfEquippedTile(TileEtid());
    } else {
        GameLetter::OnTileEquipped.Raise(TileEtid());
    }
    CountPurchase(TileEtid(), tileLevel);
    if (!IsClosed()) {
        Announce(tileLevel);
    }
    // Reported even if the dialog has closed, since the purchase stands.
    co_await AchievementReports::Report(tileLevel == 1 ? game::BuyTile : game::UpgradeTile);
    if (!IsClosed()) {
        co_await Delay(AnnouncementTime);
        Tweens::Fade(TileUpgradedText, 0, CrossFadeSeconds);
        FadeIn(ConfirmButton, CrossFadeSeconds);
        // Ends on confirmation or when Close fulfils the promise. If the dialog closed during the
        // delay above, the promise is already fulfilled and this does not wait.
        co_await _upgradedPromise.GetTask();
    }
}

void TileEquipDialog::Announce(int tileLevel) {
    // An upgrade to level 3 uses the text key tile_level_3_exclaim.
    TileUpgradedText->SetText(tileLevel == 1 ? Loc::alize("tile_unlocked_exclaim")
                                             : Loc::alize(fmt::format("tile_level_{}_exclaim", tileLevel)));
    FadeIn(FullShine, ShineSeconds);
    TileUpgradedText->SetActive(true);
    // An earlier celebration faded this text out, so its alpha has to be restored.
    TileUpgradedText->SetAlpha(1);
    TileUpgradedText->PlayImmediate();
}

// Hides the controls for the celebration, or brings them back and undoes what Celebrate changed:
// shine, scale, text and confirmation. The next celebration relies on the scale being 1 again.
void TileEquipDialog::SetCelebrating(bool celebrating) {
    Hud->SetActive(!celebrating);
    TileHeaderContainer->SetActive(!celebrating);
    Actions->SetActive(!celebrating);
    if (!celebrating) {
        Tile->ResetTileStyleShiny();
        TileContainer->SetScale(1);
        TileUpgradedText->SetActive(false);
        ConfirmButton->SetActive(false);
        FullShine->SetActive(false);
    }
}

Task<> TileEquipDialog::ShowParticles(Seconds duration) {
    ParticlesContainer->SetActive(true);
    co_await Delay(duration);
    ParticlesContainer->SetActive(false);
}

Task<> TileEquipDialog::EquipAsync() {
    if (_isTapping) {
        co_return;
    }
    const ScopeGuard tapping = HoldFlag(_isTapping);
    co_await EquipTile(TileEtid());
    // The processed command did not redraw the dialog while the flag was held, so it is done here.
    Render();
}

Task<> TileEquipDialog::OnTapOpenShop() {
    co_await ShopDialog::Display(ShoppingContext::Coins, "tile_dialog");
    if (!IsClosed()) {
        // The shop may have changed the balances, and with them what can be afforded.
        Render();
    }
}

Task<> TileEquipDialog::OnTapCollectionLevel() {
    // Opened without an increase, so the ladder stands still at the present level.
    co_await CollectionLevelDialog::Display("tile_dialog");
    if (!IsClosed()) {
        Render();
    }
}

} // namespace glimmer
