/*
 * Works out contact in two stages: losses are first listed as victim, partner and piece, then
 * sorted and subtracted in one walk over the groups. Resolve takes the whole group list and finds
 * out itself which live groups follow the reference; ResolveFollowing is told, and gets only the
 * stepped groups. In both, one cursor runs through the sorted losses, so victims must be visited
 * by rising index and none that has a loss may be passed over. The member vectors are working
 * space overwritten by the next call, so one resolver cannot run two calls at once.
 */
#include "bot/ContactResolver.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/FloatBits.h"

namespace Quarnel::Bot::V3 {

using engine::FloatBits;

namespace {
// A group with no fighters is cut into no pieces: it needs no memo entry.
constexpr int NO_PIECES = -1;

}  // namespace

// Every loss must have a victim marked in _involved: the final walk passes over unmarked groups
// without moving the cursor, and a loss left there would block those of all later victims. Groups
// that do not follow are marked here, followed ones in CollectReferenceLosses.
void ContactResolver::Resolve(std::vector<SimulatedGroup>& groups, size_t liveCount, size_t step, PieceMemo& memo,
                              const ReferenceRun* reference, ReferenceRun::Step* record) {
  size_t n = groups.size();
  const ReferenceRun::Step* at = reference && reference->Has(step) ? &reference->Steps[step] : nullptr;
  _before.resize(n);
  _entry.resize(n);
  _followed.assign(n, 0);
  _involved.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const SimulatedGroup& g = groups[i];
    // Kept because groups[i].Amount is overwritten one group at a time below, while later victims
    // still have to lose their partners' amounts from before contact.
    _before[i] = g.Amount;
    // Only a live group can follow, and only with exactly the amount the reference had after
    // towers; a tiny difference already sends it through the full work.
    if (at && i < liveCount && reference->IsFollowed[i] && FloatBits(g.Amount) == FloatBits(at->AfterTowers[i])) {
      _followed[i] = 1;
      _entry[i] = at->Entry[i];
      continue;
    }
    _entry[i] = memo.Find(g, step);
    // Index -1 stands for a group that is not live and so has no place of its own in the
    // reference.
    if (at) memo.AddReferenceTouches(_entry[i], step, *reference, i < liveCount ? static_cast<int>(i) : -1);
    _involved[i] = 1;
  }
  _losses.clear();
  // Has to come before the losses are used: it also marks the followed groups that
  // CollectNewLosses will name as victims.
  if (at) CollectReferenceLosses(*at, memo);
  CollectNewLosses(groups, memo);
  // Victim order serves the cursor. Partner order fixes the sequence of the subtractions, since
  // float rounding depends on it; losses equal in both take off the same amount, so their mutual
  // order does not matter.
  std::sort(_losses.begin(), _losses.end(), [](const Loss& a, const Loss& b) {
    return a.Victim != b.Victim ? a.Victim < b.Victim : a.Partner < b.Partner;
  });
  size_t next = 0;
  for (size_t i = 0; i < n; ++i) {
    // Only a followed group can be unmarked, so `at` is not null here.
    if (!_involved[i]) {
      groups[i].Amount = at->Contacted[i];
      continue;
    }
    const ContactPieces::Piece* pieces = memo.Pieces(_entry[i]);
    _left.resize(static_cast<size_t>(memo.At(_entry[i]).PieceCount));
    for (size_t p = 0; p < _left.size(); ++p) _left[p] = pieces[p].Amount;
    for (; next < _losses.size() && _losses[next].Victim == static_cast<int>(i); ++next) {
      float& left = _left[static_cast<size_t>(_losses[next].Piece)];
      // Cut to zero at each step, so surplus strength never spills onto another piece. With pieces
      // 5, 5 and 2, a partner of 4 touching the first twice and the last once leaves 0, 5 and 0,
      // which sums to 5.
      left = std::max(left - _before[static_cast<size_t>(_losses[next].Partner)], 0.f);
    }
    float sum = 0;
    for (float left : _left) sum += left;
    groups[i].Amount = sum;
  }
  if (record) Record(groups, liveCount, *record);
}

