/*
 * Queues callbacks in the state that copies share; an invalid operation drops them without a call.
 */
#include "engine/AssetOperation.h"

namespace engine {

void AssetOperation::OnCompleted(std::function<void(const AssetOperation&)> callback) const {
  if (!_state || !callback) return;
  if (_state->Done) callback(*this);
  else _state->Callbacks.push_back(std::move(callback));
}

}  // namespace engine
