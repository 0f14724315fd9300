#pragma once
// Follows one match from the moment "Started" was handled: its captures as they
// happen and how it ended, for the summary that `tarvo-sim match` and `replay` print,
// and a state line that covers only the match (its UI events, analytics and sends).
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/PlayerType.h"
#include "engine/Event.h"
#include "game/StateReport.h"
#include "match/StopType.h"

class Building;
class GameWorld;

class MatchReport {
 public:
  // Captures are told to `narration` (may be none) as they happen.
  explicit MatchReport(GameWorld& world, std::ostream* narration = nullptr);

  bool Stopped() const { return _stop.has_value(); }
  std::optional<StopType> Stop() const { return _stop; }
  // "win", "lose", "leave", or "stalemate" while it still runs.
  std::string Result() const;
  // level, name, seed, result, winner, duration, captures, decisions.
  nlohmann::ordered_json Summary() const;
  nlohmann::ordered_json State() { return _state.State(); }

 private:
  void OnCapture(Building& building, PlayerType owner);
  std::string StrongestBot() const;

  GameWorld& _world;
  std::ostream* _narration;
  float _start;
  int _position;
  std::string _levelName;
  std::string _title;
  int _stages = 0;
  std::map<PlayerType, int> _captures;
  std::optional<StopType> _stop;
  StateReport _state;
  engine::Subscription _occupied;
  engine::Subscription _stopped;
};
