#include "engine/internal/Lifecycle.h"

#include "engine/core/MainThread.h"
#include "engine/internal/ItemNode.h"
#include "engine/scene/Element.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace glimmer {
namespace {

using Factory = std::shared_ptr<Behaviour> (*)();

std::unordered_map<std::string, Factory>& Factories() {
    static std::unordered_map<std::string, Factory> factories;
    return factories;
}

std::vector<QPointer<ScriptItem>> notedScripts;
std::vector<Ref<Behaviour>> awake;
std::uint64_t nextWakeOrder = 1;

/// The running behaviours, in the order in which they woke. Most awake behaviours stand in hidden items, and the
/// per-frame calls pass over only these.
struct RunningEntry {
    std::uint64_t WakeOrder;
    Ref<Behaviour> Behaviour;
    /// Copies of the behaviour's own record, read here without reaching into it: most running behaviours have
    /// started, and most have neither hook.
    bool AwaitsStart;
    bool HasUpdate;
    bool HasLateUpdate;
};
std::vector<RunningEntry> running;
/// Changes whenever `running` does, so that a pass that a hook has changed finds its place again.
std::uint64_t runningVersion = 0;
std::deque<Ref<Behaviour>> visibilityChanged;
std::vector<std::pair<QPointer<ScriptItem>, std::string>> layoutEvents;
std::vector<std::function<void()>> pendingDestructions;
std::vector<std::shared_ptr<GameObject>> buried;

std::shared_ptr<Behaviour> CreateBehaviour(ScriptItem& script) {
    const std::string name = script.Name.toStdString();
    const auto factory = Factories().find(name);
    if (factory == Factories().end() || !script.Host()) {
        throw LayoutError(fmt::format("The script '{}' is unknown, or stands in no item", name));
    }
    auto behaviour = factory->second();
    behaviour->Script().Declaration = &script;
    behaviour->Script().ClassName = name;
    ItemNode::Of(*script.Host()).Add(behaviour);
    return behaviour;
}

int DepthOf(const std::shared_ptr<Behaviour>& behaviour) {
    int depth = 0;
    for (const QQuickItem* item = &behaviour->Node().Item(); item; item = item->parentItem()) {
        ++depth;
    }
    return depth;
}

void NoteRunning(Behaviour& behaviour, bool isRunning) {
    const std::uint64_t order = behaviour.Script().WakeOrder;
    const auto place = std::ranges::lower_bound(running, order, {}, &RunningEntry::WakeOrder);
    const bool listed = place != running.end() && place->WakeOrder == order;
    if (isRunning && !listed) {
        const ScriptState& state = behaviour.Script();
        running.insert(place,
                       {order, Ref<Behaviour>(&behaviour), !state.Started, state.HasUpdate, state.HasLateUpdate});
        ++runningVersion;
    } else if (!isRunning && listed) {
        running.erase(place);
        ++runningVersion;
    }
}

/// Visits the running behaviours whose entry has `wanted` set; `visit` answers whether it is to stay set.
template <class Visit>
void ForEachRunning(bool RunningEntry::* wanted, const Visit& visit) {
    // In the order of waking, and only over those that were awake when the pass began: a hook may wake more, or start
    // and stop others, and then the pass goes on after the one it visited last.
    const std::uint64_t wokenBefore = nextWakeOrder;
    std::uint64_t version = runningVersion;
    for (std::size_t index = 0; index < running.size() && running[index].WakeOrder < wokenBefore;) {
        const std::uint64_t order = running[index].WakeOrder;
        bool stays = true;
        Behaviour* const behaviour = running[index].*wanted ? running[index].Behaviour.Get() : nullptr;
        if (behaviour && behaviour->Script().Running) {
            RunGuarded([&] { stays = visit(*behaviour); });
        }
        if (version == runningVersion) {
            running[index].*wanted = running[index].*wanted && stays;
            ++index;
        } else {
            version = runningVersion;
            index = static_cast<std::size_t>(std::ranges::upper_bound(running, order, {}, &RunningEntry::WakeOrder) -
                                             running.begin());
        }
    }
}

std::span<const std::shared_ptr<GameObject>> HeldBy(const GameObject& object) {
    const auto* const behaviour = dynamic_cast<const Behaviour*>(&object);
    return behaviour ? std::span(behaviour->Script().Held) : std::span<std::shared_ptr<GameObject>>();
}

/// The buried objects that something else still holds, such as a flow that outlives its view, and their elements.
std::unordered_set<const GameObject*> BuriedInUse() {
    std::unordered_map<const GameObject*, long> holdsAmongBuried;
    for (const auto& object : buried) {
        for (const auto& element : HeldBy(*object)) {
            ++holdsAmongBuried[element.get()];
        }
    }
    std::vector<const GameObject*> open;
    for (const auto& object : buried) {
        if (object.use_count() > 1 + holdsAmongBuried[object.get()]) {
            open.push_back(object.get());
        }
    }
    std::unordered_set<const GameObject*> inUse(open.begin(), open.end());
    while (!open.empty()) {
        const GameObject* const object = open.back();
        open.pop_back();
        for (const auto& element : HeldBy(*object)) {
            if (inUse.insert(element.get()).second) {
                open.push_back(element.get());
            }
        }
    }
    return inUse;
}

void ReleaseBuried() {
    const auto inUse = BuriedInUse();
    const auto all = std::exchange(buried, {});
    for (const auto& object : all) {
        if (inUse.contains(object.get())) {
            buried.push_back(object);
        } else if (auto* const behaviour = dynamic_cast<Behaviour*>(object.get())) {
            behaviour->Script().Held.clear();
        }
    }
}

} // namespace

