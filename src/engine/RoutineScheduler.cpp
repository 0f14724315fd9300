/*
 * Runs routines up to their first wait on Start, then onward on each Step until they end, fail or
 * are stopped. Both go through Advance, whose executing flag keeps a body from being re-entered or
 * destroyed while it runs. Finished entries stay in the list until Compact drops them.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  auto entry = std::make_unique<Entry>(Entry{_nextId++, &owner, std::move(routine)});
  Entry& ref = *entry;
  _entries.push_back(std::move(entry));
  Advance(ref);  // a routine begins at once, up to its first wait
  return {ref.id};
}

void RoutineScheduler::Advance(Entry& entry) {
  if (entry.finished || entry.executing) return;
  entry.executing = true;
  // Stays true if Step throws, so a failed routine is finished and not resumed again.
  bool done = true;
  try {
    done = entry.routine.Step(_time);
  } catch (const std::exception& e) {
    Log::Error(entry.owner->TypeName(), std::string("routine failed: ") + e.what());
  }
  entry.executing = false;
  if (done) entry.finished = true;
  if (entry.finished) entry.routine = Routine();  // stopped while running, or ended
}

void RoutineScheduler::Finish(Entry& entry) {
  entry.finished = true;
  // A running coroutine must not have its frame destroyed; Advance drops it once the body
  // suspends.
  if (!entry.executing) entry.routine = Routine();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : _entries)
    if (e->id == handle.id && !e->finished) return Finish(*e);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (auto& e : _entries)
    if (e->owner == &owner && !e->finished) Finish(*e);
}

void RoutineScheduler::Forget(const std::unordered_set<Component*>& owners) {
  for (auto& e : _entries)
    if (owners.count(e->owner) && !e->executing) Finish(*e);
  // Compacting during Step would shift entries under its index loop, so Step does it afterwards.
  if (!_stepping) Compact();
}

void RoutineScheduler::Step() {
  _stepping = true;
  const size_t count = _entries.size();  // started during the step: they already began
  for (size_t i = 0; i < count; ++i) Advance(*_entries[i]);
  _stepping = false;
  Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(_entries, [](const auto& e) { return e->finished && !e->executing; });
}

size_t RoutineScheduler::RunningCount() const {
  size_t n = 0;
  for (auto& e : _entries) n += !e->finished;
  return n;
}

}  // namespace engine