// The reference must have `step`; this is not tested here. `diverged` is appended to, not cleared,
// so the caller decides what it holds beforehand.
void ContactResolver::ResolveFollowing(std::vector<SimulatedGroup>& stepped, const std::vector<uint8_t>& followed,
                                       size_t step, PieceMemo& memo, const ReferenceRun& reference,
                                       std::vector<Diverged>& diverged) {
  const ReferenceRun::Step& at = reference.Steps[step];
  size_t lives = reference.LiveCount();
  if (AreAllEmptySends(stepped, lives)) {
    // Nothing to cut, touch or re-sum (what follows would find just that).
    _entry.assign(stepped.size(), NO_PIECES);
    _involvedLives.clear();
    for (SimulatedGroup& g : stepped) g.Amount = 0;
    return;
  }
  _entry.resize(stepped.size());
  // Between calls the flags are all zero, because each one set is cleared again below; a refill is
  // needed only when the number of live groups changes.
  if (_isInvolved.size() != lives) _isInvolved.assign(lives, 0);
  _involvedLives.clear();
  _losses.clear();
  for (size_t k = 0; k < stepped.size(); ++k) {
    const SimulatedGroup& g = stepped[k];
    // A memo entry may be shared or found again, so its reference touches are added only if it has
    // none yet.
    _entry[k] = g.Amount > 0 ? memo.Find(g, step) : NO_PIECES;
    if (_entry[k] != NO_PIECES && !memo.At(_entry[k]).HasReferenceTouches)
      memo.AddReferenceTouches(_entry[k], step, reference, static_cast<size_t>(g.Index) < lives ? g.Index : -1);
  }
  // Fills _involvedLives as well as the losses, so it must run before that list is sorted and
  // walked.
  CollectSteppedLosses(stepped, followed, at, memo);
  // Groups were marked in the order touches turned up; the merge below and the order of `diverged`
  // need rising indices.
  if (_involvedLives.size() > 1) std::sort(_involvedLives.begin(), _involvedLives.end());
  for (int live : _involvedLives) {
    size_t i = static_cast<size_t>(live);
    _isInvolved[i] = 0;  // clear for the next call; the list keeps them
    // Takes over only losses to partners that still follow. Those to stepped partners are already
    // listed with present amounts, and the reference's version of them no longer holds.
    for (const ReferenceRun::LiveTouch& t : at.Touches[i])
      if (followed[static_cast<size_t>(t.Partner)])
        _losses.push_back({live, t.Partner, t.Mine, at.AfterTowers[static_cast<size_t>(t.Partner)]});
  }
  if (_losses.size() > 1)
    std::sort(_losses.begin(), _losses.end(), [](const Loss& a, const Loss& b) {
      return a.Victim != b.Victim ? a.Victim < b.Victim : a.Partner < b.Partner;
    });
  // Every amount is cut before any lands: the losses above hold the amounts before contact.
  // Victims in list order: the stepped groups (in it already) merged with the followed ones.
  size_t next = 0;
  size_t nextLive = 0;
  // Settles the involved followed groups that come before `index` in the list. With stepped groups
  // 2 and 7 and involved groups 0 and 4, the victims are visited as 0, 2, 4, 7, which matches the
  // sorted losses.
  auto settleLivesBefore = [&](int index) {
    for (; nextLive < _involvedLives.size() && _involvedLives[nextLive] < index; ++nextLive) {
      int live = _involvedLives[nextLive];
      float amount = SumAfterLosses(memo, at.Entry[static_cast<size_t>(live)], live, next);
      // A group can diverge without any loss: if its only reference partner is stepped and has
      // moved away, it keeps its full sum where the reference had it cut.
      if (FloatBits(amount) != FloatBits(at.Contacted[static_cast<size_t>(live)])) diverged.push_back({live, amount});
    }
  };
  for (size_t k = 0; k < stepped.size(); ++k) {
    SimulatedGroup& g = stepped[k];
    settleLivesBefore(g.Index);
    g.Amount = SumAfterLosses(memo, _entry[k], g.Index, next);
  }
  // No index reaches this bound, so it settles the followed groups behind the last stepped one.
  settleLivesBefore(std::numeric_limits<int>::max());
}

