/*
 * Stores colliders in reusable slots and answers circle queries through a grid that is rebuilt
 * lazily. Ids pair a slot index with a generation, so an id kept after removal stops matching. A
 * change puts its slot on a loose list, which queries test directly beside the grid; too many
 * loose slots mark the grid dirty, and the next query rebuilds it. Each query first brings in
 * pending moves, then rebuilds if needed, then filters candidates by stamp, state, layer and exact
 * shape. Creation serials settle the order of results.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
// Sets the sampling step, not a hard cap: the step rounds down, so 511 colliders are all sampled
// while 512 give 256 samples.
constexpr size_t CELL_SIZE_SAMPLES = 256;
constexpr float FALLBACK_CELL_SIZE = 1;

bool IsLayer(int layer) { return layer >= 0 && layer < LAYER_COUNT; }

// Negative or NaN extents would break the overlap tests; they collapse to 0.
float NonNegative(float v, const char* what) {
  // NaN fails this comparison too, so one test catches both cases.
  if (v >= 0) return v;
  Log::Warning("Physics2D", fmt::format("{0} {1} is invalid, using 0", what, v));
  return 0;
}
}  // namespace

// A cell size of zero or less lets each rebuild pick one from the colliders.
Physics2D::Physics2D(float cellSize) : _cellSizeSetting(cellSize) {}

// ---- colliders

ColliderId Physics2D::AddCircle(int layer, Vec2 position, float radius, uint64_t userTag) {
  Collider2D c;
  c.shape = ColliderShape::Circle;
  c.position = position;
  c.radius = NonNegative(radius, "radius");
  c.userTag = userTag;
  return Add(layer, c);
}

ColliderId Physics2D::AddBox(int layer, Vec2 position, Vec2 size, uint64_t userTag, float angleDeg) {
  Collider2D c;
  c.shape = ColliderShape::Box;
  c.position = position;
  c.halfSize = {NonNegative(size.x, "box width") / 2, NonNegative(size.y, "box height") / 2};
  c.SetAngle(angleDeg);
  c.userTag = userTag;
  return Add(layer, c);
}

ColliderId Physics2D::Add(int layer, Collider2D collider) {
  if (!IsLayer(layer)) {
    Log::Error("Physics2D", fmt::format("layer {0} is outside 0..31, collider not added", layer));
    return {};
  }
  collider.layer = layer;
  // Slot indexes are reused, serials are not, so only the serial tells which collider is older.
  collider.serial = _nextSerial++;
  uint32_t index = TakeSlot();
  Slot& slot = _slots[index];
  // The slot's generation is left alone: Remove already advanced it when the slot was freed.
  slot.collider = collider;
  slot.alive = true;
  ++_liveCount;
  ++_layerCounts[static_cast<size_t>(layer)];
  MarkMoved(index);
  return IdOf(index);
}

uint32_t Physics2D::TakeSlot() {
  if (!_freeSlots.empty()) {
    uint32_t index = _freeSlots.back();
    _freeSlots.pop_back();
    return index;
  }
  _slots.emplace_back();
  // Both arrays are indexed by slot and must grow together with _slots.
  _stamps.push_back(0);
  _isLoose.push_back(0);
  return static_cast<uint32_t>(_slots.size() - 1);
}

void Physics2D::Remove(ColliderId id) {
  Slot* slot = FindForChange(id, "Remove");
  if (!slot) return;
  // The grid entry may stay behind. Queries skip it while the slot is dead, and a new collider in
  // the slot becomes loose, which also bypasses the old entry.
  slot->alive = false;
  // Makes every id handed out for the removed collider stale; wrapping skips 0.
  if (++slot->generation == 0) slot->generation = 1;
  --_liveCount;
  --_layerCounts[static_cast<size_t>(slot->collider.layer)];
  _freeSlots.push_back(id.index);
}

void Physics2D::Clear() {
  for (uint32_t i = 0; i < _slots.size(); ++i)
    if (_slots[i].alive) Remove(IdOf(i));
  // Makes the next query rebuild, which drops the leftover grid entries and the loose list.
  _dirty = true;
}

// ---- lookups and setters

const Physics2D::Slot* Physics2D::Find(ColliderId id) const {
  if (id.index >= _slots.size()) return nullptr;
  const Slot& slot = _slots[id.index];
  // An index alone is not enough, since the slot may now hold a later collider.
  return slot.alive && slot.generation == id.generation ? &slot : nullptr;
}

Physics2D::Slot* Physics2D::Find(ColliderId id) {
  return const_cast<Slot*>(static_cast<const Physics2D*>(this)->Find(id));
}

Physics2D::Slot* Physics2D::FindForChange(ColliderId id, const char* operation) {
  Slot* slot = Find(id);
  if (!slot) Log::Warning("Physics2D", fmt::format("{0} on a removed or unknown collider", operation));
  return slot;
}

bool Physics2D::IsValid(ColliderId id) const { return Find(id) != nullptr; }

void Physics2D::SetPosition(ColliderId id, Vec2 position) {
  if (Slot* slot = FindForChange(id, "SetPosition")) {
    slot->collider.position = position;
    MarkMoved(id.index);
  }
}

void Physics2D::SetPositions(const ColliderId* ids, const Vec3* positions, size_t count) {
  constexpr size_t AHEAD = 16;
  for (size_t i = 0; i < count; ++i) {
    // Fetches a slot 16 steps ahead for writing. The bounds check comes first because an empty or
    // unknown id may carry an index outside the array.
    if (i + AHEAD < count && ids[i + AHEAD].index < _slots.size()) __builtin_prefetch(&_slots[ids[i + AHEAD].index], 1);
    // Empty ids are skipped silently; a stale id still gets SetPosition's warning.
    if (ids[i].IsNone()) continue;
    SetPosition(ids[i], positions[i].xy());
  }
}

void Physics2D::SetOffset(ColliderId id, Vec2 offset) {
  if (Slot* slot = FindForChange(id, "SetOffset")) {
    slot->collider.offset = offset;
    MarkMoved(id.index);
  }
}

void Physics2D::SetRadius(ColliderId id, float radius) {
  if (Slot* slot = FindForChange(id, "SetRadius")) {
    slot->collider.radius = NonNegative(radius, "radius");
    MarkMoved(id.index);
  }
}

void Physics2D::SetSize(ColliderId id, Vec2 size) {
  if (Slot* slot = FindForChange(id, "SetSize")) {
    slot->collider.halfSize = {NonNegative(size.x, "box width") / 2, NonNegative(size.y, "box height") / 2};
    MarkMoved(id.index);
  }
}

void Physics2D::SetAngle(ColliderId id, float angleDeg) {
  if (Slot* slot = FindForChange(id, "SetAngle")) {
    slot->collider.SetAngle(angleDeg);
    MarkMoved(id.index);
  }
}

void Physics2D::SetEnabled(ColliderId id, bool enabled) {
  Slot* slot = FindForChange(id, "SetEnabled");
  if (!slot || slot->collider.enabled == enabled) return;
  slot->collider.enabled = enabled;
  // Disabled colliders are left out of a rebuild; coming back needs a fresh entry.
  if (enabled) MarkMoved(id.index);
}

void Physics2D::SetLayer(ColliderId id, int layer) {
  Slot* slot = FindForChange(id, "SetLayer");
  if (!slot) return;
  if (!IsLayer(layer)) {
    Log::Error("Physics2D", fmt::format("layer {0} is outside 0..31, layer kept", layer));
    return;
  }
  // The counts follow the collider's layer whether or not it is enabled, so disabled colliders are
  // counted too.
  --_layerCounts[static_cast<size_t>(slot->collider.layer)];
  ++_layerCounts[static_cast<size_t>(layer)];
  slot->collider.layer = layer;
  MarkMoved(id.index);  // its grid entry carries the old layer
}

Vec2 Physics2D::Position(ColliderId id) const {
  const Slot* slot = Find(id);
  return slot ? slot->collider.position : Vec2{};
}

bool Physics2D::IsEnabled(ColliderId id) const {
  const Slot* slot = Find(id);
  return slot && slot->collider.enabled;
}

int Physics2D::Layer(ColliderId id) const {
  const Slot* slot = Find(id);
  return slot ? slot->collider.layer : 0;
}

uint64_t Physics2D::UserTag(ColliderId id) const {
  const Slot* slot = Find(id);
  return slot ? slot->collider.userTag : 0;
}

int Physics2D::CountOnLayers(LayerMask mask) const {
  // Asked once per fighter contact: visit the mask's bits only.
  int count = 0;
  // Each step clears the lowest set bit: 0b1010 adds layer 1, leaves 0b1000, then adds layer 3.
  for (LayerMask rest = mask; rest != 0; rest &= rest - 1)
    count += _layerCounts[static_cast<size_t>(__builtin_ctz(rest))];
  return count;
}

void Physics2D::SetPendingSync(std::function<void()> sync) {
  _pendingSync = std::move(sync);
  // A newly set sync starts with nothing pending, even if the previous one had not run yet.
  _pending = false;
}

void Physics2D::BringInPending() {
  if (!_pending) return;
  _pending = false;  // before the sync: its moves must not bring it in again
  _pendingSync();
}

bool Physics2D::Overlaps(ColliderId id, Vec2 center, float radius) const {
  const Slot* slot = Find(id);
  // Tests the stored shape directly, without the grid, the layer or the enabled flag.
  return slot && radius >= 0 && slot->collider.OverlapsCircle(center, radius);
}

// ---- broadphase upkeep

void Physics2D::MarkMoved(uint32_t index) {
  // A rebuild reads every slot anyway, so there is nothing to record.
  if (_dirty) return;
  if (_isLoose[index]) return;
  _isLoose[index] = 1;
  _loose.push_back(index);
  // Every query walks the whole loose list, so its length is kept bounded.
  if (_loose.size() > LOOSE_LIMIT) _dirty = true;
}

void Physics2D::EnsureBuilt() {
  if (_dirty) Rebuild();
}

void Physics2D::Rebuild() {
  // Must come before the slots are read, or the grid would be built from old positions.
  BringInPending();
  _buildItems.clear();
  for (uint32_t i = 0; i < _slots.size(); ++i) {
    const Slot& slot = _slots[i];
    if (!slot.alive || !slot.collider.enabled) continue;
    const Collider2D& c = slot.collider;
    // The entry keeps the slot index, which leads queries back to the live collider.
    _buildItems.push_back({{c.Center(), c.Reach(), LayerBit(c.layer), i}, c.Bounds()});
  }
  _grid.Build(_buildItems, _cellSizeSetting > 0 ? _cellSizeSetting : PickCellSize());
  // The new entries are current again. Flags and list are cleared together, since a flag left set
  // would keep later moves of that slot off the list.
  for (uint32_t index : _loose) _isLoose[index] = 0;
  _loose.clear();
  _dirty = false;
}

// Uses twice the median of the colliders' longer sides, so a few huge ones do not inflate the
// cells: sides 1, 1 and 4 give a cell of 2.
float Physics2D::PickCellSize() {
  _sizeSamples.clear();
  size_t step = std::max<size_t>(1, _buildItems.size() / CELL_SIZE_SAMPLES);
  for (size_t i = 0; i < _buildItems.size(); i += step) {
    const Bounds2D& b = _buildItems[i].bounds;
    _sizeSamples.push_back(std::max(b.max.x - b.min.x, b.max.y - b.min.y));
  }
  if (_sizeSamples.empty()) return FALLBACK_CELL_SIZE;
  auto middle = _sizeSamples.begin() + static_cast<std::ptrdiff_t>(_sizeSamples.size() / 2);
  // Only the middle element has to be in place, so a full sort is not needed.
  std::nth_element(_sizeSamples.begin(), middle, _sizeSamples.end());
  float cell = 2 * *middle;
  // Point-sized colliders give 0 and unbounded ones infinity; neither works as a cell size.
  return cell > 0 && std::isfinite(cell) ? cell : FALLBACK_CELL_SIZE;
}

void Physics2D::SetCellSize(float cellSize) {
  _cellSizeSetting = cellSize;
  _dirty = true;
}

uint32_t Physics2D::NextStamp() {
  // After the counter wraps, old marks could equal a new stamp and hide colliders, so all are
  // reset and counting restarts at 1.
  if (++_queryStamp == 0) {
    std::fill(_stamps.begin(), _stamps.end(), 0);
    _queryStamp = 1;
  }
  return _queryStamp;
}

// ---- queries

template <typename OnHit>
void Physics2D::ForEachOverlap(Vec2 center, float radius, LayerMask mask, OnHit&& onHit) {
  // Written this way round so that a NaN radius is rejected as well.
  if (!(radius >= 0)) return;
  // Before EnsureBuilt, because the moves it brings in can overflow the loose list and make the
  // grid dirty.
  BringInPending();
  EnsureBuilt();
  uint32_t stamp = NextStamp();
  auto consider = [&](uint32_t index) {
    // The same collider can come up more than once, so the stamp lets it through once per query.
    if (_stamps[index] == stamp) return;
    _stamps[index] = stamp;
    const Slot& slot = _slots[index];
    if (!slot.alive || !slot.collider.enabled) return;
    if (!(mask & LayerBit(slot.collider.layer))) return;
    if (slot.collider.OverlapsCircle(center, radius)) onHit(index);
  };
  Bounds2D box{center - Vec2{radius, radius}, center + Vec2{radius, radius}};
  // The entry's copy of centre, reach and layer rejects most candidates cheaply; it
  // is only trusted for colliders that have not changed since the build.
  bool visited = _grid.Visit(box, [&](const GridEntry& entry) {
    if (!(mask & entry.layerBit)) return;
    // With radius 2 and reach 1, a centre 4 away is dropped, as 16 exceeds 9.
    float reach = radius + entry.reach;
    if ((entry.center - center).SqrMagnitude() > reach * reach) return;
    // A loose collider's entry may be out of date; it is tested from the loose list below instead.
    if (!_isLoose[entry.index]) consider(entry.index);
  });
  // When the grid does not serve the box, every slot is tested; the stamps keep the loose pass
  // from repeating a hit.
  if (!visited)
    for (uint32_t i = 0; i < _slots.size(); ++i) consider(i);
  for (uint32_t index : _loose) consider(index);
}

std::optional<ColliderId> Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  std::optional<uint32_t> first;
  ForEachOverlap(center, radius, mask, [&](uint32_t index) {
    // The oldest collider wins, so the answer does not depend on the order of the walk.
    if (!first || _slots[index].collider.serial < _slots[*first].collider.serial) first = index;
  });
  if (!first) return std::nullopt;
  return IdOf(*first);
}

int Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<ColliderId>& out) {
  out.clear();
  ForEachOverlap(center, radius, mask, [&](uint32_t index) { out.push_back(IdOf(index)); });
  SortByCreation(out);
  return static_cast<int>(out.size());
}

int Physics2D::OverlapPoint(Vec2 point, LayerMask mask, std::vector<ColliderId>& out) {
  // A radius of 0 passes the query's check and turns the circle into a point.
  return OverlapCircleAll(point, 0, mask, out);
}

void Physics2D::SortByCreation(std::vector<ColliderId>& ids) const {
  std::sort(ids.begin(), ids.end(), [this](ColliderId a, ColliderId b) {
    return _slots[a.index].collider.serial < _slots[b.index].collider.serial;
  });
}

std::optional<ColliderId> Physics2D::NearestInCircle(Vec2 center, float radius, LayerMask mask,
                                                     const Filter& filter) {
  _scratch.clear();
  // Hits are collected first, so the caller's filter runs after the grid walk has ended.
  ForEachOverlap(center, radius, mask, [&](uint32_t index) { _scratch.push_back(index); });
  std::optional<uint32_t> best;
  float bestDistance = 0;
  for (uint32_t index : _scratch) {
    if (filter && !filter(IdOf(index))) continue;
    const Collider2D& c = _slots[index].collider;
    float distance = (c.Center() - center).SqrMagnitude();
    // Squared distances rank the same as real ones and save the root. On an exact tie the older
    // collider wins: at distance 4 each, serial 3 beats serial 7.
    bool closer = !best || distance < bestDistance ||
                  (distance == bestDistance && c.serial < _slots[*best].collider.serial);
    if (closer) {
      best = index;
      bestDistance = distance;
    }
  }
  if (!best) return std::nullopt;
  return IdOf(*best);
}

}  // namespace engine
