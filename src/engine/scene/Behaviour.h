#pragma once

#include "engine/scene/GameObject.h"

#include <functional>
#include <optional>

namespace glimmer {

class Binding;
struct ScriptState;

/// A scene object with code of its own: every widget and view. A layout attaches one with `Script { name: "Class" }`,
/// and the class's file says `GLIMMER_SCRIPT(Class);`. Its constructor must not touch the scene: that begins in
/// `Awake`.
class Behaviour : public GameObject {
public:
    Behaviour();
    ~Behaviour() override;

    /// The name that the layout asked for.
    const std::string& ClassName() const;

    /// Whether it gets its per-frame calls while it is active.
    bool Enabled() const;
    void SetEnabled(bool enabled);

    /// Removes this script alone, at the end of the frame. The item stays.
    void DestroyComponent();

    /// A property of the layout's `Script`, or the fallback when it declares none. `T` is as for `Get`.
    template <class T>
    T Setting(const char* name, T fallback = {}) const;

    /// The same for a list of strings or of doubles.
    template <class T>
    std::vector<T> Settings(const char* name) const;

    ScriptState& Script() const { return *_script; }

protected:
    /// Once, when the whole layout is bound; children before parents, shown or not.
    virtual void Awake() {}
    /// Each time it becomes active in the hierarchy and enabled.
    virtual void OnEnable() {}
    /// Once, before its first `Update`.
    virtual void Start() {}
    /// Each frame. A class that leaves it as it is here is left out of the frame's pass.
    virtual void Update();
    /// After all updates and tweens of the frame. The same holds for it.
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// The layout called `raise(name)` on the script.
    virtual void OnLayoutEvent(const std::string& /*name*/) {}

private:
    friend class Lifecycle;

    std::unique_ptr<ScriptState> _script;
};

namespace detail {
bool RegisterScript(const char* name, std::shared_ptr<Behaviour> (*create)());
}

/// Lets layouts name the class. It may also follow a class that lies wholly in a header: every file that includes the
/// header then registers the class again, which changes nothing.
#define GLIMMER_SCRIPT(Class)                                                                                          \
    [[maybe_unused]] static const bool Class##IsRegistered = ::glimmer::detail::RegisterScript(                        \
        #Class, []() -> std::shared_ptr<::glimmer::Behaviour> { return std::make_shared<Class>(); })

} // namespace glimmer
