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

/// The behaviours that a per-frame pass visits, in the order in which they woke. Each pass has a list of its own,
/// holding only the running behaviours that still want it: most running behaviours have started, and most have
/// neither `Update` nor `LateUpdate`, so a frame passes over a few dozen rather than every running behaviour.
struct Pass {
    struct Entry {
        std::uint64_t WakeOrder;
        Ref<Behaviour> Behaviour;
    };
    std::vector<Entry> Entries;
    /// Changes whenever a behaviour starts or stops running, so that a pass that a hook has changed finds its place
    /// again.
    std::uint64_t Version = 0;

    std::vector<Entry>::iterator Find(std::uint64_t order) {
        return std::ranges::lower_bound(Entries, order, {}, &Entry::WakeOrder);
    }

    /// Whether it was not there yet.
    bool Add(Behaviour& behaviour, std::uint64_t order) {
        const auto place = Find(order);
        if (place != Entries.end() && place->WakeOrder == order) {
            return false;
        }
        Entries.insert(place, {order, Ref<Behaviour>(&behaviour)});
        ++Version;
        return true;
    }

    /// Whether it was there.
    bool Remove(std::uint64_t order) {
        const auto place = Find(order);
        if (place == Entries.end() || place->WakeOrder != order) {
            return false;
        }
        Entries.erase(place);
        ++Version;
        return true;
    }

    void ForgetDestroyed() {
        if (std::erase_if(Entries, [](const Entry& entry) { return !entry.Behaviour; }) > 0) {
            ++Version;
        }
    }
};

/// Every running behaviour; the passes below hold those of them that want each hook.
Pass running;
Pass starting;
Pass updating;
Pass lateUpdating;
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
    const ScriptState& state = behaviour.Script();
    const std::uint64_t order = state.WakeOrder;
    if (isRunning && running.Add(behaviour, order)) {
        if (!state.Started) {
            starting.Add(behaviour, order);
        }
        if (state.HasUpdate) {
            updating.Add(behaviour, order);
        }
        if (state.HasLateUpdate) {
            lateUpdating.Add(behaviour, order);
        }
    } else if (!isRunning && running.Remove(order)) {
        starting.Remove(order);
        updating.Remove(order);
        lateUpdating.Remove(order);
    }
}

/// Visits the behaviours of a pass; `visit` answers whether the behaviour is to stay in it.
template <class Visit>
void ForEachIn(Pass& pass, const Visit& visit) {
    // In the order of waking, and only over those that were awake when the pass began: a hook may wake more, or start
    // and stop others, and then the pass goes on after the one it visited last.
    const std::uint64_t wokenBefore = nextWakeOrder;
    std::uint64_t version = pass.Version;
    for (std::size_t index = 0; index < pass.Entries.size() && pass.Entries[index].WakeOrder < wokenBefore;) {
        const std::uint64_t order = pass.Entries[index].WakeOrder;
        bool stays = true;
        if (Behaviour* const behaviour = pass.Entries[index].Behaviour.Get();
            behaviour && behaviour->Script().Running) {
            RunGuarded([&] { stays = visit(*behaviour); });
        }
        if (version != pass.Version) {
            version = pass.Version;
            index = static_cast<std::size_t>(pass.Find(order) - pass.Entries.begin());
            if (index == pass.Entries.size() || pass.Entries[index].WakeOrder != order) {
                continue;
            }
        }
        if (stays) {
            ++index;
        } else {
            // Not a change that the pass must find its place after: the next entry moves into this index.
            pass.Entries.erase(pass.Entries.begin() + static_cast<std::ptrdiff_t>(index));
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
    ForEachIn(starting, [](Behaviour& behaviour) {
        if (!std::exchange(behaviour.Script().Started, true)) {
            behaviour.Start();
        }
        return false;
    });
    ForEachIn(updating, [](Behaviour& behaviour) {
        if (behaviour.Script().Started) {
            behaviour.Update();
        }
        return behaviour.Script().HasUpdate;
    });
}

void Lifecycle::LateUpdate() {
    ForEachIn(lateUpdating, [](Behaviour& behaviour) {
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
        for (Pass* const pass : {&running, &starting, &updating, &lateUpdating}) {
            pass->ForgetDestroyed();
        }
        ReleaseBuried();
    }
}

} // namespace glimmer
