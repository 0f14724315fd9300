#pragma once
// Handle of a sequence: the common controls plus building the timeline. A tween
// placed in the sequence belongs to it from then on. Building works only before the
// sequence first updates.
#include <functional>

#include "engine/TweenHandle.h"
#include "engine/TweenHandleBase.h"

namespace engine {

class TweenSequence;

class TweenSequenceHandle final : public TweenHandleBase<TweenSequenceHandle> {
 public:
  using TweenHandleBase::TweenHandleBase;

  TweenSequenceHandle& Append(const TweenHandle& tween);
  TweenSequenceHandle& Join(const TweenHandle& tween);
  TweenSequenceHandle& Insert(float atTime, const TweenHandle& tween);
  TweenSequenceHandle& AppendInterval(float seconds);
  TweenSequenceHandle& PrependInterval(float seconds);
  TweenSequenceHandle& AppendCallback(std::function<void()> callback);
  TweenSequenceHandle& InsertCallback(float atTime, std::function<void()> callback);

  // A sequence can itself be placed in another sequence.
  operator TweenHandle() const { return TweenHandle(Lock()); }

 private:
  std::shared_ptr<TweenSequence> Sequence() const;
};

}  // namespace engine
