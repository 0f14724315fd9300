#pragma once
// Moves, lands and fights every fighter of the scene in one pass per frame:
//   1. every SORT_INTERVAL frames, or when holes crowd the list, put the list in the
//      contact filter's cell order (neighbours on the map next to each other in
//      memory, so the passes below stream), squeezing out the fighters that left
//   2. the moving job over all fighters: in parallel on the scene's workers when
//      there are many, a plain loop when few; the frame waits for it
//   3. the contact filter maps the sides and keeps the fighters by cell; colliders
//      follow the new positions only when the physics is next asked (pending sync)
//   4. CheckDestination, in creation order, for every fighter of the pass that
//      reached its waypoint (for the others it would do nothing)
//   5. contact: one circle query per living fighter, in creation order, except where
//      the contact filter shows no other side near (the query would find nothing).
//      The query is answered from the filter's cells, as the physics would answer
//      it (earliest-created touching collider), while the physics holds no colliders
//      but the fighters' on those layers; otherwise the physics is asked.
// Whatever order the list is in, results follow creation order (FighterSlots::serials).
// Positions live in the list: the fighters' transforms are written only when
// something reads them (SyncTransform for one fighter, the scene's TransformsWanted
// for all, a fighter leaving the list), from the same values the move left.
//
// The list follows this world's Fighter::FighterCreated / FighterDied and is
// emptied when the level is replaced or removed.
#include <cstdint>
#include <vector>

#include "battle/ContactFilter.h"
#include "battle/FighterSlots.h"
#include "battle/ILevelHost.h"
#include "battle/MovingJob.h"
#include "engine/Component.h"
#include "engine/Event.h"

class Fighter;
namespace engine {
class Physics2D;
}

class FighterMovementSystem : public engine::ComponentT<FighterMovementSystem> {
 public:
  using MovingJob = ::MovingJob;
  static constexpr float ROTATION_SPEED = 10;
  // Below this many fighters the job runs as a plain loop.
  static constexpr int PARALLEL_MIN_COUNT = 4096;
  static constexpr int MIN_BATCH = 2048;
  // Frames between sorting the list by place (sooner when one entry in HOLES_EVERY
  // is a hole): enough to keep neighbours near in memory, rare enough to cost little.
  static constexpr int SORT_INTERVAL = 32;
  static constexpr int HOLES_EVERY = 8;

  FighterMovementSystem() = default;
  FighterMovementSystem(const FighterMovementSystem& other) : ComponentT(other) {}

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  int Count() const { return _fighters.LiveCount(); }
  // The living fighters in creation order.
  std::vector<engine::Ref<Fighter>> Fighters() const;
  // The fighter a collider belongs to, or none.
  engine::Ref<Fighter> FindFighter(engine::ColliderId collider) const;
  // The living fighters whose colliders touch the circle on the mask's layers, in
  // creation order, as Physics2D::OverlapCircleAll would find them. False, leaving
  // out untouched, when only the physics can tell.
  bool FightersInCircle(engine::Vec2 center, float radius, engine::LayerMask mask,
                        std::vector<engine::Ref<Fighter>>& out);
  // Brings the fighter's transform (every fighter's) up to date with the list.
  void SyncTransform(const Fighter& fighter);
  void SyncTransforms();
  // Empties the list; the fighters keep their objects but stop moving.
  void Clear();
  // Frames between sorts; 0 keeps the list in creation order (results are the same).
  void SetSortInterval(int frames) { _sortInterval = frames < 0 ? 0 : frames; }
  // A fighter that stops being alive without dying (switched off by the pool).
  void Forget(Fighter& fighter);

 private:
  void Adopt(Fighter& fighter);
  void ArrangeSlots();
  MovingJob Job(float deltaTime);
  void Move(float deltaTime);
  void SyncColliders();
  void CheckDestinations(int count);
  void CheckContacts(int count);
  // The fighters from serial `first` on, in creation order, asking the filter in turn.
  void CheckContactsFrom(uint64_t first, int count);
  void CheckContact(int index);
  void Contact(int index);
  bool CanAnswer(engine::LayerMask mask) const;
  // The index of the earliest-created fighter whose collider touches the circle, or -1.
  int FirstTouching(engine::Vec2 center, float radius, engine::LayerMask mask) const;
  // The same from a list FindTouches made.
  int FirstTouchingListed(uint32_t list, engine::Vec2 center, float radius, engine::LayerMask mask) const;
  int FirstJoinedLate(engine::Vec2 center, float radius, engine::LayerMask mask) const;
  void FindTouches(int count);
  bool Touches(size_t index, engine::Vec2 center, float radius, engine::LayerMask mask) const;
  float SearchDistance(float radius) const;
  uint64_t TagOf(FighterSlots::Handle handle) const;
  engine::Physics2D& Physics() const;

  FighterSlots _fighters;
  ContactFilter _contactFilter;
  float _contactReach = 0;  // the largest contact radius plus collider radius seen
  float _largestCollider = 0;
  int _colliderCount = 0;  // fighters holding a collider
  std::vector<uint32_t> _found;
  std::vector<uint32_t> _order;  // scratch: indices for a pass in creation order, or a new list order
  int _framesSinceSort = 0;
  // Per index, where its list starts in _touches (a count, then the indices), or
  // NO_TOUCHES: filled by FindTouches for one contact pass.
  static constexpr uint32_t NO_TOUCHES = UINT32_MAX;
  std::vector<uint32_t> _touchesOf;
  std::vector<uint32_t> _touches;
  uint32_t _clears = 0;  // counts Clear, which may come in the middle of a pass
  int _sortInterval = SORT_INTERVAL;
  engine::Ref<ILevelHost> _levelController;
  engine::Subscription _created;
  engine::Subscription _died;
  engine::Subscription _levelChanged;
  engine::Subscription _levelDestroyed;
  engine::Subscription _transformsWanted;
  bool _transformsStale = false;  // moved since the transforms were last written
};
