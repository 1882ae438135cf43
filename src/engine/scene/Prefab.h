#pragma once

#include "engine/scene/GameObject.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glimmer {

struct PrefabSource;

/// A layout that is wrong: it does not compile, names an unknown script, or lacks an element that its script needs.
class LayoutError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Something to make scene objects from: a layout file, a `Component` inside a layout, or a picture.
class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const PrefabSource> source) : _source(std::move(source)) {}

    /// The packaged layout or picture at a path without its ending, such as "UI/Dialogs/AlertDialog". Empty when there
    /// is none. Each layout is compiled once.
    static Prefab Load(std::string_view path);

    explicit operator bool() const { return _source != nullptr; }
    bool operator==(const Prefab&) const = default;

    /// Properties of a copy's root, by name, that it has before its bindings first run and its scripts wake.
    using Properties = std::vector<std::pair<std::string, LayoutValue>>;

    /// A new copy as the last child of `parent`, bound and awake. Missing if `parent` has been destroyed.
    Ref<GameObject> Instantiate(GameObject& parent, const Properties& properties = {}) const;

    /// The same, answering the script on its root.
    template <class T>
    Ref<T> Instantiate(GameObject& parent, const Properties& properties = {}) const {
        const Ref<GameObject> root = Instantiate(parent, properties);
        return root ? root->GetComponent<T>() : Ref<T>();
    }

private:
    std::shared_ptr<const PrefabSource> _source;
};

} // namespace glimmer
