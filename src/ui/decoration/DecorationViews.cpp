/*
 * Plays the decoration worlds in the lobby tab and in a screen of its own, and shows the gallery
 * and the rewards of a finished world. A finished task reaches a view through the task service's
 * event; the view refreshes its list, lets the world play the change and, once the group has no
 * active task left, has the world recorded and brings in the next one behind an overlay. Both
 * views keep the world they show in a field, because the current world can move on while they
 * wait. A world left finished but unrecorded is caught when a view sets up.
 */
#include "ui/decoration/DecorationViews.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/animation/Tween.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "events/ModelEventBus.h"
#include "meta/decoration/DecorationCommands.h"
#include "meta/decoration/TaskManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/settings/SettingsDialog.h"
#include "ui/widgets/Tooltip.h"
#include "ui/widgets/rewards/FlyUpText.h"
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

namespace glimmer {
namespace {

constexpr Logger SceneLog{"DecorationScene"};

/// Fades the overlay over the world in, or out again.
Task<> FadeOverlay(Ref<GameObject> overlay, bool in) {
    // Made transparent before it is switched on, or it would flash at its last alpha. Fading out
    // starts from whatever alpha it has, and the object is switched off only at the end.
    if (in) {
        overlay->SetAlpha(0);
        overlay->SetActive(true);
    }
    co_await Tweens::Fade(*overlay, in ? 1 : 0, DecorationWorldHost::FadeSeconds);
    overlay->SetActive(in);
}

std::vector<game::Grant> GrantsOf(const game::PlayerCommandResult& result) {
    const auto& grants = result.generic_grants_command_result().grants();
    return {grants.begin(), grants.end()};
}

// The cost is the amount of the first required item alone, 0 if the task needs none. The level is
// "2" for a task with any prerequisite, however many there are, and "1" for one without.
void CountPurchase(int taskEtid) {
    const game::TaskComponent& task = GameState::Player->RequireEntityTemplate(taskEtid).components().task();
    Stats::Count(StatsAction::build_buy_item,
                 {{StatsProp::cost, task.required_items().empty() ? 0 : task.required_items(0).amount()},
                  {StatsProp::item_id, Loc::alize(task.presentation().name())},
                  {StatsProp::level_upgrade, task.required_completed_tasks().empty() ? "1" : "2"}});
}

/// What a task pays when it is done rises from the world, so that no gem comes without a word.
void ShowTaskRewards(int taskEtid) {
    const auto& rewards = GameState::Player->RequireEntityTemplate(taskEtid).components().task().completion_rewards();
    if (!rewards.empty()) {
        WrapErrors(FlyUpText::Play(std::vector<game::Grant>(rewards.begin(), rewards.end())));
    }
}

} // namespace

GLIMMER_SCRIPT(DecorationTabContent);
GLIMMER_SCRIPT(DecorationScene);
GLIMMER_SCRIPT(DecorationHudButton);
GLIMMER_SCRIPT(DecorationWorldListItemView);
GLIMMER_SCRIPT(DecorationWorldListView);
GLIMMER_SCRIPT(DecorationCompletedDialog);
GLIMMER_SCRIPT(DecorationGalleryDialog);

// 0 stands for no current world; callers that need a world test for it.
int DecorationWorldHost::CurrentWorldEtid() {
    const game::DecorationWorldTuning* world = DecorationWorlds::Current(*GameState::Player);
    return world ? world->task_world_etid() : 0;
}

std::string DecorationWorldHost::CurrentGroup() {
    return DecorationWorlds::GroupOf(CurrentWorldEtid());
}

// Checks twice, because two calls for one world can both pass the record test before either
// command has run. The command's answer then decides which of them shows the rewards. The dialog
// is awaited, so a caller moves on to the next world only after it has closed.
Task<bool> DecorationWorldHost::CompleteWorld(int world) {
    if (Contains(GameState::Player->Record().completed_decoration_worlds(), world)) {
        co_return false;
    }
    // Kept before the world is reported: a crash a moment later neither has it completed, paid and reported again
    // nor loses it.
    const game::PlayerCommandResult result =
        co_await EnqueueAndSave(DecorationWorldCompletedCommand::Create({.TaskWorldEtid = world}));
    // The command answers a world that it found recorded already without its rewards.
    if (!result.has_generic_grants_command_result()) {
        co_return false;
    }
    co_await DecorationCompletedDialog::Display(GrantsOf(result));
    co_return true;
}

Task<bool> DecorationWorldHost::CompleteFinishedWorld() {
    const int world = CurrentWorldEtid();
    if (world == 0 || Contains(GameState::Player->Record().completed_decoration_worlds(), world)) {
        co_return false;
    }
    const TaskManager& tasks = *ServiceLocator::Task;
    const std::vector<int> all = tasks.GetAllTasksInGroup(CurrentGroup());
    // A group without tasks is not a finished one: all_of is true for an empty range, and such a
    // world would be recorded and paid at once.
    const bool finished =
        !all.empty() && std::ranges::all_of(all, [&](int task) { return tasks.IsTaskComplete(task); });
    if (!finished) {
        co_return false;
    }
    co_return co_await CompleteWorld(world);
}

void DecorationTabContent::Init(TabButton& button) {
    BaseHomeTabContent::Init(button);
    // The base is initialized at each call, the part below only at the first: a second run would
    // set the world up again and subscribe the tab twice.
    if (std::exchange(_isInitialized, true)) {
        return;
    }
    SetupWorld();
    ServiceLocator::Task->onTaskCompleted.Subscribe(this, &DecorationTabContent::OnTaskCompleted);
}

void DecorationTabContent::OnDestroy() {
    // The task event is held from the first Init until here, unlike the wallet's, which comes and
    // goes with Subscribe and Unsubscribe. The service may be gone before the tab is.
    if (ServiceLocator::Task) {
        ServiceLocator::Task->onTaskCompleted.Unsubscribe(this);
    }
    BaseHomeTabContent::OnDestroy();
}

void DecorationTabContent::Subscribe() {
    BaseHomeTabContent::Subscribe();
    GameState::Player->Events().Subscribe<game::ResourceChangedModelEvent>(this,
                                                                           &DecorationTabContent::OnWalletChanged);
}

void DecorationTabContent::Unsubscribe() {
    BaseHomeTabContent::Unsubscribe();
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::ResourceChangedModelEvent>(this);
    }
}

