#pragma once
// Saves every random stream the match draws from and puts them back when it goes:
// the engine's generator and the balance configuration's own (the bots' upgrade
// spread). A read-only query such as a plan may draw from both; the match after it
// must be the match without it.
#include <random>

class MetaConfig;

class RandomStreamsGuard {
 public:
  explicit RandomStreamsGuard(MetaConfig* balance);
  ~RandomStreamsGuard();
  RandomStreamsGuard(const RandomStreamsGuard&) = delete;
  RandomStreamsGuard& operator=(const RandomStreamsGuard&) = delete;

 private:
  std::mt19937_64 _engine;
  MetaConfig* _balance;  // not owned; none when the world has no balance
  std::mt19937_64 _balanceStream;
};
