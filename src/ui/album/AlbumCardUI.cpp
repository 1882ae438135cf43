/*
 * Draws one album card, face down for a pack or face up for a page, and turns it over. Both
 * display methods set the sides, the ownership and the new badge themselves and share ShowFace for
 * name, picture and stars.
 */
#include "ui/album/AlbumCardUI.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "common/ExactMath.h"
#include "engine/core/Waits.h"
#include "game/album/AlbumEventManager.h"
#include "player/Player.h"
#include "ui/framework/UIManager.h"

namespace glimmer {

GLIMMER_SCRIPT(AlbumCardUI);

namespace {

/// The clip that turns the card face up.
constexpr char CardAnimationClip[] = "Flip";

} // namespace

void AlbumCardUI::ShowFace(const game::AlbumCardComponent& card) {
    for (TextLabel* name : CardName) {
        name->SetText(card.name());
    }
    UIManager::SetImage(*IconContainer, card.display_asset());
    // The switch's states are named after the number of stars, so a card with 3 stars selects "3".
    StarsSwitch->SetState(std::to_string(card.stars_amount()));
}

void AlbumCardUI::DisplayInPackOpen(const game::AlbumCardComponent& card, bool isNew) {
    CardFront->SetActive(false);
    CardBack->SetActive(true);
    CardDisabled->SetActive(false);
    OwnedSwitch.Set(Ownership::Owned);
    ShowFace(card);
    NewBadge->SetActive(isNew);
}

void AlbumCardUI::DisplayInAlbum(const game::AlbumEventComponent& event, int cardEtid) {
    CardBack->SetActive(false);
    CardFront->SetActive(true);
    const game::AlbumEventState& state = AlbumEventManager::GetAlbumEventState(event.event_etid());
    const auto owned = state.owned_cards().find(cardEtid);
    const bool isOwned = owned != state.owned_cards().end();
    OwnedSwitch.Set(isOwned ? Ownership::Owned : Ownership::NotOwned);
    // An id without a template leaves the previous face in place; ownership and badge are still
    // updated.
    if (const game::EntityTemplate* card = GameState::Player->GetEntityTemplateById(cardEtid)) {
        ShowFace(card->components().album_card());
    }
    // The same views are reused from page to page, so a card not owned must not keep another card's badge.
    NewBadge->SetActive(isOwned && owned->second.is_new());
}

Task<> AlbumCardUI::StartFlipping(float delaySeconds) {
    // 0.25 seconds become 250 milliseconds; a fraction of a millisecond is cut off.
    co_await Delay(std::chrono::milliseconds(TruncateToInt(delaySeconds * 1000)));
    // Not awaited, so a caller waiting for StartFlipping resumes as the turn begins, not when it
    // ends.
    WrapErrors(FlipCard());
}

Task<> AlbumCardUI::FlipCard() {
    ServiceLocator::Sound->PlayClip(FlipSound);
    // The front appears before the clip starts and the back goes only after the clip's full
    // length, so both sides are there while the card turns.
    CardFront->SetActive(true);
    CardAnimation->Play(CardAnimationClip);
    co_await Delay(std::chrono::milliseconds(TruncateToInt(CardAnimation->Length(CardAnimationClip) * 1000)));
    CardBack->SetActive(false);
}

} // namespace glimmer
