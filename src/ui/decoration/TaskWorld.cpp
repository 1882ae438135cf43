/*
 * Builds a decoration world from its component data and animates it as tasks are completed.
 * TaskWorldView holds the component and index lookups into it, creates a TaskWorldController from
 * the world's prefab and tells it what to add or remove; the controller keeps live markers and
 * objects by id and awaits their transitions. The setups depend on their order: unload the old
 * world, replace the component, rebuild the lookups, then load the controller and its content.
 * Apart from these, EnumeratorQueue runs queued coroutines group by group in ascending priority,
 * with static state that no single view owns.
 */
#include "ui/decoration/TaskWorld.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "meta/decoration/TaskManager.h"
#include "player/Player.h"

#include <list>
#include <set>

namespace glimmer {
namespace {

constexpr Logger Log{"TaskWorldView"};

/// What the grey look multiplies the colours by.
constexpr Color Grey{0.6f, 0.6f, 0.62f, 1};
// Multiplying by one in each channel leaves the colours as they are, which switches the grey look
// off.
constexpr Color Plain{1, 1, 1, 1};

/// Waits the delay as whole milliseconds, the fraction cut off.
Task<> WaitAnimDelay(float seconds) {
    // A delay of zero or less does not wait at all; 0.25 becomes 250 ms.
    if (seconds > 0) {
        co_await Delay(std::chrono::milliseconds(TruncateToInt(seconds * 1000)));
    }
}

void LogMissingMarker(int taskEtid) {
    Log.Error("There is not WorldTask for the task {}", GameState::Player->Templates().GetEntityTemplateName(taskEtid));
}

} // namespace

GLIMMER_SCRIPT(TaskWorldObject);
GLIMMER_SCRIPT(TaskWorldMarkerObject);
GLIMMER_SCRIPT(TaskWorldController);
GLIMMER_SCRIPT(TaskWorldView);

void TaskWorldObject::Awake() {
    if (ObjectAnimator) {
        ObjectAnimator->AnimationEvent.Subscribe(this, [this](const std::string& name) {
            if (name == "OnShowComplete") {
                AnimatorEvent_OnShowComplete();
            }
        });
    }
}

// Plays one clip and completes when that clip raises its end event, so a clip without the event
// would leave the caller waiting. Without an animator the delay is ignored and the final alpha is
// set at once.
Task<> TaskWorldObject::Transition(bool show, float animDelay) {
    const float start = show ? 0 : 1;
    const float end = show ? 1 : 0;
    if (!ObjectAnimator) {
        Content->SetAlpha(end);
        co_return;
    }
    ObjectAnimator->Stop();
    // The start alpha is set before the waits, so an object about to be shown stays invisible
    // during its delay.
    Content->SetAlpha(start);
    co_await EndOfFrame();
    co_await WaitAnimDelay(animDelay);
    // The promise exists before Play, so an event raised as soon as the clip starts still finds
    // it.
    _promise.emplace();
    const Task<> finished = _promise->GetTask();
    ObjectAnimator->Play(show ? "show" : "hide");
    co_await finished;
    // With the animator stopped, the clip no longer drives the content and the final alpha holds.
    ObjectAnimator->Stop();
    Content->SetAlpha(end);
}

void TaskWorldObject::AnimatorEvent_OnShowComplete() {
    if (_promise) {
        // The promise is moved out before it is fulfilled: code resumed by the result may start
        // the next transition and store its own promise. A repeated event finds none and does
        // nothing.
        std::exchange(_promise, std::nullopt)->TrySetResult();
    }
}

void TaskWorldObject::SetGrayscaleEnabled(bool enabled) {
    if (GrayscaleEffect) {
        GrayscaleEffect->Set("color", enabled ? Grey : Plain);
    }
}

void TaskWorldMarkerObject::Setup(int taskEtid) {
    _taskEtid = taskEtid;
    UpdateUI();
}

void TaskWorldMarkerObject::UpdateUI() {
    // Without a task service the sign is simply off.
    CanCompleteIndicator->SetActive(ServiceLocator::Task && ServiceLocator::Task->CanTaskBeCompleted(_taskEtid));
}

void TaskWorldController::Init(const game::TaskWorldComponent& worldComponent) {
    Interactable = true;
    _worldTaskMarkers.clear();
    _worldTaskObjects.clear();
    _worldTaskObjectPlaceholders.clear();
    // An id names one object: a second object of an id that the world already lists is left out, as its view has
    // logged, and the first keeps its place.
    std::vector<const game::TaskWorldObjectParams*> placed;
    for (const game::TaskWorldObjectParams& object : worldComponent.task_object_params()) {
        if (_worldTaskObjectPlaceholders.contains(object.id())) {
            continue;
        }
        const Ref<GameObject> slot = GameObject::Create("placeholder_" + std::to_string(object.id()), *Container);
        slot->StretchOverParent();
        _worldTaskObjectPlaceholders.emplace(object.id(), slot);
        placed.push_back(&object);
    }
    // Sibling indices are set in a second pass, once the slots exist, because an index counts
    // among the siblings present. The pointers refer into worldComponent and serve only within
    // this call.
    for (const game::TaskWorldObjectParams* object : placed) {
        _worldTaskObjectPlaceholders.at(object->id())->SetSiblingIndex(object->sibling_index());
    }
}

// Does nothing for a task without a prefab or one whose marker is already listed. The parameters
// are taken by value because the coroutine may still be suspended when the caller's data has
// changed. The marker is created directly in the container, not in an object's slot.
Task<> TaskWorldController::AddTaskToWorld(game::TaskWorldMarkerObjectParams taskParams, bool animateIn,
                                           float animDelay) {
    if (taskParams.task_prefab().empty() || _worldTaskMarkers.contains(taskParams.task_etid())) {
        co_return;
    }
    const Ref<TaskWorldMarkerObject> marker =
        ServiceLocator::AssetManager->CreateAsset<TaskWorldMarkerObject>(taskParams.task_prefab(), *Container);
    if (!marker) {
        throw std::runtime_error(fmt::format("No marker in {}", taskParams.task_prefab()));
    }
    marker->SetActive(true);
    marker->Setup(taskParams.task_etid());
    co_await AddWorldObject(marker.Get(), taskParams.task_etid(), Kind::Markers, animateIn, animDelay);
}

Task<> TaskWorldController::RemoveTaskFromWorld(int taskEtid, bool animateOut, float animDelay) {
    co_await RemoveWorldObject(taskEtid, Kind::Markers, animateOut, animDelay);
}

Task<> TaskWorldController::AddItemToWorld(game::TaskWorldObjectParams objParams, bool animateIn, float animDelay) {
    // Id 0 means untracked, so it is exempt from the duplicate test.
    if (objParams.id() != 0 && _worldTaskObjects.contains(objParams.id())) {
        co_return;
    }
    // Init must have made a slot for this id, 0 included; otherwise at() throws std::out_of_range.
    const Ref<GameObject> slot = _worldTaskObjectPlaceholders.at(objParams.id());
    const Ref<TaskWorldObject> object =
        ServiceLocator::AssetManager->CreateAsset<TaskWorldObject>(objParams.prefab(), *slot);
    if (!object) {
        throw std::runtime_error(fmt::format("No world object in {}", objParams.prefab()));
    }
    object->SetActive(true);
    co_await AddWorldObject(object, objParams.id(), Kind::Objects, animateIn, animDelay);
}

Task<> TaskWorldController::RemoveItemFromWorld(int id, bool animateOut, float animDelay) {
    co_await RemoveWorldObject(id, Kind::Objects, animateOut, animDelay);
}

// Lists the object before its animation starts, so a second add of the same id during the
// animation returns early. An object of id 0 is only counted: it enters no map, gets no show
// animation, and removal and the grey look do not reach it.
Task<> TaskWorldController::AddWorldObject(Ref<TaskWorldObject> worldObj, int id, Kind dic, bool animateIn,
                                           float animDelay) {
    if (id == 0) {
        ++_untracked;
        co_return;
    }
    Map(dic)[id] = worldObj;
    if (animateIn) {
        co_await worldObj->Show(animDelay);
    }
}

Task<> TaskWorldController::RemoveWorldObject(int id, Kind dic, bool animateOut, float animDelay) {
    const auto found = Map(dic).find(id);
    if (found == Map(dic).end()) {
        co_return;
    }
    if (animateOut) {
        // A reference of its own is kept across the wait, as the map entry may change meanwhile.
        // The entry stays listed until the hide has ended, so adding the same id before then has
        // no effect.
        const Ref<TaskWorldObject> object = found->second;
        co_await object->Hide(animDelay);
    }
    // The id is looked up afresh here, since the iterator found above may no longer be valid after
    // the wait.
    DestroyWorldObject(id, dic);
}

void TaskWorldController::DestroyWorldObject(int id, Kind dic) {
    Objects& objects = Map(dic);
    if (const auto found = objects.find(id); found != objects.end()) {
        if (found->second) {
            found->second->Destroy();
        }
        objects.erase(found);
    }
}

void TaskWorldController::UpdateWorldTasks() {
    for (const auto& [task, marker] : _worldTaskMarkers) {
        // The map holds the base type, so the cast picks out the markers; a null reference gives a
        // null cast and is skipped.
        if (const Ref<TaskWorldMarkerObject> view = dynamic_cast<TaskWorldMarkerObject*>(marker.Get())) {
            view->UpdateUI();
        }
    }
}

void TaskWorldController::SetGrayscaleEnabled(bool enabled) {
    for (const auto& [id, object] : _worldTaskObjects) {
        if (object) {
            object->SetGrayscaleEnabled(enabled);
        }
    }
}

// Hiding first leaves _isHidden set, which is what lets ShowActiveWorld act on the next world. The
// old root is destroyed immediately, before a new one is created in the same container.
Task<> TaskWorldView::UnloadActiveWorld() {
    if (!_worldController) {
        co_return;
    }
    co_await HideActiveWorld();
    _worldController->DestroyImmediate();
    _worldController = {};
}

Task<> TaskWorldView::HideActiveWorld() {
    if (!_isHidden && _worldController) {
        _worldController->Hide();
        _isHidden = true;
    }
    co_return;
}

Task<> TaskWorldView::ShowActiveWorld() {
    if (_isHidden && _worldController) {
        _worldController->Show();
        // Markers get no updates from here while the world is hidden unless UpdateWorldTasks is
        // called, so their signs are brought up to date on return.
        UpdateWorldTasks();
        _isHidden = false;
    }
    co_return;
}

void TaskWorldView::UpdateWorldTasks() {
    if (!_tasksLoaded) {
        LoadWorldTasks();
    }
    if (_worldController) {
        _worldController->UpdateWorldTasks();
    }
}

void TaskWorldView::SetWorldInteractable(bool interactable) {
    if (_worldController) {
        _worldController->Interactable = interactable;
    }
}

// Maps task and object ids to their index in _worldComponent. It has to run again whenever the
// component is replaced, or the indices would point into other data. For a repeated id emplace
// keeps the first index and the repeat is logged.
void TaskWorldView::ProcessWorldTasks() {
    _worldTaskParamsLookup.clear();
    _worldTaskObjectLookup.clear();
    for (int index = 0; index < _worldComponent.task_marker_params_size(); ++index) {
        if (!_worldTaskParamsLookup.emplace(_worldComponent.task_marker_params(index).task_etid(), index).second) {
            Log.Error("More that one WorldTask have the same task etid assigned to them.");
        }
    }
    for (int index = 0; index < _worldComponent.task_object_params_size(); ++index) {
        if (!_worldTaskObjectLookup.emplace(_worldComponent.task_object_params(index).id(), index).second) {
            Log.Error("More that one WorldTask have the same task etid assigned to them.");
        }
    }
}

void TaskWorldView::LoadWorld(int worldEtid) {
    const Ref<GameObject> root = ServiceLocator::AssetManager->CreateAsset(_worldComponent.prefab(), *WorldContainer);
    const Ref<TaskWorldController> controller = root ? root->GetComponent<TaskWorldController>() : nullptr;
    // The controller must sit on the prefab's root. _worldController is assigned only after this
    // test, so a failed load destroys the stray root and leaves no half-built world behind.
    if (!controller) {
        if (root) {
            root->DestroyImmediate();
        }
        throw std::runtime_error(fmt::format("World {} has no world in {}", worldEtid, _worldComponent.prefab()));
    }
    controller->SetParent(*WorldContainer);
    controller->StretchOverParent();
    _worldController = controller;
    _worldController->Init(_worldComponent);
}

Task<> TaskWorldView::Setup(int worldEtid) {
    co_await UnloadActiveWorld();
    _worldComponent = GameState::Player->RequireEntityTemplate(worldEtid).components().task_world();
    ProcessWorldTasks();
    LoadWorld(worldEtid);
    LoadWorldTasks();
    LoadCompletedTaskObjects(std::nullopt);
    co_await ShowActiveWorld();
}

void TaskWorldView::LoadWorldTasks() {
    if (ServiceLocator::Task) {
        WrapErrors(
            PlaceTasksInWorld(ServiceLocator::Task->GetActiveTasksInGroup(_worldComponent.task_group_id()), false));
    }
    _tasksLoaded = true;
}

Task<> TaskWorldView::SetupPreview(int worldEtid, bool previewCompleted) {
    co_await UnloadActiveWorld();
    _worldComponent = GameState::Player->RequireEntityTemplate(worldEtid).components().task_world();
    ProcessWorldTasks();
    std::optional<std::vector<int>> lastTasks;
    if (previewCompleted) {
        // An engaged list replaces the player's record when the objects are chosen. It holds the
        // last task of each chain: chains 1, 2, 3 and 7, 8 give 3 and 8.
        lastTasks.emplace();
        std::vector<int> remaining = ServiceLocator::Task->GetAllTasksInGroup(_worldComponent.task_group_id());
        while (!remaining.empty()) {
            const int first = remaining.front();
            const std::vector<int> chain = ServiceLocator::Task->GetTaskChain(first);
            std::erase_if(remaining, [&](int task) { return task == first || Contains(chain, task); });
            lastTasks->push_back(chain.back());
        }
    }
    LoadWorld(worldEtid);
    LoadCompletedTaskObjects(lastTasks);
    // The grey look goes to the objects in the controller's map, so it must follow their loading.
    _worldController->SetGrayscaleEnabled(previewCompleted);
    co_await ShowActiveWorld();
}

// Chooses the objects a world starts with: those that no marker adds, plus those added by done
// tasks, minus those removed by done tasks. With objects 1, 2 and 3, where task A adds 2 and
// removes 1 and task B adds 3, only A being done leaves 2. Removal wins over addition, whichever
// task came first.
void TaskWorldView::LoadCompletedTaskObjects(const std::optional<std::vector<int>>& overrideCompletedTasks) {
    std::set<int> base;
    for (const game::TaskWorldObjectParams& object : _worldComponent.task_object_params()) {
        base.insert(object.id());
    }
    for (const game::TaskWorldMarkerObjectParams& marker : _worldComponent.task_marker_params()) {
        for (const game::TaskWorldObjectRef& added : marker.add_objects()) {
            base.erase(added.id());
        }
    }
    const auto& completed = GameState::Player->Record().completed_tasks();
    std::set<int> added;
    std::set<int> removed;
    for (const game::TaskWorldMarkerObjectParams& marker : _worldComponent.task_marker_params()) {
        const bool done = overrideCompletedTasks ? Contains(*overrideCompletedTasks, marker.task_etid())
                                                 : Contains(completed, marker.task_etid());
        if (!done) {
            continue;
        }
        for (const game::TaskWorldObjectRef& object : marker.add_objects()) {
            added.insert(object.id());
        }
        for (const game::TaskWorldObjectRef& object : marker.remove_objects()) {
            removed.insert(object.id());
        }
    }
    // Drawing order comes from the slots that Init arranged, not from the direction of this loop.
    for (int index = _worldComponent.task_object_params_size() - 1; index >= 0; --index) {
        const game::TaskWorldObjectParams& object = _worldComponent.task_object_params(index);
        if (_worldTaskObjectLookup.at(object.id()) != index) {
            continue; // a second object of the id, which the world leaves out
        }
        if ((base.contains(object.id()) || added.contains(object.id())) && !removed.contains(object.id())) {
            WrapErrors(_worldController->AddItemToWorld(object, false, 0));
        }
    }
}

// The pointer leads into _worldComponent and must not be kept across a wait, during which another
// setup may replace the component.
const game::TaskWorldMarkerObjectParams* TaskWorldView::TryGetWorldTaskParams(int taskEtid) const {
    const auto found = _worldTaskParamsLookup.find(taskEtid);
    return found == _worldTaskParamsLookup.end() ? nullptr : &_worldComponent.task_marker_params(found->second);
}

// Plays a completion in sequence: the finished marker hides, the objects change, the remaining
// markers refresh their signs, and then the new markers appear. Tasks of another group, unknown
// tasks and calls without a loaded world are ignored.
Task<> TaskWorldView::HandleTaskCompleted(int completedTaskEtid, std::vector<int> newTaskEtids) {
    const game::EntityTemplate* task = GameState::Player->GetEntityTemplateById(completedTaskEtid);
    if (!task || task->components().task().group_id() != _worldComponent.task_group_id() || !_worldController) {
        co_return;
    }
    const Ref<TaskWorldController> controller = _worldController;
    co_await controller->RemoveTaskFromWorld(completedTaskEtid, true, 0);
    co_await HandleCompletedTaskObjects(completedTaskEtid);
    // The world may have been unloaded during the waits above, so the reference is tested again.
    if (controller) {
        controller->UpdateWorldTasks();
    }
    co_await PlaceTasksInWorld(std::move(newTaskEtids), true);
}

Task<> TaskWorldView::HandleCompletedTaskObjects(int taskEtid) {
    const game::TaskWorldMarkerObjectParams* found = TryGetWorldTaskParams(taskEtid);
    if (!found) {
        LogMissingMarker(taskEtid);
        co_return;
    }
    // Copied because the loops below run across waits, and the pointer does not outlast a change
    // of the component.
    const game::TaskWorldMarkerObjectParams params = *found;
    const Ref<TaskWorldController> controller = _worldController;
    std::vector<AnyTask> removals;
    for (const game::TaskWorldObjectRef& object : params.remove_objects()) {
        removals.emplace_back(controller->RemoveItemFromWorld(object.id(), true, object.anim_delay()));
    }
    // Additions wait until the removals are finished. An id that is both removed and added would
    // otherwise still be listed, and AddItemToWorld would skip it.
    co_await WhenAll(std::move(removals));
    std::vector<AnyTask> additions;
    for (const game::TaskWorldObjectRef& object : params.add_objects()) {
        if (const auto index = _worldTaskObjectLookup.find(object.id()); index != _worldTaskObjectLookup.end()) {
            additions.emplace_back(controller->AddItemToWorld(_worldComponent.task_object_params(index->second), true,
                                                              object.anim_delay()));
        }
    }
    co_await WhenAll(std::move(additions));
}

Task<> TaskWorldView::PlaceTasksInWorld(std::vector<int> taskEtids, bool animateIn) {
    std::vector<AnyTask> placements;
    for (const int task : taskEtids) {
        placements.emplace_back(PlaceTaskInWorld(task, animateIn));
    }
    co_await WhenAll(std::move(placements));
}

Task<> TaskWorldView::PlaceTaskInWorld(int taskEtid, bool animateIn) {
    const game::TaskWorldMarkerObjectParams* params = TryGetWorldTaskParams(taskEtid);
    if (!params) {
        // Only this task is left out; the other placements of the same batch go on.
        LogMissingMarker(taskEtid);
        co_return;
    }
    if (_worldController) {
        co_await _worldController->AddTaskToWorld(*params, animateIn, 0);
    }
}

namespace EnumeratorQueue {
namespace {

// The sequences queued under one priority; the queue is kept in ascending order with one item for
// each priority.
struct QueueItem {
    int Priority = 0;
    std::vector<Enumerator> Enumerators;
};

std::list<QueueItem>& QueueItems() {
    static std::list<QueueItem> queue;
    return queue;
}

bool& Running() {
    static bool running = false;
    return running;
}

/// A sequence that fails is logged and counts as done, so that the ones after it still run.
Task<> Settled(Enumerator sequence) {
    try {
        // The coroutine owns the sequence for its whole run. This matters for a lambda coroutine,
        // which reads its captures from the function object even after a suspension.
        co_await sequence();
    } catch (const std::exception& error) {
        Log.Error("A sequence of the task world failed: {}", error.what());
    }
}

Task<> BeginQueue() {
    // Set before the first wait, so that further sequences queued in this frame join the list and
    // do not start a second loop.
    Running() = true;
    // Also when the queue is abandoned with the scene: the next sequence starts it again.
    const ScopeGuard stopped([] { Running() = false; });
    // Waiting for the end of the frame lets sequences queued in the same frame be sorted in before
    // the first group is picked.
    co_await EndOfFrame();
    std::list<QueueItem>& queue = QueueItems();
    while (!queue.empty()) {
        co_await DelaySeconds(GetDelay(queue.front().Priority));
        std::vector<Enumerator> sequences = std::move(queue.front().Enumerators);
        // The group leaves the queue before it runs. A sequence queued meanwhile under the same
        // priority forms a new group, which runs after this one has finished.
        queue.pop_front();
        std::vector<Task<>> started;
        for (Enumerator& sequence : sequences) {
            started.push_back(Settled(std::move(sequence)));
        }
        // The whole group has been created before the first is awaited, and the next group waits
        // for the slowest of this one.
        for (const Task<>& sequence : started) {
            co_await sequence;
        }
    }
}

} // namespace

void StartEnumarator(Enumerator enumerator, int priority) {
    std::list<QueueItem>& queue = QueueItems();
    const auto found = std::ranges::find(queue, priority, &QueueItem::Priority);
    if (found != queue.end()) {
        found->Enumerators.push_back(std::move(enumerator));
    } else {
        const auto place =
            std::ranges::find_if(queue, [priority](const QueueItem& item) { return item.Priority > priority; });
        // Inserting before the first higher number keeps the order: priority 2 added to 1 and 5
        // gives 1, 2, 5.
        queue.insert(place, QueueItem{priority, {std::move(enumerator)}});
    }
    if (!Running()) {
        WrapErrors(BeginQueue());
    }
}

float GetDelay(int itemPriority) {
    switch (itemPriority) {
    case RemoveTaskPriority:
        return delayBeforeRemoveTask;
    case TaskObjectPriority:
        return delayBeforeTaskObject;
    case AddTaskPriority:
        return delayBeforeAddTask;
    case TutorialPriority:
        return delayBeforeTutorial;
    case FinalPriority:
        return delayBeforeFinal;
    default:
        // A priority outside the named ones is allowed and gets no delay.
        return 0;
    }
}

// Stays true while the last group is still running, even though the queue is already empty by
// then.
bool IsRunning() {
    return Running();
}

} // namespace EnumeratorQueue

} // namespace glimmer