void DecorationTabContent::OnWalletChanged() {
    // The flag is up while HandleTaskCompleted runs, which refreshes the list itself. By then the
    // current world may be the next one already, and Setup would list its tasks while the old
    // world is still on screen.
    if (!TaskListViewElement->DisableCompletingTasks) {
        Setup();
        WorldViewElement->UpdateWorldTasks();
    }
}

void DecorationTabContent::SetupWorld() {
    _sequence = SetupWorldAsync();
    WrapErrors(_sequence);
}

Task<> DecorationTabContent::SetupWorldAsync() {
    // Comes before the current world is read, since recording a world can change which one that
    // is. The list is set up again only in that case.
    if (co_await DecorationWorldHost::CompleteFinishedWorld()) {
        Setup();
    }
    _worldEt = DecorationWorldHost::CurrentWorldEtid();
    if (_worldEt != 0) {
        co_await WorldViewElement->Setup(_worldEt);
    }
}

void DecorationTabContent::Setup() {
    TaskListViewElement->Setup(DecorationWorldHost::CurrentGroup());
}

void DecorationTabContent::Display() {
    BaseHomeTabContent::Display();
    Player& player = *GameState::Player;
    if (player.GetFlag(TutorialFlag) <= 0) {
        DecorateTutorialDialog::Display();
        WrapErrors(MarkTutorialSeen());
    }
    Setup();
    Stats::Count(StatsAction::build_view_ui);
}

