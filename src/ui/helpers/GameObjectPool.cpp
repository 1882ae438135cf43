/*
 * Hands out copies of a prefab and takes them back for reuse. A request gets the first free item
 * or a new one, so the pool grows with demand and keeps its size on a return. The script on each
 * object points back to its pool, which lets the static return methods find that pool from the
 * object alone.
 */
#include "ui/helpers/GameObjectPool.h"

#include "engine/core/Logger.h"
#include "ui/helpers/SafeSet.h"

namespace glimmer {

constexpr Logger Log{"GameObjectPool"};

GameObjectPool::GameObjectPool(Prefab objectPrefab, int initialSize, GameObject& parent, PoolBehaviour poolBehaviour)
    : _objectPrefab(std::move(objectPrefab)), _parent(&parent), _poolBehaviour(poolBehaviour) {
    for (int made = 0; made < initialSize; ++made) {
        CreateObject();
    }
}

GameObject& GameObjectPool::CreatePoolContainer(GameObject& containerParent, std::string name) {
    GameObject& container = *GameObject::Create(std::move(name), containerParent);
    container.SetActive(false);
    return container;
}

GameObjectPoolItem& GameObjectPool::CreateObject() {
    auto& item = *_poolItems.emplace_back(_objectPrefab.Instantiate(*_parent)->AddComponent<GameObjectPoolItem>());
    item._pool = this;
    // A new item starts out free, and Take then marks the one it hands out.
    SetInUse(item, false);
    return item;
}

GameObjectPoolItem* GameObjectPool::FindFree() const {
    // An item destroyed from elsewhere leaves an empty reference in the list, which is passed
    // over.
    const auto free = std::ranges::find_if(_poolItems, [](const auto& item) { return item && item->_isInPool; });
    return free == _poolItems.end() ? nullptr : free->Get();
}

GameObject& GameObjectPool::Take() {
    GameObjectPoolItem* const free = FindFree();
    GameObjectPoolItem& item = free ? *free : CreateObject();
    SetInUse(item, true);
    return item;
}

void GameObjectPool::Return(GameObjectPoolItem& item) {
    // Back under the pool's parent, the object no longer shares the fate of the view that borrowed
    // it.
    item.SetParent(*_parent);
    SetInUse(item, false);
}

void GameObjectPool::SetInUse(GameObjectPoolItem& item, bool inUse) const {
    item._isInPool = !inUse;
    _poolBehaviour == PoolBehaviour::CanvasGroup ? SafeSetVisible(item, inUse) : item.SetActive(inUse);
}

void GameObjectPool::ReturnObjectToPool(GameObject& object) {
    if (const auto item = object.GetComponent<GameObjectPoolItem>(); item && item->_pool) {
        item->_pool->Return(*item);
    } else {
        Log.Warn("[ObjectPool] ReturnToPool: The gameObject {} does not belong to any pool.", object.Name());
    }
}

void GameObjectPool::ReturnChildObjectsToPool(GameObject& parent) {
    // Walked from a local list, back to front, because a returned child leaves the parent during
    // the walk. A child without a pool is logged and stays.
    const auto children = parent.Children();
    std::for_each(children.rbegin(), children.rend(), [](const auto& child) { ReturnObjectToPool(*child); });
}

void GameObjectPool::ReturnAllObjectsToPool() {
    ForEachPresent(_poolItems, [this](GameObjectPoolItem& item) { Return(item); });
}

void GameObjectPool::DestroyAllObjects() {
    // The list is emptied before the scripts go. Without its script, an object can no longer be
    // returned to a pool.
    ForEachPresent(std::exchange(_poolItems, {}), [](GameObjectPoolItem& item) { item.DestroyComponent(); });
}

} // namespace glimmer
