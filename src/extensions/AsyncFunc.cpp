#include "extensions/AsyncFunc.h"

#include "engine/Scene.h"

namespace Quarnel::Extensions {

AsyncFuncBase::~AsyncFuncBase() { Stop(); }

void AsyncFuncBase::Stop() {
  if (!_handle) return;
  if (_owner) _owner->StopCoroutine(_handle);
  _handle = {};
}

void AsyncFuncBase::Run(engine::Routine wrapper) {
  if (!_owner) return;
  uint64_t runId = _runId;
  _completedRun = false;
  auto handle = _owner->StartCoroutine(std::move(wrapper));
  // A body that ends without ever waiting has already completed inside
  // StartCoroutine; keeping its handle would leave the wrapper "processing" forever.
  if (runId == _runId && !_completedRun) _handle = handle;
}

void AsyncFuncBase::Complete() {
  _handle = {};
  _completedRun = true;
  if (_finished) _finished();
}

void AsyncFunc::Start() {
  Stop();
  Run(Process(++_runId));
}

engine::Routine AsyncFunc::Process(uint64_t runId) {
  co_await _routine();
  if (runId == _runId) Complete();
}

}  // namespace Quarnel::Extensions
