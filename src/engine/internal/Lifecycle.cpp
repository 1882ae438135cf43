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

template <class Visit>
void ForEachRunning(const Visit& visit) {
    // By index, and only over those that were there: a hook may wake more.
    for (std::size_t index = 0, count = awake.size(); index < count; ++index) {
        if (Behaviour* const behaviour = awake[index].Get(); behaviour && behaviour->Script().Running) {
            RunGuarded([&] { visit(*behaviour); });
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
        RunGuarded([&] { shouldRun ? behaviour.OnEnable() : behaviour.OnDisable(); });
    }
}

void Lifecycle::Update() {
    RunGuarded(AdoptScripts);
    SettleActivity();
    ForEachRunning([](Behaviour& behaviour) {
        if (!std::exchange(behaviour.Script().Started, true)) {
            behaviour.Start();
        }
    });
    ForEachRunning([](Behaviour& behaviour) {
        if (behaviour.Script().Started) {
            behaviour.Update();
        }
    });
}

void Lifecycle::LateUpdate() {
    ForEachRunning([](Behaviour& behaviour) {
        if (behaviour.Script().Started) {
            behaviour.LateUpdate();
        }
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
        ReleaseBuried();
    }
}

} // namespace glimmer
