#include "ui/lobby/carousel/LobbyCarouselView.h"

#include "base/AssetManager.h"
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Random.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "game/daily/DailyChallengeManager.h"
#include "game/quibbo/QuibboManager.h"
#include "meta/pickprize/PickPrizeManager.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"
#include "meta/temple/TempleManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/piggybank/PiggyBankManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/dueljourney/DuelJourneyCards.h"
#include "ui/events/EventLobbyItems.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LobbyCarouselView"};
constexpr float Middle = 0.5f;
constexpr float AdvanceDuration = 0.5f;

/// The layout's settings that hold each kind's asset path, in the order of `CarouselItemType`.
constexpr std::array PathSettings{
    "quibboPath",           "dailyChallengePath",      "eventPath",     "eventPath",  "suggestedMatchPath",
    "duelJourneyEventPath", "seasonalAchievementPath", "pickPrizePath", "templePath", "dailyTasksPath",
    "piggyBankPath"};

using RequestedItems = std::vector<std::shared_ptr<CarouselScrollerItemData>>;

CarouselScrollerItemData& Request(RequestedItems& items, CarouselItemType type) {
    items.push_back(std::make_shared<CarouselScrollerItemData>());
    items.back()->Type = static_cast<int>(type);
    return *items.back();
}

Task<RequestedItems> GetRequestedListItemTypes() {
    RequestedItems items;
    if (PiggyBankManager::IsUnlocked()) {
        Request(items, CarouselItemType::PiggyBank);
    }
    if (Feature::IsUnlocked(KnownETs::FeatureDailyTasks)) {
        Request(items, CarouselItemType::DailyTasks);
    }
    if (ServiceLocator::Temple && ServiceLocator::Temple->ShouldShoudFeatureElements()) {
        Request(items, CarouselItemType::Temple);
    }
    if (ServiceLocator::PickPrize && PickPrizeManager::IsUnlocked()) {
        Request(items, CarouselItemType::PickPrize);
    }
    if (DailyChallengeManager::IsDailyChallengeAvailable()) {
        Request(items, CarouselItemType::DailyChallenge);
    }
    if (ServiceLocator::QuibboManager->IsFeatureUnlocked()) {
        Request(items, CarouselItemType::Quibbo);
    }
    if (const std::optional<CarouselItemType> event = ScoreEventCarouselItem()) {
        Request(items, *event);
    }
    if (const auto suggestions = ServiceLocator::SuggestedMatchManager->GetSuggestedMatches(0); !suggestions.empty()) {
        const SuggestedMatch chosen = suggestions[Random::Shared().Next(static_cast<int>(suggestions.size()))];
        Request(items, CarouselItemType::SuggestedMatch).Suggestion = chosen;
        co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(std::vector(1, chosen.BotId));
    }
    if (ShouldFeatureDuelJourney()) {
        Request(items, CarouselItemType::DuelJourneyEvent);
    }
    if (ServiceLocator::SeasonalAchievements && ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement()) {
        Request(items, CarouselItemType::SeasonalAchievement);
    }
    if (items.empty()) {
        Log.Error("Found zero Requested ListItem Types, carousel will be empty!");
    }
    co_return items;
}

} // namespace

GLIMMER_SCRIPT(LobbyCarouselView);

void LobbyCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    // The list also sets a cell up when it merely scrolls back into sight.
    if (_initialized && cellData && cellData == Data) {
        return;
    }
    BaseScrollerCellView::Setup(std::move(cellData));
    if (!std::exchange(_initialized, true)) {
        Initialize();
    }
    WrapErrors(ReloadData());
}

void LobbyCarouselView::Initialize() {
    _usesWheel = GameState::Player->GetExperimentVariant(ExperimentNames::Carousel) > 0;
    CarouselScroller->SetActive(_usesWheel);
    CarouselScroller->Init(*this);
    CarouselScroller->OnScrolled.Subscribe(this, &LobbyCarouselView::SetActiveCarouselDot);
    CarouselScroller->OnDragBegin.Subscribe(this, [this] { ToggleAutoScroll(false); });
    CarouselScroller->OnDragEnd.Subscribe(this, [this] {
        ToggleAutoScroll(true);
        RestartAutoScroll();
    });
    Scroller->SetActive(!_usesWheel);
    Scroller->SetSource(this);
    Scroller->Scrolled.Subscribe(this, &LobbyCarouselView::SetActiveCarouselDot);
    GameState::Player->SubscriptionStatusChanged.Subscribe(this, &LobbyCarouselView::ReloadData);
}

