/*
 * Forwards timeline-building calls to the sequence behind the handle. The methods lock the handle
 * for the length of one call, do nothing when that gives no sequence, and return the handle itself
 * either way so that calls chain.
 */
#include "engine/TweenSequenceHandle.h"

#include <utility>

#include "engine/TweenSequence.h"

namespace engine {

// Only the TweenManager makes sequence handles, always around a TweenSequence.
std::shared_ptr<TweenSequence> TweenSequenceHandle::Sequence() const {
  // The static cast checks nothing at run time: around another kind of tween it would be undefined
  // behaviour. An empty result of Lock() stays empty, which the callers test.
  return std::static_pointer_cast<TweenSequence>(Lock());
}

TweenSequenceHandle& TweenSequenceHandle::Append(const TweenHandle& tween) {
  if (auto sequence = Sequence()) sequence->Append(tween.Lock());
  return *this;
}

TweenSequenceHandle& TweenSequenceHandle::Join(const TweenHandle& tween) {
  if (auto sequence = Sequence()) sequence->Join(tween.Lock());
  return *this;
}

TweenSequenceHandle& TweenSequenceHandle::Insert(float atTime, const TweenHandle& tween) {
  if (auto sequence = Sequence()) sequence->Insert(atTime, tween.Lock());
  return *this;
}

TweenSequenceHandle& TweenSequenceHandle::AppendInterval(float seconds) {
  if (auto sequence = Sequence()) sequence->AppendInterval(seconds);
  return *this;
}

TweenSequenceHandle& TweenSequenceHandle::PrependInterval(float seconds) {
  if (auto sequence = Sequence()) sequence->PrependInterval(seconds);
  return *this;
}

TweenSequenceHandle& TweenSequenceHandle::AppendCallback(std::function<void()> callback) {
  // Without a sequence the callback is neither stored nor run; it goes away with the parameter.
  if (auto sequence = Sequence()) sequence->AppendCallback(std::move(callback));
  return *this;
}

TweenSequenceHandle& TweenSequenceHandle::InsertCallback(float atTime, std::function<void()> callback) {
  if (auto sequence = Sequence()) sequence->InsertCallback(atTime, std::move(callback));
  return *this;
}

}  // namespace engine
