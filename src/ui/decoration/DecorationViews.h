#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/grants.pb.h"
#include "ui/decoration/TaskList.h"
#include "ui/decoration/TaskWorld.h"
#include "ui/framework/BaseDialog.h"
#include "ui/framework/ScreenView.h"
#include "ui/widgets/tabs/TabContent.h"

#include <vector>

namespace glimmer {

class Tooltip;

/// What the tab and the scene share: the current world, its list of tasks, and the overlay behind which the next
/// world comes in.
class DecorationWorldHost {
public:
    static constexpr float FadeSeconds = 0.5f;

    /// The current world's template; 0 without a sequence.
    static int CurrentWorldEtid();
    static std::string CurrentGroup();
    /// A world whose tasks are all done, but that was left before it was recorded, is recorded now, with its
    /// rewards shown. Answers whether it did.
    static Task<bool> CompleteFinishedWorld();
    /// Records `world`, whose last task has just been done, and shows its rewards. A world that the record already
    /// holds, as another view of it has completed it meanwhile, is neither recorded nor shown again. Answers whether
    /// this call completed it.
    static Task<bool> CompleteWorld(int world);
};

/// The lobby's decoration tab: the current world, its tasks, and the gallery of worlds.
class DecorationTabContent final : public BaseHomeTabContent {
public:
    static constexpr char TutorialFlag[] = "decorate_tutorial";
    static constexpr char BadgeFlag[] = "DecorateBadgeFlag";

    void Init(TabButton& button) override;
    void Display() override;
    void SetupWorld();
    void Setup();
    void OnTaskCompleted(int completedTaskEtid, std::vector<int> newTaskEtids);
    Task<> HandleTaskCompleted(int completedTaskEtid, std::vector<int> newTaskEtids);
    void OnGalleryClicked();
    void OnSettingClicked();
    void OnTutorialClicked();

    /// The world's last sequence, for tests: done once it has finished.
    Task<> Sequence() const { return _sequence; }
    TaskWorldView& WorldView() const { return *WorldViewElement; }
    TaskListView& List() const { return *TaskListViewElement; }

private:
    void OnDestroy() override;
    void Subscribe() override;
    /// Marks the tab's lesson as seen at its first showing and counts it once saved.
    static Task<> MarkTutorialSeen();
    void Unsubscribe() override;
    /// A change of the wallet, a purchase in the shop among them, changes what can be done: rows and signs follow.
    void OnWalletChanged();
    /// Sets the world up, first recording one that was left finished.
    Task<> SetupWorldAsync();

    Element<TaskWorldView> WorldViewElement{this, "worldView"};
    Element<TaskListView> TaskListViewElement{this, "taskListView"};
    Element<> TransitionOverlay{this, "transitionOverlay"};
    Tap _gallery{this, "galleryButton", &DecorationTabContent::OnGalleryClicked};
    Tap _settings{this, "settingsButton", &DecorationTabContent::OnSettingClicked};
    Tap _tutorial{this, "tutorialButton", &DecorationTabContent::OnTutorialClicked};
    int _worldEt = 0;
    bool _isInitialized = false;
    Task<> _sequence = CompletedTask();
};

/// The same as a screen of its own, which nothing in the game opens.
class DecorationScene final : public ScreenView {
public:
    static constexpr char ScreenId[] = "Decoration";

    Task<> Setup(std::any arguments) override;
    void OnTaskCompleted(int completedTaskEtid, std::vector<int> newTaskEtids);
    Task<> HandleTaskCompleted(int completedTaskEtid, std::vector<int> newTaskEtids);
    void OnGalleryClicked();
    void Show() {}
    void OnExit() {}

    Task<> Sequence() const { return _sequence; }

protected:
    void CleanUp() override;

private:
    Task<> SetupWorld();

    Element<TaskWorldView> WorldView{this, "worldView"};
    Element<TaskListView> TaskList{this, "taskListView"};
    Element<> TransitionOverlay{this, "transitionOverlay"};
    Tap _gallery{this, "galleryButton", &DecorationScene::OnGalleryClicked};
    Tap _back{this, "backButton", [this] { Back(); }};
    int _worldEt = 0;
    bool _isSubscribed = false;
    Task<> _sequence = CompletedTask();
};

/// The feature bar's way into the decoration tab; while the feature is locked, a tooltip says so.
class DecorationHudButton final : public Behaviour {
public:
    static constexpr char Layout[] = "UI/Decoration/DecorationHudButton";

    void OnClick();

private:
    Element<glimmer::Tooltip> Tooltip{this, "tooltip"};
    Tap _button{this, "button", &DecorationHudButton::OnClick};
};

/// One world of the gallery: done, being decorated, or still to come.
class DecorationWorldListItemView final : public Behaviour {
public:
    struct Look : LayoutStates<Look> {
        static constexpr State Active{"active"}, Completed{"completed"}, Locked{"locked"};
    };

    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<TaskWorldView> TaskWorldPreview{this, "taskWorldPreview"};
    Element<> ProgressBar{this, "progressBar"};
    Element<TextLabel> ProgressLabel{this, "progressLabel"};
    Element<> CompletedImage{this, "completedImage"};
};

/// Every world of the sequence, in order, with its tasks done out of all.
class DecorationWorldListView final : public Behaviour {
public:
    void Setup();
    static Task<> SetCompletedImage(Ref<DecorationWorldListItemView> listItem, game::AssetRef image, bool isLocked);
    const std::vector<Ref<DecorationWorldListItemView>>& Items() const { return _items; }

private:
    Template ListItemViewTemplate{this, "listItemViewTemplate"};
    Element<> ItemContainer{this, "itemContainer"};
    std::vector<Ref<DecorationWorldListItemView>> _items;
};

/// The rewards of a finished world.
class DecorationCompletedDialog final : public Dialog<std::vector<game::Grant>, bool> {
public:
    static Task<bool> Display(std::vector<game::Grant> rewards) {
        return Open({"UI/Dialogs/DecorationCompletedDialog"}, std::move(rewards), true);
    }

private:
    void Show() override;
    void OnCollectClicked() { CloseWith(true); }

    Template ItemTemplate{this, "itemTemplate"};
    Element<> ItemContainer{this, "itemContainer"};
    Tap _collect{this, "collectButton", &DecorationCompletedDialog::OnCollectClicked};
};

/// The worlds, done and to come.
class DecorationGalleryDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display() { return Open({"UI/Dialogs/DecorationGalleryDialog"}, {}, true); }

private:
    void Show() override;

    Element<DecorationWorldListView> ListView{this, "listView"};
    /// The worlds done out of all.
    Element<TextLabel> WorldsDoneLabel{this, "worldsDoneLabel"};
};

} // namespace glimmer
