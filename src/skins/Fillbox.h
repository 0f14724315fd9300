/*
 * Holds the reward rule and the fill target, while the progress itself lives in the prefs.
 * Listeners get two events, one for the fill and one for a changed number of steps. The level
 * loader's view is a small inner adapter that can change the step count and nothing else.
 */
#pragma once
// The reward box: one step fuller for every stage won, stored as "fillbox_prefs"
// (0..1); full at exactly 1, when the result flow opens it.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Prefs.h"
#include "match/IFillboxTarget.h"
#include "match/StopType.h"
#include "skins/RewardExtractor.h"
#include "skins/RewardRule.h"

class GameplayController;

class Fillbox : public engine::ComponentT<Fillbox> {
 public:
  static constexpr const char* FILLBOX_PREFS = "fillbox_prefs";
  static constexpr int DEFAULT_FILL_TIMES = 5;

  Fillbox() { SetHooks(0); }
  Fillbox(const Fillbox& other);

  void Inject(engine::Container& container) override;
  void Start() override;
  void OnDestroy() override;
  void BindTo(engine::Container& container);
  void SetRule(const Quarnel::SkinSystem::RewardRule& rule) { _rewardRule = rule; }
  const Quarnel::SkinSystem::RewardRule& Rule() const { return _rewardRule; }

  engine::Event<> ProgressUpdated;
  engine::Event<> TargetProgressChanged;

  float Progress() const;
  void SetProgress(float value);
  int ProgressPretty() const;
  bool IsFull() const { return Progress() == 1.f; }
  int FillTimesToComplete() const { return _fillTimesToComplete; }
  // Progress already stored stays as it is; only the size of later steps changes.
  void OverrideFillTimesTarget(int times);
  void UpdateProgress();
  // Goes through SetProgress, so resetting a box that is already empty fires no event.
  void Reset() { SetProgress(0); }
  void ReceiveReward();

 private:
  // What the level loader sees of the box.
  class Target : public IFillboxTarget {
   public:
    explicit Target(Fillbox& box) : _box(box) {}
    void OverrideFillTimesTarget(int times) override { _box.OverrideFillTimesTarget(times); }

   private:
    Fillbox& _box;
  };

  void OnGameStopped(StopType type);

  Quarnel::SkinSystem::RewardRule _rewardRule;
  engine::Ref<Quarnel::SkinSystem::RewardExtractor> _extractor;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<engine::Prefs> _prefs;
  int _fillTimesToComplete = DEFAULT_FILL_TIMES;
  engine::Subscription _stopped;
  // Bound to its own box, which is why the copy constructor leaves it out and a clone builds a
  // fresh one; a copied Target would change the step count of the original.
  Target _target{*this};
};
