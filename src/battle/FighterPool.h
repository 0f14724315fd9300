#pragma once
// The fighters' object pool: one pool per fighter template. A fighter taken back is
// switched off where it stands (under the live level) and woken there again when
// handed out: moving one child among a hundred thousand siblings costs a scan of
// them all, switching it costs nothing. Fighters taken back are destroyed with their
// level; a pooled entry whose object is gone is made anew when it is handed out.
// Prewarmed fighters wait under this object's inactive "Free" child.
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"

class Fighter;

class FighterPool : public engine::ComponentT<FighterPool> {
 public:
  FighterPool() { SetHooks(0); }
  FighterPool(const FighterPool& other) : ComponentT(other) { SetHooks(0); }

  void Awake() override;

  // A fighter made from `prefab`'s object, active under `parent` at the given place.
  engine::Ref<Fighter> Get(Fighter& prefab, engine::GameObject* parent, engine::Vec3 position,
                           engine::Quat rotation);
  void Release(Fighter& fighter);
  // Switches every handed-out fighter off, oldest first (they do not die).
  void ReleaseAll();
  void Prewarm(Fighter& prefab, int count);
  int CountActive() const;
  int CountAll() const;

 private:
  struct Pooled {
    engine::Ref<engine::GameObject> object;
    engine::Ref<Fighter> fighter;
    uint64_t fighterId = 0;  // kept to forget the fighter once it is gone
  };
  using Pool = engine::ObjectPool<Pooled>;

  Pool& PoolFor(Fighter& prefab);
  std::unique_ptr<Pooled> Make(const engine::Ref<Fighter>& prefab, engine::GameObject* parent);
  void Remember(Pool& pool, Pooled& pooled);
  void Park(Pooled& pooled);
  engine::GameObject& FreeHolder();

  std::map<uint64_t, std::unique_ptr<Pool>> _pools;  // by template InstanceId: creation order
  struct Owner {
    Pool* pool;
    Pooled* pooled;
  };
  std::unordered_map<uint64_t, Owner> _byFighter;  // by fighter InstanceId; entries live in _pools
  engine::Ref<engine::GameObject> _free;
};
