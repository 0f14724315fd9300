#pragma once
// Handle of a single tween returned by the TweenManager's creation functions.
#include "engine/TweenHandleBase.h"

namespace engine {

class TweenHandle final : public TweenHandleBase<TweenHandle> {
 public:
  using TweenHandleBase::TweenHandleBase;
};

}  // namespace engine
