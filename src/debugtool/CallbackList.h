#pragma once
// An editor-set callback list made callable for one scene: each call is looked up when
// it runs (objects come and go), and one that finds nothing to call is logged and
// skipped, so the rest of the list still runs.
#include <vector>

#include "debugtool/PersistentCall.h"
#include "engine/Ref.h"

namespace engine {
class Scene;
}
class EventUIDispatcher;

namespace Quarnel::DebugTool {

class CallbackList {
 public:
  CallbackList() = default;
  CallbackList(std::vector<PersistentCall> calls, engine::Scene* scene, engine::Ref<EventUIDispatcher> dispatcher)
      : _calls(std::move(calls)), _scene(scene), _dispatcher(std::move(dispatcher)) {}

  void Invoke(const CallValue& value) const;
  const std::vector<PersistentCall>& Calls() const { return _calls; }

 private:
  void CallMember(const PersistentCall& call, const CallValue& value) const;

  std::vector<PersistentCall> _calls;
  engine::Scene* _scene = nullptr;  // the scene that owns the widget holding this list
  engine::Ref<EventUIDispatcher> _dispatcher;
};

}  // namespace Quarnel::DebugTool
