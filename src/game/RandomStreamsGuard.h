#pragma once
// Saves every random stream the match draws from and puts them back when it goes:
// the scene's simulation stream and the balance configuration's own (the bots'
// upgrade spread). A read-only query such as a plan may draw from both; the match
// after it must be the match without it.
#include <random>

#include "engine/Random.h"

class MetaConfig;

class RandomStreamsGuard {
 public:
  // `simulation` and `balance` must outlive the guard; `balance` may be none.
  RandomStreamsGuard(engine::Random& simulation, MetaConfig* balance);
  ~RandomStreamsGuard();
  RandomStreamsGuard(const RandomStreamsGuard&) = delete;
  RandomStreamsGuard& operator=(const RandomStreamsGuard&) = delete;

 private:
  engine::Random& _simulation;
  engine::Random _simulationState;
  MetaConfig* _balance;  // not owned; none when the world has no balance
  std::mt19937_64 _balanceStream;
};
