#pragma once
// A building's whole-number population and its growth clock. Growth adds at most
// one unit per frame; the remainder of the period carries over, so the rate stays
// steady; a block (any arrival or wave) pauses growth, and ticks inside the pause
// are lost rather than postponed.
#include "battle/IMatchState.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/TextLabel.h"

class Population : public engine::ComponentT<Population> {
 public:
  static constexpr float BLOCK_POPULATION_SECONDS = 0.5f;
  static constexpr int SPAWN_AMOUNT_ON_OCCUPATION = 0;
  // Far above any authored cap; keeps sums of populations and fighter counts bounded.
  static constexpr int MAX_POPULATION = 10000;
  // Units per second; growth adds at most one unit a frame anyway.
  static constexpr float MAX_RATE = 1000;

  engine::Event<> PopulationUpdated;

  Population() = default;
  Population(const Population& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

  int CurrentPopulation() const { return _currentPopulation; }
  // Held within 0..MAX_POPULATION.
  void SetCurrentPopulation(int value);
  bool IsFull() const { return _currentPopulation >= _populationLimit; }
  int CurrentCap() const { return _populationLimit; }
  float LastBlockTimestamp() const { return _lastBlockTimestamp; }
  float PopulationSpeed() const { return _populationSpeed; }
  bool IsInactive() const { return _isInactive; }

  void SetPopulationLimit(int limit);
  // Held within 0..MAX_RATE; 0 (or NaN) means no growth.
  void SetPopulationRate(float rate);
  void SetStartAmount(int amount) { SetCurrentPopulation(amount); }
  // No cap: arrivals may push the population above it.
  void Add(int amount);
  // Takes up to `amount`; returns the units actually taken.
  int Remove(int amount);
  void Block();
  void SetInactive();

  // Editor-set.
  void SetPopulationText(engine::Ref<engine::TextLabel> label) { _populationText = std::move(label); }

 private:
  void Grow(float now);

  engine::Ref<engine::TextLabel> _populationText;
  engine::Ref<IMatchState> _gameplayController;
  float _lastSpawnTimestamp = -1;
  float _rate = 1 / 1.5f;
  int _currentPopulation = 0;
  float _lastBlockTimestamp = 0;
  float _populationSpeed = 1.5f;
  int _populationLimit = 60;
  bool _isInactive = false;
};
