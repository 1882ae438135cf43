#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "schema/meta_content.pb.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

// A decoration world: a picture put together from objects, with a marker for each open task.

namespace glimmer {

/// An object or a marker of a world. It shows and hides through its "show" and "hide" clips, whose ends raise
/// "OnShowComplete"; without an animator it appears and goes at once. One transition runs at a time.
class TaskWorldObject : public Behaviour {
public:
    Task<> Show(float animDelay) { return Transition(true, animDelay); }
    Task<> Hide(float animDelay) { return Transition(false, animDelay); }
    Task<> Transition(bool show, float animDelay);
    void AnimatorEvent_OnShowComplete();
    /// Greys the object, for the pictures of finished worlds.
    void SetGrayscaleEnabled(bool enabled);

protected:
    void Awake() override;

private:
    Element<> Content{this, "content"};
    Element<> GrayscaleEffect{this, "grayscaleEffect", Presence::Optional};
    Element<glimmer::Animator> ObjectAnimator{this, "animator", Presence::Optional};
    std::optional<Promise<>> _promise;
};

/// A task's marker, with the sign that the player can do it now.
class TaskWorldMarkerObject final : public TaskWorldObject {
public:
    void Setup(int taskEtid);
    void UpdateUI();
    int TaskEtid() const { return _taskEtid; }

private:
    Element<> CanCompleteIndicator{this, "canCompleteIndicator"};
    int _taskEtid = 0;
};

/// The root of a world's layout: the slots of its objects, in their drawing order, and its markers above them.
class TaskWorldController final : public Behaviour {
public:
    using Objects = std::map<int, Ref<TaskWorldObject>>;

    /// Throws for an object id that the world repeats, which would need a second slot of the same name.
    void Init(const game::TaskWorldComponent& worldComponent);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    Task<> AddTaskToWorld(game::TaskWorldMarkerObjectParams taskParams, bool animateIn, float animDelay);
    Task<> RemoveTaskFromWorld(int taskEtid, bool animateOut, float animDelay);
    Task<> AddItemToWorld(game::TaskWorldObjectParams objParams, bool animateIn, float animDelay);
    Task<> RemoveItemFromWorld(int id, bool animateOut, float animDelay);
    void UpdateWorldTasks();
    void SetGrayscaleEnabled(bool enabled);

    GameObject& ObjectContainer() const { return *Container; }
    bool Interactable = false;

    const Objects& WorldTaskMarkers() const { return _worldTaskMarkers; }
    const Objects& WorldTaskObjects() const { return _worldTaskObjects; }
    /// The untracked objects made so far, which are never removed.
    int UntrackedCount() const { return _untracked; }

private:
    /// The markers' map or the objects'.
    enum class Kind { Markers, Objects };
    Objects& Map(Kind kind) { return kind == Kind::Markers ? _worldTaskMarkers : _worldTaskObjects; }
    Task<> AddWorldObject(Ref<TaskWorldObject> worldObj, int id, Kind dic, bool animateIn, float animDelay);
    Task<> RemoveWorldObject(int id, Kind dic, bool animateOut, float animDelay);
    void DestroyWorldObject(int id, Kind dic);

    Element<> Container{this, "container"};
    Objects _worldTaskMarkers;
    Objects _worldTaskObjects;
    std::map<int, Ref<GameObject>> _worldTaskObjectPlaceholders;
    int _untracked = 0;
};

/// Shows one world in its container and keeps it in step with the tasks: it plays each completion, and builds
/// read-only previews for the gallery.
class TaskWorldView final : public Behaviour {
public:
    Task<> Setup(int worldEtid);
    /// Without markers: as the player has decorated it, or finished and grey.
    Task<> SetupPreview(int worldEtid, bool previewCompleted);
    Task<> HandleTaskCompleted(int completedTaskEtid, std::vector<int> newTaskEtids);
    Task<> UnloadActiveWorld();
    Task<> HideActiveWorld();
    Task<> ShowActiveWorld();
    void UpdateWorldTasks();

    GameObject* WorldTransform() const { return _worldController.Get(); }
    bool WorldInteractable() const { return _worldController && _worldController->Interactable; }
    void SetWorldInteractable(bool interactable);
    TaskWorldController* Controller() const { return _worldController.Get(); }

private:
    void ProcessWorldTasks();
    void LoadWorld(int worldEtid);
    void LoadWorldTasks();
    void LoadCompletedTaskObjects(const std::optional<std::vector<int>>& overrideCompletedTasks);
    Task<> HandleCompletedTaskObjects(int taskEtid);
    Task<> PlaceTasksInWorld(std::vector<int> taskEtids, bool animateIn);
    Task<> PlaceTaskInWorld(int taskEtid, bool animateIn);
    const game::TaskWorldMarkerObjectParams* TryGetWorldTaskParams(int taskEtid) const;

    Element<> WorldContainer{this, "worldContainer"};
    game::TaskWorldComponent _worldComponent;
    Ref<TaskWorldController> _worldController;
    std::map<int, int> _worldTaskParamsLookup;
    std::map<int, int> _worldTaskObjectLookup;
    bool _isHidden = false;
    bool _tasksLoaded = false;
};

/// Runs sequences in groups by priority, one group after another; those of one group run together. A group is
/// sorted in once the frame that queued it has ended.
namespace EnumeratorQueue {
inline constexpr int RemoveTaskPriority = 1;
inline constexpr int TaskObjectPriority = 2;
inline constexpr int AddTaskPriority = 5;
inline constexpr int TutorialPriority = 6;
inline constexpr int FinalPriority = 999;
/// Seconds before each group starts.
inline constexpr float delayBeforeRemoveTask = 0, delayBeforeTaskObject = 0, delayBeforeAddTask = 0,
                       delayBeforeTutorial = 0, delayBeforeFinal = 0;

using Enumerator = std::function<Task<>()>;

void StartEnumarator(Enumerator enumerator, int priority);
/// Each group's wait before it starts.
float GetDelay(int itemPriority);
bool IsRunning();
} // namespace EnumeratorQueue

} // namespace glimmer
