/*
 * Hands out fighters from one object pool per template, creating that pool the first time the
 * template is asked for. Get takes an entry, rebuilds it if its object has been destroyed, then
 * places and wakes the object. Release finds the entry again through a map from fighter id to pool
 * and entry, and the pool's callback switches the object off. Get is what writes that map, so a
 * fighter can be released only once it has been handed out.
 */
#include "battle/FighterPool.h"

#include "battle/Fighter.h"
#include "engine/Log.h"
#include "engine/Scene.h"

void FighterPool::Awake() { FreeHolder(); }

engine::GameObject& FighterPool::FreeHolder() {
  if (!_free) {
    engine::GameObject& free = gameObject().CreateChild("Free");
    free.SetActive(false);
    _free = engine::Ref<engine::GameObject>(free);
  }
  return *_free;
}

FighterPool::Pool& FighterPool::PoolFor(Fighter& prefab) {
  auto& pool = _pools[prefab.InstanceId()];
  // The lookup leaves a null entry for a new template, which is filled in here and reused by later
  // calls.
  if (!pool) {
    engine::Ref<Fighter> source(prefab);
    pool = std::make_unique<Pool>([this, source] { return Make(source, &FreeHolder()); }, nullptr,
                                  [this](Pooled& pooled) { Park(pooled); });
  }
  return *pool;
}

std::unique_ptr<FighterPool::Pooled> FighterPool::Make(const engine::Ref<Fighter>& prefab,
                                                      engine::GameObject* parent) {
  if (!prefab || !scene()) return nullptr;
  engine::GameObject& object = scene()->Instantiate(prefab->gameObject(), parent);
  if (parent == &FreeHolder()) object.SetActive(false);  // parked: woken when handed out
  auto pooled = std::make_unique<Pooled>();
  pooled->object = engine::Ref<engine::GameObject>(object);
  pooled->fighter = object.GetComponent<Fighter>();
  if (!pooled->fighter) return nullptr;
  pooled->fighterId = pooled->fighter->InstanceId();
  return pooled;
}

void FighterPool::Remember(Pool& pool, Pooled& pooled) { _byFighter[pooled.fighterId] = {&pool, &pooled}; }

void FighterPool::Park(Pooled& pooled) {
  if (pooled.object) pooled.object->SetActive(false);
}

engine::Ref<Fighter> FighterPool::Get(Fighter& prefab, engine::GameObject* parent, engine::Vec3 position,
                                      engine::Quat rotation) {
  Pool& pool = PoolFor(prefab);
  Pooled* pooled = pool.Get();
  if (!pooled) return {};
  if (!pooled->object) {  // destroyed with its level: made anew under the new one
    auto remade = Make(engine::Ref<Fighter>(prefab), parent);
    if (!remade) return {};
    // Erased under the old id before the assignment replaces it, otherwise the dead fighter's
    // record would stay in the map. The entry is overwritten in place because the map refers to it
    // by address.
    _byFighter.erase(pooled->fighterId);
    *pooled = *remade;
  }
  Remember(pool, *pooled);
  engine::GameObject& object = *pooled->object;
  if (object.parent() != parent) object.SetParent(parent, false);
  // Copied from the template on each hand-out, so a scale left from the last use does not carry
  // over.
  object.transform().SetLocalScale(prefab.transform().localScale());
  object.transform().SetPosition(position);
  object.transform().SetRotation(rotation);
  // Woken after parent, scale and place are set, so code that runs on activation sees the final
  // ones.
  object.SetActive(true);
  pooled->fighter->SetPool(engine::Ref<FighterPool>(*this));
  return pooled->fighter;
}

void FighterPool::Release(Fighter& fighter) {
  auto it = _byFighter.find(fighter.InstanceId());
  if (it == _byFighter.end()) {
    engine::Log::Error("FighterPool", "released a fighter the pool did not make");
    return;
  }
  it->second.pool->Release(*it->second.pooled);
}

void FighterPool::ReleaseAll() {
  for (auto& [prefab, pool] : _pools) pool->ReleaseAll();
}

void FighterPool::Prewarm(Fighter& prefab, int count) {
  Pool& pool = PoolFor(prefab);
  pool.Prewarm(count);
}

int FighterPool::CountActive() const {
  int count = 0;
  for (auto& [prefab, pool] : _pools) count += pool->CountActive();
  return count;
}

int FighterPool::CountAll() const {
  int count = 0;
  for (auto& [prefab, pool] : _pools) count += pool->CountAll();
  return count;
}
