#pragma once
// A 2D overlap world: circle and box colliders on layers 0..31, asked "what touches
// this circle / point" through a layer mask. Touching counts as overlapping.
//
// Order: every query reports in collider creation order (a per-world serial that
// only grows), never by slot or memory address, so a run repeats exactly.
//
// Broadphase: a uniform grid (ColliderGrid) rebuilt lazily. Changes that alter a
// collider's grid entry (a new collider, SetPosition, size, layer, re-enabling) mark
// it "loose": the grid ignores its stale entry and queries test loose colliders one
// by one. Past LOOSE_LIMIT loose colliders the grid is rebuilt in O(n) by counting
// sort on the next query. A frame that moves all 100,000 fighters and then queries
// pays one rebuild, and every query stays near constant time; a frame that moves a
// handful pays none. Removing or disabling needs no rebuild: queries skip dead and
// disabled colliders.
//
// Cell size: fixed by the caller, or (0) picked at each rebuild as twice the median
// extent of a sample of colliders.
//
// Pending moves: an owner of many colliders (the fighters) may move them in bulk
// only when asked. After MarkPending, its sync runs once before the next query or
// rebuild; getters such as Position read what was last set.
//
// Boxes may be turned about z (SetAngle); the offset is in world axes.
// Main thread only; queries are not const because they may rebuild.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/ColliderGrid.h"
#include "engine/ColliderId.h"
#include "engine/Collider2D.h"
#include "engine/Math.h"

namespace engine {

class Physics2D {
 public:
  static constexpr size_t LOOSE_LIMIT = 64;
  using Filter = std::function<bool(ColliderId)>;

  // cellSize <= 0 picks the cell size from the colliders at every rebuild.
  explicit Physics2D(float cellSize = 0);

  // A layer outside 0..31 is logged and declined: the id returned is none.
  ColliderId AddCircle(int layer, Vec2 position, float radius, uint64_t userTag);
  ColliderId AddBox(int layer, Vec2 position, Vec2 size, uint64_t userTag, float angleDeg = 0);
  void Remove(ColliderId id);
  // Removes every collider; all ids become stale.
  void Clear();

  // Setters on a stale id log a warning and do nothing; getters return defaults.
  bool IsValid(ColliderId id) const;
  void SetPosition(ColliderId id, Vec2 position);
  // SetPosition(ids[i], positions[i].xy()) for every i < count whose id is not none:
  // one pass for many colliders, with the slots asked for a little ahead.
  void SetPositions(const ColliderId* ids, const Vec3* positions, size_t count);
  void SetOffset(ColliderId id, Vec2 offset);
  void SetRadius(ColliderId id, float radius);
  void SetSize(ColliderId id, Vec2 size);
  void SetAngle(ColliderId id, float angleDeg);
  void SetEnabled(ColliderId id, bool enabled);
  void SetLayer(ColliderId id, int layer);
  Vec2 Position(ColliderId id) const;
  bool IsEnabled(ColliderId id) const;
  int Layer(ColliderId id) const;
  uint64_t UserTag(ColliderId id) const;
  int Count() const { return _liveCount; }
  // Colliders on the mask's layers, enabled or not.
  int CountOnLayers(LayerMask mask) const;

  // One source per world; an empty function removes it.
  void SetPendingSync(std::function<void()> sync);
  void MarkPending() { _pending = static_cast<bool>(_pendingSync); }

  // The geometric test alone, ignoring layer and enabled flag; false for a stale id.
  bool Overlaps(ColliderId id, Vec2 center, float radius) const;

  // The earliest-created collider touching the circle, if any. A negative radius finds nothing.
  std::optional<ColliderId> OverlapCircle(Vec2 center, float radius, LayerMask mask);
  // Every collider touching the circle, in creation order; out is cleared first and
  // not reallocated once it has the capacity. Returns the count.
  int OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<ColliderId>& out);
  int OverlapPoint(Vec2 point, LayerMask mask, std::vector<ColliderId>& out);
  // The touching collider whose centre is nearest to center (ties: earliest created)
  // among those the filter accepts (no filter: all). The filter may read colliders
  // but must not query or change this world.
  std::optional<ColliderId> NearestInCircle(Vec2 center, float radius, LayerMask mask,
                                            const Filter& filter = {});

  // Rebuilds the grid now; queries do it on their own when needed.
  void Rebuild();
  void SetCellSize(float cellSize);
  // The cell size of the last rebuild.
  float CellSize() const { return _grid.CellSize(); }

 private:
  struct Slot {
    Collider2D collider;
    uint32_t generation = 1;
    bool alive = false;
  };

  ColliderId Add(int layer, Collider2D collider);
  uint32_t TakeSlot();
  Slot* Find(ColliderId id);
  const Slot* Find(ColliderId id) const;
  Slot* FindForChange(ColliderId id, const char* operation);
  ColliderId IdOf(uint32_t index) const { return {index, _slots[index].generation}; }
  void MarkMoved(uint32_t index);
  void EnsureBuilt();
  void BringInPending();
  float PickCellSize();
  uint32_t NextStamp();
  template <typename OnHit>
  void ForEachOverlap(Vec2 center, float radius, LayerMask mask, OnHit&& onHit);
  void SortByCreation(std::vector<ColliderId>& ids) const;

  float _cellSizeSetting;
  std::vector<Slot> _slots;
  std::vector<uint32_t> _freeSlots;
  std::vector<uint32_t> _loose;
  // Per slot: its grid entry, if any, is out of date. Apart from the slots so the
  // check that every grid candidate needs stays in a small, cache-friendly array.
  std::vector<uint8_t> _isLoose;
  std::vector<uint32_t> _stamps;  // per slot: the last query that looked at it
  uint32_t _queryStamp = 0;
  uint64_t _nextSerial = 1;
  int _liveCount = 0;
  std::array<int, LAYER_COUNT> _layerCounts{};
  std::function<void()> _pendingSync;
  bool _pending = false;
  bool _dirty = true;
  ColliderGrid _grid;
  std::vector<GridItem> _buildItems;
  std::vector<float> _sizeSamples;
  std::vector<uint32_t> _scratch;
};

}  // namespace engine
