#pragma once
// The running frame routines of a scene, each owned by a component. A routine
// begins at once when started and then goes on in the scene's routine step.
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

struct Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : _time(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  // A body that is running right now is dropped at its next wait.
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component& owner);
  // The owners are about to be destroyed: their routines go now.
  void Forget(const std::unordered_set<Component*>& owners);
  // The routine step of a frame: routines whose wait is over go on.
  void Step();
  size_t RunningCount() const;

 private:
  struct Entry {
    uint64_t id;
    Component* owner;  // entries of a component are dropped before it is destroyed
    Routine routine;
    bool executing = false;
    bool finished = false;
  };
  void Advance(Entry& entry);
  static void Finish(Entry& entry);
  void Compact();

  const Time& _time;
  std::vector<std::unique_ptr<Entry>> _entries;
  uint64_t _nextId = 1;
  bool _stepping = false;
};

}  // namespace engine
