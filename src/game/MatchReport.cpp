/*
 * Follows one match through the world's events and sums it up as JSON. The constructor notes the
 * level and the start time and subscribes; captures are then counted until the first stop. Summary
 * reads the clock, the forces and the bot decisions at the moment of the call, so take it when the
 * match ends, while the world still exists.
 */
#include "game/MatchReport.h"

#include <fmt/format.h>

#include "battle/Building.h"
#include "engine/GameObject.h"
#include "game/GameWorld.h"
#include "match/ForcesBalance.h"
#include "match/GameplayController.h"
#include "match/LevelController.h"
#include "match/LevelInfo.h"
#include "match/LevelSystem.h"

namespace {
std::string SideName(PlayerType p) { return std::string(PlayerTypeName(p)); }
}  // namespace

MatchReport::MatchReport(GameWorld& world, std::ostream* narration)
    : _world(world),
      _narration(narration),
      _start(world.GetScene().time().time),
      _position(world.Catalogue().RawLevelNum() + 1),
      _state(world, StateReport::From::Now) {
  if (auto level = world.Levels().CurrentLevel()) {
    _levelName = level->gameObject().name();
    _title = level->Title();
    _stages = static_cast<int>(level->Stages().size());
  }
  // Both callbacks hold `this`, so the report must stay in place while it is subscribed.
  _occupied = Building::BuildingOccupied(world.GetScene()).Subscribe(
      [this](Building& b, PlayerType owner) { OnCapture(b, owner); });
  // The first stop decides: a Break after a Win leaves the result a win.
  _stopped = world.Gameplay().GameStopped.Subscribe([this](StopType type) {
    if (!_stop) _stop = type;
  });
}

void MatchReport::OnCapture(Building& building, PlayerType owner) {
  if (_stop || !_world.Gameplay().IsGameStarted()) return;  // stage set-up also changes owners
  // The first capture creates a side's entry, so a side without captures is absent from the
  // summary.
  ++_captures[owner];
  if (_narration)
    *_narration << fmt::format("{:7.2f}s  {} takes {}\n", _world.GetScene().time().time, SideName(owner),
                               building.gameObject().name());
}

std::string MatchReport::Result() const {
  // No stop event yet means the match was still running when asked.
  if (!_stop) return "stalemate";
  switch (*_stop) {
    case StopType::Win: return "win";
    case StopType::Lose: return "lose";
    case StopType::Break: return "leave";
  }
  return "stalemate";
}

std::string MatchReport::StrongestBot() const {
  PlayerType best = PlayerType::Neutral;
  float bestAmount = 0;
  for (PlayerType side : ALL_PLAYER_TYPES) {
    if (!IsBot(side)) continue;
    float amount = _world.Forces().GetPlayerFullAmount(side);
    // Strictly greater, so a tie keeps the earlier side: amounts 40, 55, 55 pick the second. If no
    // bot has more than 0, the name is empty.
    if (amount > bestAmount) best = side, bestAmount = amount;
  }
  return best == PlayerType::Neutral ? "" : SideName(best);
}

nlohmann::ordered_json MatchReport::Summary() const {
  OrderedJson json;
  json["level"] = _position;
  json["name"] = _levelName;
  json["title"] = _title;
  json["stages"] = _stages;
  json["seed"] = _world.Seed();
  json["result"] = Result();
  // Stays null for a stalemate or a leave.
  OrderedJson winner = nullptr;
  if (_stop == StopType::Win) winner = "First";
  else if (_stop == StopType::Lose) winner = StrongestBot();
  json["winner"] = winner;
  json["duration"] = StateReport::Number(_world.GetScene().time().time - _start);
  OrderedJson captures = OrderedJson::object();
  for (auto [side, count] : _captures) captures[SideName(side)] = count;
  json["captures"] = captures;
  json["decisions"] = _world.BotDecisionReport();
  return json;
}
