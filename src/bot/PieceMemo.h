#pragma once
// The pieces of a group at one step of one calculation, cut once and looked up again
// whenever a group of the same kind stands at the same step with the same shape: the
// live groups where the reference run had them, a send on the same path with the same
// fighters. Each entry also knows which reference pieces of the live groups it touches.
#include <cstdint>
#include <vector>

#include "bot/ContactPieces.h"
#include "bot/FlatKeyMap.h"
#include "bot/SimulatedGroup.h"

namespace Quarnel::Bot::V3 {

struct ReferenceRun;

class PieceMemo {
 public:
  struct Entry {
    // What the pieces were cut from.
    uint32_t Amount, Accumulated, Speed, BurstDelay, SegmentLen;
    PlayerType Owner;
    const PathTrack* Track;
    int FirstPiece, PieceCount;
    float Sum;  // the pieces' amounts summed in order: what is left when nothing touches
    ContactPieces::Box Box;
    int FirstTouch = 0, TouchCount = 0;
    bool HasReferenceTouches = false;
    int Next = -1;
  };

  // A touch with a live group's reference pieces at the entry's step.
  struct ReferenceTouch {
    int Live;
    int Mine;
    int Theirs;
  };

  struct PairTouches {
    const ContactPieces::Touch* First;
    int Count;
  };

  // `kinds` group kinds (SimulatedGroup::Key) over `steps` steps.
  void Prepare(size_t kinds, size_t steps, int fightersInSegment);
  // The entry for `group` as it stands at `step`, cut on first use.
  int Find(const SimulatedGroup& group, size_t step);
  // Lists, once, which reference pieces of the live groups at `step` the entry touches;
  // `self` is the live group the entry belongs to, or -1.
  void AddReferenceTouches(int entry, size_t step, const ReferenceRun& reference, int self);
  // Every touching pair of two entries' pieces (First of `a`, Second of `b`), tested once.
  // Inline: the last answer for the pair is nearly always at hand. Entries come from
  // Find only, which laid the tables out.
  PairTouches TouchesBetween(int a, int b) {
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
    RecentPair& recent = _recentPairs[(key * 0x9E3779B97F4A7C15ull) >> (64 - RECENT_PAIRS_BITS)];
    if (recent.NotKey != ~key) recent = {~key, PairRange(a, b, key)};
    if (recent.Range == APART) return {nullptr, 0};
    const std::pair<int, int>& r = _pairRanges[static_cast<size_t>(recent.Range)];
    return {_pairTouches.data() + r.first, r.second};
  }
  // True only where the two entries' pieces cannot touch (see ContactPieces::IsCertainlyApart).
  bool AreCertainlyApart(int a, int b) const;

  const Entry& At(int entry) const { return _entries[static_cast<size_t>(entry)]; }
  const ContactPieces::Piece* Pieces(int entry) const {
    return _pieces.data() + _entries[static_cast<size_t>(entry)].FirstPiece;
  }
  const ReferenceTouch* Touches(int entry) const {
    return _touches.data() + _entries[static_cast<size_t>(entry)].FirstTouch;
  }

 private:
  // The last answer for a pair in each of a few thousand slots: the same sends meet
  // command after command, and this spares the screen and the table both.
  struct RecentPair {
    uint64_t NotKey = 0;  // the key's complement: zero, the all-ones key, is no pair
    int Range = 0;
  };
  static constexpr int APART = -1;
  static constexpr int RECENT_PAIRS_BITS = 12;

  static bool Matches(const Entry& e, const SimulatedGroup& g);
  int Make(const SimulatedGroup& group);
  int PairRange(int a, int b, uint64_t key);
  void LayOutTables();

  size_t _steps = 0;
  size_t _kinds = 0;
  int _fightersInSegment = 1;
  // By kind and step: the first entry; the others of that slot follow by Next.
  std::vector<int> _slotHeads;
  // The same by kind, step and amount, where the slots are too many for an array.
  FlatKeyMap _heads;
  // By entry pair: the place in _pairRanges of its touches.
  FlatKeyMap _pairs;
  std::vector<std::pair<int, int>> _pairRanges;  // first touch and count
  std::vector<RecentPair> _recentPairs;
  bool _tablesLaidOut = false;
  std::vector<ContactPieces::Touch> _pairTouches;
  std::vector<Entry> _entries;
  std::vector<ContactPieces::Piece> _pieces;
  std::vector<ReferenceTouch> _touches;
  std::vector<ContactPieces::Touch> _scratch;
};

}  // namespace Quarnel::Bot::V3