// Touches of the stepped groups with the followed live groups (from the memo) and among
// themselves; a followed group is summed again when a stepped group touches it or was
// its partner in the reference.
void ContactResolver::CollectSteppedLosses(const std::vector<SimulatedGroup>& stepped,
                                           const std::vector<uint8_t>& followed, const ReferenceRun::Step& at,
                                           PieceMemo& memo) {
  size_t lives = followed.size();
  size_t count = stepped.size();
  const SimulatedGroup* groups = stepped.data();
  const int* entries = _entry.data();
  const uint8_t* isFollowed = followed.data();
  const float* afterTowers = at.AfterTowers.data();
  for (size_t k = 0; k < count; ++k) {
    const SimulatedGroup& g = groups[k];
    // Comes before the test for pieces: a stepped group that is now empty still has to wake its
    // reference partners, which no longer lose anything to it.
    if (static_cast<size_t>(g.Index) < lives)
      for (const ReferenceRun::LiveTouch& t : at.Touches[static_cast<size_t>(g.Index)])
        if (isFollowed[static_cast<size_t>(t.Partner)]) MarkInvolved(t.Partner);
    int entry = entries[k];
    if (entry == NO_PIECES) continue;
    const PieceMemo::Entry& mine = memo.At(entry);
    const PieceMemo::ReferenceTouch* touches = memo.Touches(entry);
    for (int n = 0; n < mine.TouchCount; ++n) {
      const PieceMemo::ReferenceTouch& t = touches[n];
      if (!isFollowed[static_cast<size_t>(t.Live)]) continue;  // stepped too: tested below
      MarkInvolved(t.Live);
      // One touch costs both sides, each on its own piece and by the other's amount. The stepped
      // amounts are still those from before contact, as they are written only after all losses are
      // listed.
      _losses.push_back({g.Index, t.Live, t.Mine, afterTowers[static_cast<size_t>(t.Live)]});
      _losses.push_back({t.Live, g.Index, t.Theirs, g.Amount});
    }
    // Starts behind k so that a pair is met once; both directions are listed from that one test.
    for (size_t l = k + 1; l < count; ++l) {
      const SimulatedGroup& h = groups[l];
      if (h.Owner == g.Owner || entries[l] == NO_PIECES) continue;
      const PieceMemo::PairTouches pair = memo.TouchesBetween(entry, entries[l]);
      for (int n = 0; n < pair.Count; ++n) {
        const ContactPieces::Touch& t = pair.First[n];
        _losses.push_back({g.Index, h.Index, t.First, h.Amount});
        _losses.push_back({h.Index, g.Index, t.Second, g.Amount});
      }
    }
  }
}

// Sends that hold no fighters: once a send has landed it stays on the list, empty, to
// the end of the run, and most steps of a run have only such groups.
bool ContactResolver::AreAllEmptySends(const std::vector<SimulatedGroup>& stepped, size_t lives) {
  // An empty live group does not count as an empty send, since its absence can change the result
  // of its partners in the reference.
  for (const SimulatedGroup& g : stepped)
    if (g.Amount > 0 || static_cast<size_t>(g.Index) < lives) return false;
  return true;
}

// Lists a group once however many touches name it; a second entry would settle it twice and could
// report it as diverged again.
void ContactResolver::MarkInvolved(int live) {
  uint8_t& marked = _isInvolved[static_cast<size_t>(live)];
  if (marked) return;
  marked = 1;
  _involvedLives.push_back(live);
}

// The victim's pieces after its losses (from `next` on in the sorted list), summed.
float ContactResolver::SumAfterLosses(const PieceMemo& memo, int entry, int index, size_t& next) {
  // A group without pieces is never listed as a victim, so returning early leaves no loss behind
  // for the cursor.
  if (entry == NO_PIECES) return 0;  // nothing to lose, nothing to sum
  if (next == _losses.size() || _losses[next].Victim != index) return memo.At(entry).Sum;
  return SumOfPiecesLeft(memo, entry, index, next);
}

// Leaves `next` at the first loss of the following victim. Unlike Resolve it takes the strength
// from the loss itself, because a partner's index is no place in the stepped list.
float ContactResolver::SumOfPiecesLeft(const PieceMemo& memo, int entry, int index, size_t& next) {
  const ContactPieces::Piece* pieces = memo.Pieces(entry);
  _left.resize(static_cast<size_t>(memo.At(entry).PieceCount));
  for (size_t p = 0; p < _left.size(); ++p) _left[p] = pieces[p].Amount;
  for (; next < _losses.size() && _losses[next].Victim == index; ++next) {
    float& left = _left[static_cast<size_t>(_losses[next].Piece)];
    left = std::max(left - _losses[next].Strength, 0.f);
  }
  float sum = 0;
  for (float left : _left) sum += left;
  return sum;
}

