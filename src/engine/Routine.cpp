/*
 * Moves a coroutine along its waits. Step goes down to the innermost nested routine first and
 * resumes a body once its child has ended or its wait is ready. Arm stamps each wait with the
 * frame and clock that IsReady later compares against.
 */
#include "engine/Routine.h"

#include "engine/Time.h"

namespace engine {

bool WaitCondition::IsReady(const Time& t) const {
  if (kind == Kind::None) return true;
  if (t.frameCount <= suspendFrame) return false;
  switch (kind) {
    case Kind::Seconds: return t.time >= static_cast<float>(startTime) + seconds;
    case Kind::Realtime: return t.realtimeSinceStartup >= startTime + seconds;
    // Without a predicate, Until never becomes ready, while While ends on the next frame.
    case Kind::Until: return predicate && predicate();
    case Kind::While: return !predicate || !predicate();
    case Kind::NextFrame:
    case Kind::None: return true;
  }
  return true;
}

void WaitBase::Arm(const Time* time) {
  if (!time) return;
  condition.suspendFrame = time->frameCount;
  condition.startTime = condition.kind == WaitCondition::Kind::Realtime ? time->realtimeSinceStartup
                                                                        : static_cast<double>(time->time);
}

bool Routine::Resume(const Time& time) {
  auto& p = _handle.promise();
  p.wait = {};
  p.time = &time;
  _handle.resume();
  if (p.exception) std::rethrow_exception(std::exchange(p.exception, nullptr));
  return _handle.done();
}

bool Routine::Step(const Time& time) {
  if (Done()) return true;
  auto& p = _handle.promise();
  for (;;) {
    if (p.child) {
      if (!p.child->Step(time)) return false;
      p.child = nullptr;  // the nested routine ended: its parent goes on at once
    } else if (!p.wait.IsReady(time)) {
      return false;
    }
    if (Resume(time)) return true;
    // A child not yet begun has wait kind None, so looping runs it within this same call.
    if (!p.child) return false;  // suspended on a wait: a later frame continues it
  }
}

}  // namespace engine