void DecorationTabContent::OnTaskCompleted(int completedTaskEtid, std::vector<int> newTaskEtids) {
    // The event's handler cannot wait, so the coroutine runs on its own and is kept for
    // Sequence(). The ids are passed by value, as the coroutine needs them after the event has
    // returned.
    _sequence = HandleTaskCompleted(completedTaskEtid, std::move(newTaskEtids));
    WrapErrors(_sequence);
}

Task<> DecorationTabContent::HandleTaskCompleted(int completedTaskEtid, std::vector<int> newTaskEtids) {
    const Ref<TaskListView> list = TaskListViewElement.Get();
    list->DisableCompletingTasks = true;
    // An error on the way must not leave the list dead.
    const ScopeGuard enable([list] {
        // Runs on every way out, the early returns included. The list is tested because the view
        // may have gone during one of the waits.
        if (list) {
            list->DisableCompletingTasks = false;
        }
    });
    CountPurchase(completedTaskEtid);
    ShowTaskRewards(completedTaskEtid);
    // Ends the badge's current round, so that the next task that can be completed lights it for a
    // full 12 hours, even if it was being held off.
    co_await Enqueue(SetFlagCommand::Create({.FlagName = BadgeFlag, .FlagValue = 0}));
    const std::string group = DecorationWorlds::GroupOf(_worldEt);
    list->Setup(group);
    co_await WorldViewElement->HandleTaskCompleted(completedTaskEtid, std::move(newTaskEtids));
    if (!ServiceLocator::Task->GetActiveTasksInGroup(group).empty()) {
        co_return;
    }
    // The world is the one this tab has played, whichever world is current by now.
    const bool completed = co_await DecorationWorldHost::CompleteWorld(_worldEt);
    // The last world stays on show once it is done.
    if (DecorationWorldHost::CurrentWorldEtid() == _worldEt) {
        co_return;
    }
    if (completed) {
        Stats::Count(
            StatsAction::build_scenario_complete,
            {{StatsProp::scenario, std::to_string(GameState::Player->Record().completed_decoration_worlds_size())}});
    }
    // The world shown, its view and its rows change only once the overlay is opaque, so the swap
    // is not seen.
    co_await FadeOverlay(TransitionOverlay.Get(), true);
    _worldEt = DecorationWorldHost::CurrentWorldEtid();
    WrapErrors(WorldViewElement->Setup(_worldEt));
    Setup();
    co_await FadeOverlay(TransitionOverlay.Get(), false);
}

void DecorationTabContent::OnGalleryClicked() {
    WrapErrors(DecorationGalleryDialog::Display());
}

void DecorationTabContent::OnSettingClicked() {
    WrapErrors(SettingsDialog::Display());
}

Task<> DecorationTabContent::MarkTutorialSeen() {
    // Saved before it is counted: a crash a moment later neither shows the lesson again nor counts it twice.
    if ((co_await EnqueueAndSave(SetFlagCommand::Create({.FlagName = TutorialFlag, .FlagValue = 1}))).successful()) {
        Stats::Count(StatsAction::build_trigger_explanations, {{StatsProp::type, "FTUE"}});
    }
}

// Opened by hand, the lesson leaves the tutorial flag alone and is counted as a tap.
void DecorationTabContent::OnTutorialClicked() {
    DecorateTutorialDialog::Display();
    Stats::Count(StatsAction::build_trigger_explanations, {{StatsProp::type, "tap"}});
}

Task<> DecorationScene::Setup(std::any /*arguments*/) {
    if (GameState::FeatureBar) {
        GameState::FeatureBar->HideImmediate();
    }
    co_await SetupWorld();
}