// Touches between live groups that stand as the reference had them. Such a group is
// summed up again when something new touches it or one of its partners stands elsewhere.
void ContactResolver::CollectReferenceLosses(const ReferenceRun::Step& at, const PieceMemo& memo) {
  size_t n = _followed.size();
  for (size_t i = 0; i < n; ++i) {
    if (_followed[i] || !memo.At(_entry[i]).HasReferenceTouches) continue;
    const PieceMemo::ReferenceTouch* touches = memo.Touches(_entry[i]);
    for (int k = 0; k < memo.At(_entry[i]).TouchCount; ++k) _involved[static_cast<size_t>(touches[k].Live)] = 1;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!_followed[i]) continue;
    // A partner that left its reference state is enough to require a new sum, even if it touches
    // nothing now.
    for (const ReferenceRun::LiveTouch& t : at.Touches[i])
      if (!_followed[static_cast<size_t>(t.Partner)]) _involved[i] = 1;
    if (!_involved[i]) continue;
    // Adds this side's loss only. If the partner is involved too, its own touch list supplies the
    // other half; if not, it keeps its recorded result and needs none.
    for (const ReferenceRun::LiveTouch& t : at.Touches[i])
      if (_followed[static_cast<size_t>(t.Partner)]) _losses.push_back({static_cast<int>(i), t.Partner, t.Mine});
  }
}

void ContactResolver::CollectNewLosses(const std::vector<SimulatedGroup>& groups, const PieceMemo& memo) {
  _elsewhere.clear();
  for (size_t i = 0; i < groups.size(); ++i)
    if (!_followed[i]) _elsewhere.push_back(static_cast<int>(i));
  for (size_t a = 0; a < _elsewhere.size(); ++a) {
    size_t i = static_cast<size_t>(_elsewhere[a]);
    const PieceMemo::Entry& mine = memo.At(_entry[i]);
    if (mine.PieceCount == 0) continue;
    if (mine.HasReferenceTouches) {
      const PieceMemo::ReferenceTouch* touches = memo.Touches(_entry[i]);
      for (int k = 0; k < mine.TouchCount; ++k) {
        const PieceMemo::ReferenceTouch& t = touches[k];
        // Skipping these avoids counting a pair twice, once from the reference touches and once
        // from the direct test.
        if (!_followed[static_cast<size_t>(t.Live)]) continue;  // it stands elsewhere: tested below
        _losses.push_back({static_cast<int>(i), t.Live, t.Mine});
        _losses.push_back({t.Live, static_cast<int>(i), t.Theirs});
      }
    }
    for (size_t b = a + 1; b < _elsewhere.size(); ++b) {
      size_t j = static_cast<size_t>(_elsewhere[b]);
      if (groups[j].Owner == groups[i].Owner) continue;
      const PieceMemo::Entry& other = memo.At(_entry[j]);
      _touches.clear();
      ContactPieces::Touches(memo.Pieces(_entry[i]), static_cast<size_t>(mine.PieceCount), mine.Box,
                             memo.Pieces(_entry[j]), static_cast<size_t>(other.PieceCount), other.Box, _touches);
      for (const ContactPieces::Touch& t : _touches) {
        _losses.push_back({static_cast<int>(i), static_cast<int>(j), t.First});
        _losses.push_back({static_cast<int>(j), static_cast<int>(i), t.Second});
      }
    }
  }
}

// Touches come from _losses, which lacks those of groups that kept their reference result, so a
// complete record takes a resolve without a reference. Losses to groups that are not live are left
// out; the rest stay sorted by partner.
void ContactResolver::Record(const std::vector<SimulatedGroup>& groups, size_t liveCount,
                             ReferenceRun::Step& record) const {
  record.AfterTowers.assign(_before.begin(), _before.begin() + static_cast<long>(liveCount));
  record.Entry.assign(_entry.begin(), _entry.begin() + static_cast<long>(liveCount));
  record.Contacted.resize(liveCount);
  record.Touches.assign(liveCount, {});
  for (size_t i = 0; i < liveCount; ++i) record.Contacted[i] = groups[i].Amount;
  for (const Loss& loss : _losses)
    if (static_cast<size_t>(loss.Victim) < liveCount && static_cast<size_t>(loss.Partner) < liveCount)
      record.Touches[static_cast<size_t>(loss.Victim)].push_back({loss.Partner, loss.Piece});
}

}  // namespace Quarnel::Bot::V3