bool detail::RegisterScript(const char* name, Factory create) {
    return Factories().emplace(name, create).second;
}

void Lifecycle::NoteScript(ScriptItem& script) {
    notedScripts.emplace_back(&script);
}

void Lifecycle::AdoptScripts() {
    std::vector<std::pair<int, std::shared_ptr<Behaviour>>> created;
    for (const auto& script : std::exchange(notedScripts, {})) {
        if (script) {
            const auto behaviour = CreateBehaviour(*script);
            created.emplace_back(DepthOf(behaviour), behaviour);
        }
    }
    std::ranges::stable_sort(created, std::greater(), [](const auto& entry) { return entry.first; });
    for (const auto& [depth, behaviour] : created) {
        for (Binding* binding : behaviour->Script().Bindings) {
            binding->Bind();
        }
    }
    for (const auto& [depth, behaviour] : created) {
        Wake(behaviour);
    }
}

void Lifecycle::Wake(const std::shared_ptr<Behaviour>& behaviour) {
    if (behaviour->IsDestroyed()) {
        return;
    }
    behaviour->Script().WakeOrder = nextWakeOrder++;
    awake.emplace_back(behaviour);
    QObject::connect(&behaviour->Node().Item(), &QQuickItem::visibleChanged,
                     [watched = Ref<Behaviour>(behaviour)] { visibilityChanged.push_back(watched); });
    RunGuarded([&] { behaviour->Awake(); });
    behaviour->Script().Awake = true;
    Settle(*behaviour);
}

// Qt reports changes while it walks the tree, when game code must not run; so they are noted, and settled here.
void Lifecycle::SettleActivity() {
    while (!visibilityChanged.empty()) {
        const Ref<Behaviour> behaviour = std::move(visibilityChanged.front());
        visibilityChanged.pop_front();
        if (behaviour) {
            Settle(*behaviour);
        }
    }
}

void Lifecycle::Settle(Behaviour& behaviour) {
    ScriptState& state = behaviour.Script();
    const bool shouldRun = state.Awake && state.Enabled && !state.Ended && behaviour.ActiveInHierarchy();
    if (std::exchange(state.Running, shouldRun) != shouldRun) {
        NoteRunning(behaviour, shouldRun);
        RunGuarded([&] { shouldRun ? behaviour.OnEnable() : behaviour.OnDisable(); });
    }
}

void Lifecycle::Update() {
    RunGuarded(AdoptScripts);
    SettleActivity();
    ForEachRunning(&RunningEntry::AwaitsStart, [](Behaviour& behaviour) {
        if (!std::exchange(behaviour.Script().Started, true)) {
            behaviour.Start();
        }
        return false;
    });
    ForEachRunning(&RunningEntry::HasUpdate, [](Behaviour& behaviour) {
        if (behaviour.Script().Started) {
            behaviour.Update();
        }
        return behaviour.Script().HasUpdate;
    });
}

void Lifecycle::LateUpdate() {
    ForEachRunning(&RunningEntry::HasLateUpdate, [](Behaviour& behaviour) {
        if (behaviour.Script().Started) {
            behaviour.LateUpdate();
        }
        return behaviour.Script().HasLateUpdate;
    });
}

void Lifecycle::QueueLayoutEvent(ScriptItem& script, std::string name) {
    layoutEvents.emplace_back(&script, std::move(name));
}

void Lifecycle::DeliverLayoutEvents() {
    for (const auto& [script, name] : std::exchange(layoutEvents, {})) {
        const ItemNode* const node = script ? ItemNode::Find(*script->Host()) : nullptr;
        for (const auto& component : node ? node->Components() : std::vector<std::shared_ptr<GameObject>>()) {
            auto* const behaviour = dynamic_cast<Behaviour*>(component.get());
            if (script && behaviour && behaviour->Script().Declaration == script) {
                RunGuarded([&] { behaviour->OnLayoutEvent(name); });
            }
        }
    }
}

void Lifecycle::DestroyLater(std::function<void()> destroy) {
    pendingDestructions.push_back(std::move(destroy));
}

void Lifecycle::DropPendingDestructions() {
    pendingDestructions.clear();
}

void Lifecycle::End(GameObject& component) {
    auto* const behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour && !std::exchange(behaviour->Script().Ended, true) && behaviour->Script().Awake) {
        Settle(*behaviour);
        RunGuarded([&] { behaviour->OnDestroy(); });
    }
}

void Lifecycle::Bury(std::vector<std::shared_ptr<GameObject>> components) {
    std::ranges::move(components, std::back_inserter(buried));
}

void Lifecycle::FinishFrame() {
    while (!pendingDestructions.empty()) {
        for (const auto& destroy : std::exchange(pendingDestructions, {})) {
            RunGuarded(destroy);
        }
    }
    if (!buried.empty()) {
        std::erase_if(awake, [](const Ref<Behaviour>& behaviour) { return !behaviour; });
        if (std::erase_if(running, [](const RunningEntry& entry) { return !entry.Behaviour; }) > 0) {
            ++runningVersion;
        }
        ReleaseBuried();
    }
}

} // namespace glimmer
