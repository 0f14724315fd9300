/*
 * Moves a stored fraction forward by one step for each game won and tells listeners when it
 * changes. Start subscribes to the controller's stop event, a win leads to UpdateProgress, and
 * SetProgress stores the value before announcing it. Progress is not cached but read from the
 * prefs, so before Inject it reads as 0 and writes are dropped.
 */
#include "skins/Fillbox.h"

#include <algorithm>
#include <cmath>

#include "engine/Container.h"
#include "engine/Math.h"
#include "match/GameplayController.h"

Fillbox::Fillbox(const Fillbox& other)
    : ComponentT(other), _rewardRule(other._rewardRule), _fillTimesToComplete(other._fillTimesToComplete) {
  SetHooks(0);
}

void Fillbox::Inject(engine::Container& container) {
  _extractor = container.Resolve<Quarnel::SkinSystem::RewardExtractor>();
  _gameplayController = container.Resolve<GameplayController>();
  _prefs = container.Resolve<engine::Prefs>();
}

void Fillbox::BindTo(engine::Container& container) {
  container.Bind<Fillbox>(*this);
  container.Bind<IFillboxTarget>(_target);
}

void Fillbox::Start() {
  if (!_gameplayController) return;
  engine::Ref<Fillbox> self(this);
  _stopped = _gameplayController->GameStopped.Subscribe([self](StopType type) {
    if (self) self->OnGameStopped(type);
  });
}

void Fillbox::OnDestroy() { _stopped = {}; }

float Fillbox::Progress() const { return _prefs ? _prefs->GetFloat(FILLBOX_PREFS, 0.f) : 0.f; }

void Fillbox::SetProgress(float value) {
  if (!_prefs || engine::mathf::Approximately(value, Progress())) return;
  // Clamping makes a last step that overshoots land on exactly 1, the value IsFull compares with.
  _prefs->SetFloat(FILLBOX_PREFS, std::clamp(value, 0.f, 1.f));
  ProgressUpdated.Invoke();
}

int Fillbox::ProgressPretty() const { return static_cast<int>(std::nearbyint(Progress() * 100.f)); }

void Fillbox::OverrideFillTimesTarget(int times) {
  _fillTimesToComplete = times;
  TargetProgressChanged.Invoke();
}

void Fillbox::UpdateProgress() {
  // A target of 5 gives steps of 0.2; the max turns a target of 0 or less into one full step and
  // avoids dividing by zero.
  float step = 1.f / static_cast<float>(std::max(_fillTimesToComplete, 1));
  SetProgress(Progress() + step);
}

void Fillbox::ReceiveReward() {
  if (_extractor) _extractor->GenerateReward(_rewardRule);
}

void Fillbox::OnGameStopped(StopType type) {
  if (type == StopType::Win) UpdateProgress();
}
