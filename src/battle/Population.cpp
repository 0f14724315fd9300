/*
 * Grows the building by whole units against the scene clock once the match has started. Growth,
 * Add, Remove and the start amount all go through SetCurrentPopulation, which keeps the clamp, the
 * label and PopulationUpdated in one place.
 */
#include "battle/Population.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

Population::Population(const Population& other)
    : ComponentT(other),
      _populationText(other._populationText),
      _populationSpeed(other._populationSpeed),
      _populationLimit(other._populationLimit) {}

void Population::Inject(engine::Container& container) { _gameplayController = container.Resolve<IMatchState>(); }

void Population::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_populationText); }

// The copy constructor leaves _rate at its default, so it is derived again here from the copied
// speed. The building then starts at its limit.
void Population::Awake() {
  SetPopulationRate(_populationSpeed);
  SetCurrentPopulation(_populationLimit);
}

void Population::SetCurrentPopulation(int value) {
  _currentPopulation = std::clamp(value, 0, MAX_POPULATION);
  if (_populationText) _populationText->text = fmt::format("{}", static_cast<float>(value));
  PopulationUpdated.Invoke();
}

void Population::SetPopulationLimit(int limit) { _populationLimit = std::clamp(limit, 0, MAX_POPULATION); }

void Population::SetPopulationRate(float rate) {
  _populationSpeed = rate > 0 ? std::min(rate, MAX_RATE) : 0.f;
  // _rate is a period: 2 units per second gives 0.5 s. Infinity makes Grow return early every
  // time.
  _rate = _populationSpeed > 0 ? 1 / _populationSpeed : std::numeric_limits<float>::infinity();
}

void Population::Add(int amount) {
  // Both sides are within MAX_POPULATION of zero for every caller, but stay safe anyway.
  SetCurrentPopulation(static_cast<int>(std::clamp<int64_t>(int64_t{_currentPopulation} + amount, 0, MAX_POPULATION)));
}

// With 3 units left, Remove(5) takes and returns 3; a negative amount takes none.
int Population::Remove(int amount) {
  int old = _currentPopulation;
  SetCurrentPopulation(std::max(old - std::clamp(amount, 0, MAX_POPULATION), 0));
  return std::max(old - _currentPopulation, 0);
}

void Population::Block() { _lastBlockTimestamp = time().time; }

void Population::SetInactive() {
  _isInactive = true;
  if (_populationText) _populationText->SetEnabled(false);
}

void Population::Update() {
  if (_isInactive || !_gameplayController || !_gameplayController->IsGameStarted()) return;
  Grow(time().time);
}

void Population::Grow(float now) {
  // The first call only starts the clock.
  if (_lastSpawnTimestamp == -1) _lastSpawnTimestamp = now;
  float elapsed = now - _lastSpawnTimestamp;
  if (elapsed < _rate) return;
  bool blocked = now - _lastBlockTimestamp < BLOCK_POPULATION_SECONDS;
  if (_currentPopulation < _populationLimit && !blocked) SetCurrentPopulation(_currentPopulation + 1);
  // With a period of 0.5 and 0.6 elapsed, the mark lands 0.1 back, so the next unit is due after
  // 0.4. It moves even at the cap or during a block, which is how those ticks are lost.
  _lastSpawnTimestamp = now - (elapsed - _rate);
}
