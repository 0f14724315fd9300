#include "bot/PieceMemo.h"

#include "bot/ReferenceRun.h"
#include "engine/FloatBits.h"

namespace Quarnel::Bot::V3 {

using engine::FloatBits;

namespace {
// Up to this many kind-and-step slots (4 bytes each) the heads are a plain array; past
// it (hundreds of buildings) a table keyed by slot and amount.
constexpr size_t DIRECT_SLOTS_MAX = size_t{1} << 18;
}  // namespace

void PieceMemo::Prepare(size_t kinds, size_t steps, int fightersInSegment) {
  _steps = steps;
  _kinds = kinds;
  _fightersInSegment = fightersInSegment;
  _heads.Clear();
  _slotHeads.clear();
  _pairs.Clear();
  _pairRanges.clear();
  _recentPairs.clear();
  _tablesLaidOut = false;  // on first use: most calculations have no contact
  _entries.clear();        // a new calculation: no entry of an old one stays reachable
  _pieces.clear();
  _touches.clear();
  _pairTouches.clear();
}

void PieceMemo::LayOutTables() {
  if (_kinds * _steps <= DIRECT_SLOTS_MAX) _slotHeads.assign(_kinds * _steps, -1);
  _recentPairs.assign(size_t{1} << RECENT_PAIRS_BITS, RecentPair{});  // all zero: no pair
  _tablesLaidOut = true;
}

bool PieceMemo::Matches(const Entry& e, const SimulatedGroup& g) {
  return e.Amount == FloatBits(g.Amount) && e.Accumulated == FloatBits(g.AccumulatedLen) && e.Speed == FloatBits(g.Speed) &&
         e.BurstDelay == FloatBits(g.BurstDelay) && e.SegmentLen == FloatBits(g.SegmentLen) && e.Owner == g.Owner &&
         e.Track == g.Track;
}

int PieceMemo::Find(const SimulatedGroup& group, size_t step) {
  if (!_tablesLaidOut) LayOutTables();
  size_t slot = static_cast<size_t>(group.Key) * _steps + step;
  // Stepping past the schedule by hand, or more slots than the key holds: cut afresh.
  if (step >= _steps || slot >= _kinds * _steps || slot >= UINT32_MAX) return Make(group);
  int& head = _slotHeads.empty() ? _heads.FindOrInsert((static_cast<uint64_t>(slot) << 32) | FloatBits(group.Amount), -1)
                                 : _slotHeads[slot];
  for (int e = head; e >= 0; e = _entries[static_cast<size_t>(e)].Next)
    if (Matches(_entries[static_cast<size_t>(e)], group)) return e;
  int made = Make(group);
  _entries[static_cast<size_t>(made)].Next = head;
  head = made;
  return made;
}

int PieceMemo::Make(const SimulatedGroup& g) {
  Entry e{FloatBits(g.Amount), FloatBits(g.AccumulatedLen), FloatBits(g.Speed), FloatBits(g.BurstDelay), FloatBits(g.SegmentLen), g.Owner,
          g.Track, static_cast<int>(_pieces.size()), 0, 0, {}, 0, 0, false, -1};
  e.Box = ContactPieces::Cut(g.Shape(), *g.Track, _fightersInSegment, _pieces);
  e.PieceCount = static_cast<int>(_pieces.size()) - e.FirstPiece;
  for (size_t p = static_cast<size_t>(e.FirstPiece); p < _pieces.size(); ++p) e.Sum += _pieces[p].Amount;
  _entries.push_back(e);
  return static_cast<int>(_entries.size()) - 1;
}

// The place in _pairRanges of the pair's touches, or APART.
int PieceMemo::PairRange(int a, int b, uint64_t key) {
  if (AreCertainlyApart(a, b)) return APART;
  int& range = _pairs.FindOrInsert(key, -1);
  if (range < 0) {
    const Entry& first = _entries[static_cast<size_t>(a)];
    const Entry& second = _entries[static_cast<size_t>(b)];
    int start = static_cast<int>(_pairTouches.size());
    ContactPieces::Touches(Pieces(a), static_cast<size_t>(first.PieceCount), first.Box, Pieces(b),
                           static_cast<size_t>(second.PieceCount), second.Box, _pairTouches);
    range = static_cast<int>(_pairRanges.size());
    _pairRanges.push_back({start, static_cast<int>(_pairTouches.size()) - start});
  }
  return range;
}

// Few pieces a group: screening each against the other's box is cheaper than a look-up.
bool PieceMemo::AreCertainlyApart(int a, int b) const {
  const Entry& first = _entries[static_cast<size_t>(a)];
  const Entry& second = _entries[static_cast<size_t>(b)];
  return ContactPieces::AreCertainlyApart(Pieces(a), static_cast<size_t>(first.PieceCount), second.Box);
}

void PieceMemo::AddReferenceTouches(int entry, size_t step, const ReferenceRun& reference, int self) {
  if (_entries[static_cast<size_t>(entry)].HasReferenceTouches) return;
  const ReferenceRun::Step& at = reference.Steps[step];
  int first = static_cast<int>(_touches.size());
  for (size_t live = 0; live < reference.LiveCount(); ++live) {
    int theirs = at.Entry[live];
    const Entry& mine = _entries[static_cast<size_t>(entry)];
    if (static_cast<int>(live) == self || theirs < 0 || reference.Owners[live] == mine.Owner) continue;
    const Entry& other = _entries[static_cast<size_t>(theirs)];
    _scratch.clear();
    ContactPieces::Touches(Pieces(entry), static_cast<size_t>(mine.PieceCount), mine.Box, Pieces(theirs),
                           static_cast<size_t>(other.PieceCount), other.Box, _scratch);
    for (const ContactPieces::Touch& t : _scratch) _touches.push_back({static_cast<int>(live), t.First, t.Second});
  }
  Entry& e = _entries[static_cast<size_t>(entry)];
  e.FirstTouch = first;
  e.TouchCount = static_cast<int>(_touches.size()) - first;
  e.HasReferenceTouches = true;
}

}  // namespace Quarnel::Bot::V3
