#pragma once

#include "engine/internal/qml/ScriptItem.h"
#include "engine/scene/Behaviour.h"

#include <QPointer>

namespace glimmer {

/// The engine's record of one behaviour.
struct ScriptState {
    /// Null for a behaviour that code attached.
    QPointer<ScriptItem> Declaration;
    std::string ClassName;
    std::vector<Binding*> Bindings;
    /// The bound elements. They can hold this behaviour in turn, so `Lifecycle` releases them, not the destructor.
    std::vector<std::shared_ptr<GameObject>> Held;

    bool Enabled = true;
    bool Awake = false;
    bool Running = false;
    bool Started = false;
    bool Ended = false;
    /// Cleared once the class is seen to leave the hook as `Behaviour` has it, empty: it then leaves that pass.
    bool HasUpdate = true;
    bool HasLateUpdate = true;
    /// Its place in the order in which behaviours woke, which is the order of their per-frame calls.
    std::uint64_t WakeOrder = 0;
};

/// Creates the behaviours that layouts ask for, and calls their hooks.
class Lifecycle {
public:
    static void NoteScript(ScriptItem& script);

    /// Creates, binds and wakes the behaviours of the scripts noted since the last call. Throws `LayoutError`.
    static void AdoptScripts();
    static void Wake(const std::shared_ptr<Behaviour>& behaviour);

    /// Calls `OnEnable` and `OnDisable` wherever the visibility has changed.
    static void SettleActivity();
    static void Settle(Behaviour& behaviour);

    static void Update();
    static void LateUpdate();

    static void QueueLayoutEvent(ScriptItem& script, std::string name);
    static void DeliverLayoutEvents();

    static void DestroyLater(std::function<void()> destroy);
    static void DropPendingDestructions();
    static void End(GameObject& component);

    /// Takes over destroyed objects. They stay in memory until the end of the frame, since one may be destroying
    /// itself.
    static void Bury(std::vector<std::shared_ptr<GameObject>> components);
    static void FinishFrame();
};

} // namespace glimmer