Task<> DecorationScene::SetupWorld() {
    co_await DecorationWorldHost::CompleteFinishedWorld();
    _worldEt = DecorationWorldHost::CurrentWorldEtid();
    co_await WorldView->Setup(_worldEt);
    TaskList->Setup(DecorationWorlds::GroupOf(_worldEt));
    // This method runs again for each next world, but the event must be subscribed once only, or a
    // finished task would be handled twice. CleanUp resets the flag, so the scene can be set up
    // anew.
    if (!std::exchange(_isSubscribed, true)) {
        ServiceLocator::Task->onTaskCompleted.Subscribe(this, &DecorationScene::OnTaskCompleted);
    }
}

void DecorationScene::CleanUp() {
    ScreenView::CleanUp();
    if (ServiceLocator::Task) {
        ServiceLocator::Task->onTaskCompleted.Unsubscribe(this);
    }
    _isSubscribed = false;
}

void DecorationScene::OnTaskCompleted(int completedTaskEtid, std::vector<int> newTaskEtids) {
    _sequence = HandleTaskCompleted(completedTaskEtid, std::move(newTaskEtids));
    WrapErrors(_sequence);
}

Task<> DecorationScene::HandleTaskCompleted(int completedTaskEtid, std::vector<int> newTaskEtids) {
    ShowTaskRewards(completedTaskEtid);
    const std::string group = DecorationWorlds::GroupOf(_worldEt);
    // The rows follow the purchase at once, so that the task just done is not offered again while the world plays.
    TaskList->Setup(group);
    co_await WorldView->HandleTaskCompleted(completedTaskEtid, std::move(newTaskEtids));
    // The scene does not listen to the wallet, so what changed while the world played reaches the
    // rows only through this second setup.
    TaskList->Setup(group);
    if (!ServiceLocator::Task->GetActiveTasksInGroup(group).empty()) {
        co_return;
    }
    co_await DecorationWorldHost::CompleteWorld(_worldEt);
    if (DecorationWorldHost::CurrentWorldEtid() == _worldEt) {
        co_return;
    }
    SceneLog.Info("On to the next world");
    co_await FadeOverlay(TransitionOverlay.Get(), true);
    // Looks for a finished world again before it picks the current one, so a next world whose
    // tasks are all done already is recorded too.
    co_await SetupWorld();
    co_await FadeOverlay(TransitionOverlay.Get(), false);
}

void DecorationScene::OnGalleryClicked() {
    WrapErrors(DecorationGalleryDialog::Display());
}

void DecorationHudButton::OnClick() {
    if (!Feature::IsUnlocked(KnownETs::FeatureDecoration)) {
        // Above the last button of a full bar the bubble would stand half off the screen.
        constexpr float CanvasHalfWidth = 540;
        constexpr float EdgeMargin = 8;
        const float reach = CanvasHalfWidth - EdgeMargin - Tooltip->Get<float>("maximumWidth") / 2;
        const float x = Tooltip->WorldPosition().X;
        // Moves the bubble just far enough to keep its edge 8 units inside the canvas. With a
        // maximum width of 400, `reach` is 540 - 8 - 200 = 332: at x = 450 the shift is 332 - 450
        // = -118, at x = -450 it is 118, and between -332 and 332 it is 0. The two terms are never
        // both at work as long as `reach` is not negative, that is, up to a width of 1064.
        Tooltip->Set("shift", static_cast<double>(std::min(0.f, reach - x) + std::max(0.f, -reach - x)));
        Tooltip->Show(Loc::alize("decoration_locked_tooltip"));
        return;
    }
    // Its way leads to the decoration tab, wherever the lobby keeps it.
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        // The name must match the one under which InstallDecoration offers the tab.
        lobby->OpenTab("decoration");
    }
}