Task<> LobbyCarouselView::ReloadData() {
    try {
        const RequestedItems requested = co_await GetRequestedListItemTypes();
        // A new cell gets its width only after it has been set up.
        co_await EndOfFrame();
        if (IsDestroyed()) {
            co_return;
        }
        _autoScrollTimer = Setting<float>("timeToAutoScrollFirst");
        _items.clear();
        for (const auto& data : requested) {
            if (Prefab itemTemplate = LoadItemTemplate(static_cast<CarouselItemType>(data->Type))) {
                _items.push_back({data, std::move(itemTemplate)});
            }
        }
        UpdateDots();
        if (_usesWheel) {
            CarouselScroller->Reload();
        } else {
            ReloadList();
        }
        SetActiveCarouselDot();
    } catch (const std::exception& error) {
        Log.Error("Caught exception in LobbyCarouselView.ReloadData: {}", error.what());
    }
}

Prefab LobbyCarouselView::LoadItemTemplate(CarouselItemType type) const {
    const char* setting = PathSettings.at(static_cast<std::size_t>(type));
    const auto path = Setting<std::string>(setting);
    if (path.empty()) {
        Log.Error("Item at path {} does not exist for item {}", setting, static_cast<int>(type));
        return {};
    }
    return ServiceLocator::AssetManager->LoadAsset(path);
}

void LobbyCarouselView::ReloadList() {
    const bool hasMany = _items.size() >= 2;
    Scroller->Set("loop", hasMany);
    Scroller->Set("snap", hasMany);
    Scroller->ReloadData();
    if (hasMany) {
        WrapErrors(Scroller->JumpToDataIndex(0, {.ScrollerOffset = Middle, .CellOffset = Middle}));
    }
}

Ref<CarouselScrollerItem> LobbyCarouselView::GetItem(glimmer::CarouselScroller& scroller, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= GetItemCount()) {
        Log.Error("dataIndex ({}) out of range - count: {}", dataIndex, GetItemCount());
        return nullptr;
    }
    const Item& item = _items[static_cast<std::size_t>(dataIndex)];
    return Fill(scroller.RecycleOrCreateItem(item.Template), item);
}

float LobbyCarouselView::GetCellViewSize(int /*dataIndex*/) {
    return _items.size() == 1 ? Scroller->ViewportLength() : Setting<float>("carouselItemWidth");
}

Ref<ListCell> LobbyCarouselView::GetCellView(RecyclingList& list, int dataIndex) {
    const Item& item = _items.at(dataIndex);
    return Fill(list.GetCellView<CarouselScrollerItem>(item.Template), item);
}

Ref<CarouselScrollerItem> LobbyCarouselView::Fill(const Ref<CarouselScrollerItem>& view, const Item& item) {
    view->OnRefreshNeeded = Guarded(this, &LobbyCarouselView::ReloadData);
    view->Setup(item.Data);
    return view;
}

void LobbyCarouselView::ScrollToItemType(CarouselItemType itemType) {
    const auto item = std::ranges::find(_items, static_cast<int>(itemType), [](auto& each) { return each.Data->Type; });
    if (item == _items.end()) {
        return;
    }
    const int index = static_cast<int>(item - _items.begin());
    if (_usesWheel) {
        CarouselScroller->ScrollToItem(index, true, true);
    } else {
        WrapErrors(Scroller->JumpToDataIndex(index, {.ScrollerOffset = Middle, .CellOffset = Middle}));
    }
}

int LobbyCarouselView::MiddleIndex() const {
    return _usesWheel ? CarouselScroller->MiddleIndex() : Scroller->DataIndexAt(Middle);
}

void LobbyCarouselView::Update() {
    if (Tutorial::IsScriptActive() || !_autoScrollEnabled || _items.size() < 2) {
        return;
    }
    _autoScrollTimer -= Clock::DeltaTime();
    if (Scroller->IsDragging()) {
        RestartAutoScroll();
    } else if (_autoScrollTimer <= 0) {
        RestartAutoScroll();
        Advance();
    }
}

void LobbyCarouselView::Advance() {
    if (_usesWheel) {
        CarouselScroller->ScrollToItem(CarouselScroller->ItemIndex() + 1, false, false);
        return;
    }
    WrapErrors(Scroller->JumpToDataIndex((MiddleIndex() + 1) % GetItemCount(),
                                         {.ScrollerOffset = Middle,
                                          .CellOffset = Middle,
                                          .Duration = AdvanceDuration,
                                          .LoopDirection = ListJump::Direction::Forward}));
}

void LobbyCarouselView::UpdateDots() {
    while (_dotInstances.size() < _items.size()) {
        _dotInstances.push_back(_dotTemplate.Instantiate<CarouselDot>(Dots));
    }
    for (std::size_t index = 0; index < _dotInstances.size(); ++index) {
        _dotInstances[index]->SetActive(index < _items.size());
    }
}

void LobbyCarouselView::SetActiveCarouselDot() {
    const int middle = MiddleIndex();
    for (int index = 0; const Ref<CarouselDot>& dot : _dotInstances) {
        dot->Toggle(index++ == middle);
    }
}

} // namespace glimmer
