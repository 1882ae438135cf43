#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"

namespace glimmer {

class GameObjectPool;

/// What a pool attaches to each of its objects.
class GameObjectPoolItem final : public Behaviour {
    friend class GameObjectPool;

    bool _isInPool = false;
    Ref<GameObjectPool> _pool;
};

/// Copies of one template, which are made on demand and used again, the earliest free one first.
class GameObjectPool final : public Object {
public:
    /// How a free object is hidden: by deactivating it, or by making it transparent and deaf to input.
    enum class PoolBehaviour { GameObject, CanvasGroup };

    /// Free objects wait under `parent`.
    GameObjectPool(Prefab objectPrefab, int initialSize, GameObject& parent,
                   PoolBehaviour poolBehaviour = PoolBehaviour::GameObject);

    /// A hidden object for a pool's free objects to wait under.
    static GameObject& CreatePoolContainer(GameObject& containerParent, std::string name);

    /// Whether the next `GetObject` will do without a new copy.
    bool HasFreeObject() const { return FindFree() != nullptr; }

    /// The object, or its script of class `T`.
    template <class T = GameObject>
    Ref<T> GetObject() {
        return Take().GetComponent<T>();
    }

    template <class T = GameObject>
    Ref<T> GetObject(GameObject& parent) {
        GameObject& object = Take();
        object.SetParent(parent);
        return object.GetComponent<T>();
    }

    static void ReturnObjectToPool(GameObject& object);
    static void ReturnChildObjectsToPool(GameObject& parent);
    void ReturnAllObjectsToPool();

    /// Forgets its objects, which stay in the scene.
    void DestroyAllObjects();

private:
    GameObjectPoolItem& CreateObject();
    GameObjectPoolItem* FindFree() const;
    GameObject& Take();
    void Return(GameObjectPoolItem& item);
    void SetInUse(GameObjectPoolItem& item, bool inUse) const;

    Prefab _objectPrefab;
    Ref<GameObject> _parent;
    PoolBehaviour _poolBehaviour;
    std::vector<Ref<GameObjectPoolItem>> _poolItems;
};

} // namespace glimmer
