/*
 * Keeps a strip of offer buttons in step with the offers that now run. The strip polls until the
 * offer service is enabled, renders once, and then renders again on three kinds of player event. A
 * render takes the active offers up to a limit, drops the buttons of the others, builds those it
 * lacks, and then puts buttons and fillers in place. The map from offer id to button object is the
 * state that these steps share. Each button refreshes its own countdown and reads the player's
 * current offer state, so one that stays needs no new `Init`.
 */
#include "ui/featurebar/LTOHUD.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "common/Timestamps.h"
#include "engine/core/Clock.h"
#include "events/ModelEventBus.h"
#include "monetization/offers/LTOManager.h"
#include "player/Player.h"
#include "player/records/LTOState.h"
#include "ui/offers/LTOPresentationComponents.h"
#include "ui/offers/LTOPromptDialog.h"

namespace glimmer {
namespace {

constexpr double ButtonTickSeconds = 0.2;
constexpr auto DefaultButtonPath = "UI/LTO/LTOHUDButton";

// An unknown id yields protobuf's default instance, which lives as long as the program, so callers
// may keep the reference and need no null check.
const game::LimitedTimeOfferComponent& OfferOf(int offerEtid) {
    const game::EntityTemplate* offer = GameState::Player->GetEntityTemplateById(offerEtid);
    return offer ? offer->components().lto() : game::LimitedTimeOfferComponent::default_instance();
}

int DisplayPriority(int offerEtid) {
    return OfferOf(offerEtid).display_priority();
}

} // namespace

GLIMMER_SCRIPT(LTOHUDFiller);
GLIMMER_SCRIPT(LTOHUDGroup);
GLIMMER_SCRIPT(LTOHUDButton);
GLIMMER_SCRIPT(LTOHUD);

// The button

void LTOHUDButton::Init(const game::LTOState& state, Ref<Behaviour> holder) {
    // Copied, because `State` falls back on it once the player has no state for the offer. `Init`
    // must therefore run before anything that calls `State`.
    _initialState = std::make_shared<game::LTOState>(state);
    _offerEtid = state.entity_template_id();
    _holder = holder;
    // Forgets what was last written, so that the new offer's time is written even if it is close
    // to the old one's.
    _timeRemainingText.Forget();
    UpdateTimeRemaining();
    SetDiscountLabel();
    if (Config().has_presentation()) {
        LTOPresentationComponents::SetPresentation(*this, Config().presentation());
    }
}

const game::LimitedTimeOfferComponent& LTOHUDButton::Config() const {
    return OfferOf(_offerEtid);
}

const game::LTOState& LTOHUDButton::State() const {
    const game::LTOState* current = FindLtoState(*GameState::Player, _offerEtid);
    return current ? *current : *_initialState;
}

bool LTOHUDButton::Expired() const {
    return !State().has_expires_on() || ToDateTime(State().expires_on()) < GameTime::Now();
}

bool LTOHUDButton::Completed() const {
    return !CanStillPurchase(State());
}

void LTOHUDButton::UpdateTimeRemaining() {
    if (!TimeRemainingCaption) {
        return;
    }
    // Noted even when the text stays the same, so the next look comes only after the full tick:
    // from 10.0, past 10.2.
    _lastTick = Clock::Realtime();
    const TimeSpan remaining =
        State().has_expires_on() ? ToDateTime(State().expires_on()) - GameTime::Now() : TimeSpan::Zero();
    if (remaining <= TimeSpan::Zero()) {
        // Should the offer's end move into the future later, the time must replace the expired
        // text, so the memo may not hold the old time.
        _timeRemainingText.Forget();
        TimeRemainingCaption->SetText(Loc::alize(LocalizationSheet::IAPLocalizationSheet, "lto_expired"));
    } else if (_timeRemainingText.IsDue(remaining)) {
        TimeRemainingCaption->SetText(StringUtils::FormatTime(remaining, 2));
    }
}

void LTOHUDButton::SetDiscountLabel() {
    if (DiscountLabel) {
        const std::string& key = Config().discount_key();
        DiscountLabel->SetText(key.empty() ? "" : Loc::alize(LocalizationSheet::IAPLocalizationSheet, key));
    }
}

void LTOHUDButton::Update() {
    if (Clock::Realtime() > _lastTick + ButtonTickSeconds) {
        UpdateTimeRemaining();
    }
}

void LTOHUDButton::OnClick() {
    WrapErrors(LTOPromptDialog::Display(OfferEtid()));
}

// The strip

void LTOHUD::Awake() {
    if (GameState::Player) {
        auto& events = GameState::Player->Events();
        events.Subscribe<game::StartLTOModelEvent>(this, &LTOHUD::OnUpdateEvent);
        events.Subscribe<game::MarkLTOCompleteModelEvent>(this, &LTOHUD::OnUpdateEvent);
        events.Subscribe<game::ConsumablePurchasedModelEvent>(this, &LTOHUD::OnUpdateEvent);
    }
}

// With `allInFirstGroup` the limit is `maxOffers`, or 1 when unset; otherwise each group takes one
// button, so three groups allow three.
int LTOHUD::GetMaxButtons() const {
    return Setting<bool>("allInFirstGroup") ? Setting<int>("maxOffers", 1) : EventLayoutGroups.Count();
}

std::vector<int> LTOHUD::ShownOffers() const {
    std::vector<int> shown;
    for (const auto& [offerEtid, button] : _currentLTOButtons) {
        shown.push_back(offerEtid);
    }
    // Lower numbers come first. The map yields ids in ascending order and the sort is stable, so
    // offers of equal priority stay ordered by id.
    std::ranges::stable_sort(shown, {}, DisplayPriority);
    return shown;
}

Task<> LTOHUD::Render() {
    std::vector<int> offers;
    if (ServiceLocator::LTO) {
        for (const game::EntityTemplate* offer : ServiceLocator::LTO->GetActiveLtos()) {
            offers.push_back(offer->entity_template_id());
        }
    }
    // The cut follows the service's order, before any sorting: display priority arranges the
    // chosen offers but does not choose them. A `maxOffers` of -1 compares as less than an empty
    // list, and `max` then turns it into 0.
    if (std::cmp_greater(offers.size(), GetMaxButtons())) {
        offers.resize(std::max(GetMaxButtons(), 0));
    }
    // Drops ended offers first, so that `Relay` and `RenderFillers` count only buttons that
    // remain.
    std::erase_if(_currentLTOButtons, [&](const auto& entry) {
        if (std::ranges::find(offers, entry.first) != offers.end()) {
            return false;
        }
        entry.second->DestroyImmediate();
        return true;
    });
    for (const int offerEtid : offers) {
        if (!_currentLTOButtons.contains(offerEtid)) {
            co_await BuildLTOHudButton(offerEtid);
        }
    }
    // Needed even when nothing was built, since a dropped button shifts those after it.
    Relay();
    RenderFillers();
    if (Setting<bool>("hideWhenEmpty")) {
        SetActive(!_currentLTOButtons.empty());
    }
}

Task<> LTOHUD::BuildLTOHudButton(int offerEtid) {
    const game::LTOState* state = FindLtoState(*GameState::Player, offerEtid);
    if (!state || EventLayoutGroups.empty()) {
        co_return;
    }
    const game::LimitedTimeOfferComponent& config = OfferOf(offerEtid);
    const std::string path = config.has_presentation() && !config.presentation().hud_path().empty()
                                 ? config.presentation().hud_path()
                                 : DefaultButtonPath;
    // Taken before the asset is created, so that `Init` does not rely on the pointer into the
    // player's records.
    const game::LTOState copy = *state;
    // The first group is only a starting place; `Relay` moves the button to its own.
    const Ref<GameObject> object = ServiceLocator::AssetManager->CreateAsset(path, *EventLayoutGroups[0]->Container);
    if (!object) {
        co_return;
    }
    const Ref<LTOHUDButton> button = object->GetComponent<LTOHUDButton>();
    // A render that overlapped this one may have built the offer's button meanwhile.
    if (!button || _currentLTOButtons.contains(offerEtid)) {
        object->DestroyImmediate();
        co_return;
    }
    button->Init(copy);
    _currentLTOButtons[offerEtid] = object;
}

void LTOHUD::Relay() {
    const bool allInFirstGroup = Setting<bool>("allInFirstGroup");
    for (int index = 0; const int offerEtid : ShownOffers()) {
        const Ref<GameObject>& button = _currentLTOButtons.at(offerEtid);
        if (allInFirstGroup) {
            // Needs no check for an empty list: without groups no button is ever built, and the
            // loop has nothing to visit.
            button->SetParent(*EventLayoutGroups[0]->Container);
            button->SetSiblingIndex(index);
        } else if (std::cmp_less(index, EventLayoutGroups.size())) {
            button->SetParent(*EventLayoutGroups[index]->Container);
            button->StretchOverParent();
        }
        ++index;
    }
}

void LTOHUD::RenderFillers() {
    const int buttons = static_cast<int>(_currentLTOButtons.size());
    for (int index = 0; LTOHUDGroup * group : EventLayoutGroups) {
        LTOHUDFiller& filler = *group->Filler;
        // Compares counts, not actual places: with three groups and one button, the first filler
        // hides and the other two show. Under `allInFirstGroup`, two buttons in the first group
        // also hide the second group's filler.
        if (index < buttons) {
            filler.SetActive(false);
        } else {
            filler.SetActive(true);
            filler.Render();
        }
        ++index;
    }
}

void LTOHUD::Update() {
    if (_ltoEnabled) {
        return;
    }
    if (ServiceLocator::LTO && ServiceLocator::LTO->IsEnabled()) {
        // Set before the render starts, so that the next frame does not start another.
        _ltoEnabled = true;
        WrapErrors(Render());
    } else {
        RenderFillers();
    }
}

} // namespace glimmer
