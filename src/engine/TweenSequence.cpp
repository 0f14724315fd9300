/*
 * Plays tweens and callbacks on a shared timeline. Placing calls only record entries; the first
 * request for the round's length lays them out into sorted start times and freezes the parts'
 * timing. Render then turns the sequence's time into a local time for each part, in start order,
 * and fires callbacks as they are reached. Between rounds the parts are rewound and the fired
 * marks cleared.
 */
#include "engine/TweenSequence.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// The base gets duration 0 because IterationDuration is overridden to give the laid-out length.
TweenSequence::TweenSequence(LivenessToken guard) : Tween(0, std::move(guard)) { SetEase(Ease::Linear); }

bool TweenSequence::Append(const std::shared_ptr<Tween>& tween) {
  // Adoption comes before the entry is added, so a refused tween leaves the timeline as it was.
  if (!Adopt(tween)) return false;
  Add({Placement::Append, 0, tween, nullptr});
  return true;
}

bool TweenSequence::Join(const std::shared_ptr<Tween>& tween) {
  if (!Adopt(tween)) return false;
  Add({Placement::Join, 0, tween, nullptr});
  return true;
}

bool TweenSequence::Insert(float atTime, const std::shared_ptr<Tween>& tween) {
  if (!Adopt(tween)) return false;
  Add({Placement::Insert, std::max(0.f, atTime), tween, nullptr});
  return true;
}

void TweenSequence::AppendInterval(float seconds) {
  if (CanAdd()) Add({Placement::AppendInterval, std::max(0.f, seconds), nullptr, nullptr});
}

void TweenSequence::PrependInterval(float seconds) {
  if (CanAdd()) Add({Placement::PrependInterval, std::max(0.f, seconds), nullptr, nullptr});
}

void TweenSequence::AppendCallback(Callback callback) {
  if (CanAdd()) Add({Placement::Append, 0, nullptr, Share(std::move(callback))});
}

void TweenSequence::InsertCallback(float atTime, Callback callback) {
  if (CanAdd()) Add({Placement::Insert, std::max(0.f, atTime), nullptr, Share(std::move(callback))});
}

bool TweenSequence::CanAdd() const {
  // _laidOut is tested too, since asking for the length fixes the timeline even if no time has
  // passed.
  if (!_laidOut && !HasStarted() && IsAlive()) return true;
  Log::Warning("TweenSequence", "A sequence cannot change once it has started");
  return false;
}

bool TweenSequence::Adopt(const std::shared_ptr<Tween>& tween) {
  if (!CanAdd()) return false;
  // Placing a sequence inside itself or its own descendant would make a cycle of owners and an
  // endless descent.
  if (!tween || !tween->IsAlive() || tween->IsNested() || tween->HasStarted() || IsSelfOrAncestor(*tween)) {
    Log::Warning("TweenSequence", "Only a fresh tween that belongs to no sequence can be placed");
    return false;
  }
  tween->AttachTo(weak_from_this());
  return true;
}

void TweenSequence::Add(Entry entry) { _timeline.push_back(std::move(entry)); }

double TweenSequence::IterationDuration() {
  Layout();
  return _length;
}

// Entries are placed in the order they were added. Append A (2 s), Join B (3 s), Append C (1 s)
// gives starts 0, 0 and 3 and a length of 4; PrependInterval 1 after that makes them 1, 1 and 4,
// length 5.
void TweenSequence::Layout() {
  if (_laidOut) return;
  _laidOut = true;
  double end = 0, lastStart = 0;
  for (size_t i = 0; i < _timeline.size(); ++i) {
    Entry& entry = _timeline[i];
    if (entry.placement == Placement::PrependInterval) {
      // Only entries added before the interval shift; a later Insert keeps its time as given.
      Shift(entry.at, i);
      end += entry.at;
      lastStart += entry.at;
    } else {
      Place(entry, end, lastStart);
    }
  }
  _length = end;
  std::erase_if(_timeline, [](const Entry& e) { return !e.tween && !e.callback; });
  // Earlier slots first; equal starts keep the order they were placed in.
  std::stable_sort(_timeline.begin(), _timeline.end(),
                   [](const Entry& a, const Entry& b) { return a.start < b.start; });
}

void TweenSequence::Place(Entry& entry, double& end, double& lastStart) {
  if (entry.tween) {
    // Timing is frozen before it is measured, so the slot cannot go stale.
    entry.tween->FreezeTiming();
    entry.length = entry.tween->FullDuration();
  }
  switch (entry.placement) {
    case Placement::Append: entry.start = end; break;
    case Placement::Join: entry.start = lastStart; break;
    case Placement::Insert: entry.start = entry.at; break;
    case Placement::AppendInterval: end += entry.at; return;
    case Placement::PrependInterval: return;
  }
  // Callbacks leave lastStart alone, so a Join after one still lines up with the last tween.
  if (entry.tween) lastStart = entry.start;
  end = std::max(end, entry.start + entry.length);
}

void TweenSequence::Shift(double seconds, size_t count) {
  for (size_t i = 0; i < count; ++i) _timeline[i].start += seconds;
}

bool TweenSequence::ContentWaits() const {
  if (_contentWaits) return true;
  if (!_laidOut) return false;
  // One callback entry makes this false, as it has to fire on time. Only a true result is kept; a
  // false one is worked out again.
  _contentWaits = std::all_of(_timeline.begin(), _timeline.end(),
                              [](const Entry& entry) { return entry.tween && entry.tween->WaitsUnseen(); });
  return _contentWaits;
}

void TweenSequence::ForgetContentWaits() {
  _contentWaits = false;
  CallbacksChanged();  // and the sequence holding this one, if any
}

void TweenSequence::Render(int64_t iteration, double local) {
  // Rounds skipped by a long frame are played through, so their callbacks still run.
  while (_renderedIteration < iteration) {
    if (_renderedIteration >= 0) {
      MoveChildrenTo(_length);
      if (!IsAlive()) return;
      RewindChildren();
    }
    ++_renderedIteration;
  }
  MoveChildrenTo(local);
}

void TweenSequence::MoveChildrenTo(double local) {
  for (Entry& entry : _timeline) {
    // Entries are sorted by start, so all later ones are still ahead too.
    if (entry.start > local + TIME_EPSILON) break;
    if (entry.tween) {
      // Parts whose slot has passed are still sent to their end: with a slot from 1 to 2 and local
      // 2.5, the part goes to 1, not 1.5.
      entry.tween->Goto(std::clamp(local - entry.start, 0.0, entry.length));
    } else if (!entry.fired) {
      // Marked before the call, so reaching this entry again from inside the callback does not
      // fire it twice.
      entry.fired = true;
      Fire(entry.callback);
    }
    // A part or callback may have killed the sequence, and then the remaining parts must stay put.
    if (!IsAlive()) return;
  }
}

// Latest slots first, so where several tweens drive one value the earliest start wins.
void TweenSequence::RewindChildren() {
  for (auto it = _timeline.rbegin(); it != _timeline.rend(); ++it) {
    if (it->tween) it->tween->Rewind();
    else it->fired = false;
  }
}

void TweenSequence::RewindContent() {
  RewindChildren();
  // Back to -1, so the next Render enters round 0 without playing out the old round.
  _renderedIteration = -1;
}

void TweenSequence::FinalizeContent() {
  for (Entry& entry : _timeline) {
    if (entry.tween && !entry.tween->GuardLost()) entry.tween->Finalize();
  }
}

}  // namespace engine
