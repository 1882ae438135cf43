#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Geometry.h"

#include <span>
#include <string>
#include <variant>
#include <vector>

namespace glimmer {

class ItemNode;
struct PointerEvents;

/// The value of a property that a layout declares.
using LayoutValue = std::variant<bool, int, double, std::string, Color>;

/// One item of the scene. Widgets and views derive from it; when an item has several scripts, each is a `GameObject`
/// for the same item, and `GetComponent` leads from one to another. The scene owns them all.
///
/// Once destroyed, an object that is still in memory accepts every call and does nothing, so a flow that goes on
/// after its view has closed need not check each element.
class GameObject : public Object {
public:
    /// A new empty object as the last child of `parent`.
    static Ref<GameObject> Create(std::string name, GameObject& parent);

    /// The name given, or else the id in the layout.
    std::string Name() const;
    void SetName(const std::string& name);
    /// The names from the root down, joined by "/".
    std::string Path() const;
    bool IsSameObject(const GameObject& other) const { return _node == other._node; }

    /// Destroys the object and all below it at the end of the frame.
    void Destroy();
    void DestroyImmediate();

    // Showing

    /// The object's own flag, whatever its parents' are. In a layout it is `visible`.
    bool ActiveSelf() const;
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    /// The next three apply to the object and everything below it.
    float Alpha() const;
    void SetAlpha(float alpha);
    /// What is not interactable still stops a touch, but does not react to it.
    virtual bool Interactable() const;
    virtual void SetInteractable(bool interactable);
    /// What does not block input lets a touch through to whatever lies behind.
    bool BlocksInput() const;
    void SetBlocksInput(bool blocks);

    PointerEvents& Pointer();

    // The tree

    /// Missing for the root.
    Ref<GameObject> Parent() const;
    std::vector<Ref<GameObject>> Children() const;
    /// Whether its first children are these, in this order. Cheap enough for every frame, unlike `Children`.
    bool HasFirstChildren(std::span<const Ref<GameObject>> children) const;
    /// Whether it is `ancestor` or lies below it.
    bool IsChildOf(const GameObject& ancestor) const;

    /// Makes it the last child. Its layout's anchors and bindings now refer to the new parent.
    void SetParent(GameObject& parent);
    /// Makes it the last child without moving or resizing it on screen. Its layout's anchors are put aside, and apply
    /// again once it is back under the parent that it left; elsewhere it is anchored to the parent's centre.
    void SetParentKeepingPlace(GameObject& parent);

    /// Later siblings are drawn on top, and come later in a row, column or grid.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Placement, in canvas units with y up

    /// The offset from where the layout or the anchors put the object, so zero is always its place of rest.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    /// From the parent's pivot to this object's.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 position);
    /// From the centre of the canvas to this object's pivot.
    Vector2 WorldPosition() const;
    void SetWorldPosition(Vector2 position);

    /// Replaces the layout's anchors with fractions of the parent, (0, 0) being its bottom left. On an axis where
    /// the two differ the object is stretched between them; where they are equal its pivot rests there.
    void SetAnchors(Vector2 min, Vector2 max);
    void StretchOverParent() { SetAnchors({0, 0}, {1, 1}); }
    void CenterInParent() { SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}); }

    /// The point that it scales and turns around: 0, 0.5 or 1 on each axis. In a layout it is `transformOrigin`.
    Vector2 Pivot() const;
    void SetPivot(Vector2 pivot);

    Vector2 Size() const;
    void SetSize(Vector2 size);
    void SetWidth(float width);
    void SetHeight(float height);

    float Scale() const;
    void SetScale(float scale);
    /// A further factor for each axis, for flips and squashes.
    Vector2 AxisScale() const;
    void SetAxisScale(Vector2 scale);
    /// Its scale with all its parents'.
    float WorldScale() const;

    /// Degrees, counter-clockwise.
    float Rotation() const;
    void SetRotation(float degrees);

    /// Its rectangle around its pivot, before scaling.
    Rect LocalRect() const;
    Rect WorldRect() const;
    Vector2 WorldToLocal(Vector2 worldPoint) const;
    Vector2 LocalToWorld(Vector2 localPoint) const;

    // What the layout declares

    /// Writes a property of the item, such as a kit bar's "progress" or its QML "state". An unknown name throws.
    void Set(const char* property, const LayoutValue& value);
    /// `T` is one of `LayoutValue`'s types, or float.
    template <class T>
    T Get(const char* property) const;
    bool Has(const char* property) const;
    /// Has the layout of `place`, a kit `Place`, set this object out where it stands among the place's siblings (its
    /// `arrange` gives it anchors, an offset or a size).
    void ArrangeAt(const GameObject& place);

    // Scripts

    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& component : Components()) {
            if (T* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return {};
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        for (const auto& component : Components()) {
            if (T* match = dynamic_cast<T*>(component.get())) {
                found.emplace_back(match);
            }
        }
        return found;
    }

    /// On this object and below it, hidden ones too, in the layout's order.
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren() const {
        std::vector<Ref<T>> found;
        for (GameObject* component : ComponentsInChildren()) {
            if (T* match = dynamic_cast<T*>(component)) {
                found.emplace_back(match);
            }
        }
        return found;
    }

    template <class T>
    Ref<T> GetComponentInChildren() const {
        const auto all = GetComponentsInChildren<T>();
        return all.empty() ? Ref<T>() : all.front();
    }

    /// On this object or the nearest parent that has one.
    template <class T>
    Ref<T> GetComponentInParent() const {
        const Ref<T> own = GetComponent<T>();
        return own || !Parent() ? own : Parent()->template GetComponentInParent<T>();
    }

    /// Attaches a `Behaviour` that binds no elements.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        const auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Attach(component);
        return component;
    }

    /// The engine's side of the object.
    ItemNode& Node() const;

private:
    friend class ItemNode;

    std::span<const std::shared_ptr<GameObject>> Components() const;
    std::vector<GameObject*> ComponentsInChildren() const;
    void Attach(const std::shared_ptr<class Behaviour>& component);

    std::shared_ptr<ItemNode> _node;
};

} // namespace glimmer