// Adds its rows to those already there, so it is meant to run once for a view, as the gallery
// dialog does when it shows.
void DecorationWorldListView::Setup() {
    const Player& player = *GameState::Player;
    const TaskManager& tasks = *ServiceLocator::Task;
    const auto& sequence = player.Tuning().decoration_world_sequence();
    const int completedWorlds = player.Record().completed_decoration_worlds_size();
    for (int index = 0; index < sequence.size(); ++index) {
        const game::DecorationWorldTuning& world = sequence.at(index);
        const std::vector<int> all = tasks.GetAllTasksInGroup(DecorationWorlds::GroupOf(world.task_world_etid()));
        const auto done =
            static_cast<int>(std::ranges::count_if(all, [&](int task) { return tasks.IsTaskComplete(task); }));
        const Ref<DecorationWorldListItemView> item =
            ListItemViewTemplate.Instantiate<DecorationWorldListItemView>(*ItemContainer);
        if (!item) {
            continue;
        }
        _items.push_back(item);
        item->SetActive(true);
        using Look = DecorationWorldListItemView::Look;
        // Completed goes by the world's id, active by the number of worlds recorded: with two
        // recorded, the world at index 2 is the active one. This relies on worlds being completed
        // in the order of the sequence. Once all are recorded, no index matches and none is
        // active.
        const auto state = Contains(player.Record().completed_decoration_worlds(), world.task_world_etid())
                               ? Look::Completed
                           : index == completedWorlds ? Look::Active
                                                      : Look::Locked;
        item->StateSwitch.Set(state);
        if (state == Look::Active) {
            WrapErrors(item->TaskWorldPreview->SetupPreview(world.task_world_etid(), false));
        } else {
            WrapErrors(SetCompletedImage(item, world.completed_gallery_image(), state == Look::Locked));
        }
        // No tasks make an empty bar, not a full one or none at all.
        const float share = all.empty() ? 0.0f : static_cast<float>(done) / static_cast<float>(all.size());
        // The bar is a part of its parent's width: 3 of 12 tasks on a track of 400 make 100.
        // Without a parent there is nothing to measure, and the width is 0.
        const Ref<GameObject> track = item->ProgressBar->Parent();
        item->ProgressBar->SetWidth(track ? track->Size().X * share : 0);
        item->ProgressBar->SetActive(share > 0);
        item->ProgressLabel->SetText(fmt::format("{}/{}", Culture::Current().Grouped(done),
                                                 Culture::Current().Grouped(static_cast<int>(all.size()))));
    }
}

Task<> DecorationWorldListView::SetCompletedImage(Ref<DecorationWorldListItemView> listItem, game::AssetRef image,
                                                  bool isLocked) {
    const Ref<GameObject> picture = UIManager::SetImage(*listItem->CompletedImage, image);
    // The picture may be missing or have no color to set. White is set explicitly for a completed
    // world; a locked one gets a dark gray.
    if (picture && picture->Has("color")) {
        picture->Set("color", isLocked ? Color{0.45f, 0.45f, 0.5f, 1} : Color{1, 1, 1, 1});
    }
    co_return;
}

void DecorationCompletedDialog::Show() {
    const std::vector<game::Grant>& rewards = Parameters();
    std::vector<ShopBundleSingleItem*> cells;
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        cells.push_back(ItemTemplate.Instantiate<ShopBundleSingleItem>(*ItemContainer).Get());
    }
    // A cell that could not be made is null and must go before the cells are filled, so there can
    // be fewer cells than rewards.
    std::erase(cells, nullptr);
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(
        cells, rewards, {.IncludeX = false, .IncludeAdFree = true, .PreferHeroIcon = false});
}

void DecorationGalleryDialog::Show() {
    ListView->Setup();
    const Player& player = *GameState::Player;
    // Counts the worlds recorded, not their tasks: two recorded in a sequence of five read "2/5".
    WorldsDoneLabel->SetText(fmt::format("{}/{}",
                                         Culture::Current().Grouped(player.Record().completed_decoration_worlds_size()),
                                         Culture::Current().Grouped(player.Tuning().decoration_world_sequence_size())));
}

} // namespace glimmer
