#pragma once
// One template load of the asset loader, as its users see it: whether it exists,
// whether it is done, and its result. It completes on a frame after the one it was
// started in, never inside the call that starts it. Copies share the operation.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AssetReference.h"
#include "engine/GameObject.h"
#include "engine/TaskHandle.h"

namespace engine {

using TemplatePtr = std::shared_ptr<const GameObject>;

class AssetOperation;

// The loader's side of an operation. The worker task writes only Parsed and
// ReadError; the main thread reads them once Task is done.
struct AssetOperationState {
  AssetReference Reference;
  std::string FileName;
  uint64_t StartTick = 0;
  TaskHandle Task;  // empty on the serial path: read and parsed on completion
  std::optional<nlohmann::json> Parsed;
  std::string ReadError;
  bool Done = false;
  TemplatePtr Result;
  std::string Error;
  std::vector<std::function<void(const AssetOperation&)>> Callbacks;
};

class AssetOperation {
 public:
  AssetOperation() = default;
  explicit AssetOperation(std::shared_ptr<AssetOperationState> state) : _state(std::move(state)) {}

  bool IsValid() const { return static_cast<bool>(_state); }
  bool IsDone() const { return _state && _state->Done; }
  bool Succeeded() const { return IsDone() && _state->Result != nullptr; }
  // The template once done; null before that and when the load failed.
  TemplatePtr Result() const { return _state ? _state->Result : nullptr; }
  std::string Error() const { return _state ? _state->Error : std::string(); }
  AssetReference Reference() const { return _state ? _state->Reference : AssetReference(); }

  // Called on completion, or at once when already done. Callers that may be gone
  // by then guard themselves (a Ref to their component).
  void OnCompleted(std::function<void(const AssetOperation&)> callback) const;

 private:
  std::shared_ptr<AssetOperationState> _state;
};

}  // namespace engine
