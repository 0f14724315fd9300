#pragma once
// A timeline of tweens and callbacks. Placed tweens belong to the sequence and are
// moved by it: each one plays while the sequence's time is inside its slot, and time
// that overshoots a slot or a loop round carries on into the next. The timeline is
// laid out when the sequence starts, so settings made on a tween after placing it count.
// Sequences loop by restarting only and have no ease, relative or from of their own.
#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace engine {

class TweenSequence final : public Tween {
 public:
  explicit TweenSequence(LivenessToken guard);

  bool Append(const std::shared_ptr<Tween>& tween);
  bool Join(const std::shared_ptr<Tween>& tween);  // starts with the tween placed last
  bool Insert(float atTime, const std::shared_ptr<Tween>& tween);
  void AppendInterval(float seconds);
  void PrependInterval(float seconds);
  void AppendCallback(Callback callback);
  void InsertCallback(float atTime, Callback callback);

 protected:
  double IterationDuration() override;
  void Startup() override {}
  void Render(int64_t iteration, double local) override;
  void RewindContent() override;
  void FinalizeContent() override;
  bool SupportsYoyo() const override { return false; }
  bool ContentWaits() const override;
  void ForgetContentWaits() override;

 private:
  enum class Placement { Append, Join, Insert, AppendInterval, PrependInterval };
  struct Entry {
    Placement placement;
    double at = 0;  // insert time or interval length
    std::shared_ptr<Tween> tween;
    std::shared_ptr<const Callback> callback;
    double start = 0;
    double length = 0;
    bool fired = false;
  };

  bool CanAdd() const;
  bool Adopt(const std::shared_ptr<Tween>& tween);
  void Add(Entry entry);
  void Layout();
  void Place(Entry& entry, double& end, double& lastStart);
  void Shift(double seconds, size_t count);
  void MoveChildrenTo(double local);
  void RewindChildren();

  std::vector<Entry> _timeline;
  bool _laidOut = false;
  // Found true once: parts never unstart and none is added after the start, so only a
  // part's new callback (ForgetContentWaits) makes it false again. Checked every frame.
  mutable bool _contentWaits = false;
  double _length = 0;
  int64_t _renderedIteration = -1;
};

}  // namespace engine
