#pragma once
// One recorded match: what it started from and every send command the battle carried
// out, by frame. Played back without bots (ReplayPlayer) it gives the same match.
//
// Frames are the scene's frame count: a command with frame F was carried out in the
// battle step of frame F; "start.frame" is the frame count when "Started" was handled
// (the replay raises it there, between frames). ReplayFile.h describes the JSON.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/PlayerType.h"
#include "engine/Prefs.h"

struct ReplayCommand {
  int Frame = 0;
  PlayerType Side = PlayerType::First;
  std::vector<int> From;  // building indices of the stage, in sending order
  int To = 0;
  bool operator==(const ReplayCommand&) const = default;
};

struct ReplayBuilding {
  PlayerType Owner = PlayerType::Neutral;
  int Population = 0;
  bool operator==(const ReplayBuilding&) const = default;
};

struct Replay {
  static constexpr int VERSION = 1;
  using PrefValue = engine::PrefValue;

  std::string ContentHash;
  uint64_t Seed = 1;
  float Step = 1.f / 60.f;
  // The level: its object name, the template forced on the catalogue (empty: the
  // catalogue's own), its 1-based catalogue position and the stage played.
  std::string LevelName;
  std::string LevelTemplate;
  int LevelPosition = 1;
  int Stage = 0;
  std::map<std::string, PrefValue> Prefs;      // the whole store as the match began
  // Generator states by stream name: as the match began, and as its level was built
  // (empty: the level was the world's first, built from the seed).
  std::map<std::string, std::string> Random;
  std::map<std::string, std::string> LevelRandom;
  int StartFrame = 0;
  std::vector<ReplayBuilding> StartBuildings;
  std::vector<ReplayCommand> Commands;
  int EndFrame = 0;
  std::string Result = "none";  // "win", "lose", "leave", or "none": still running
  bool Forced = false;   // ended from outside the battle (a key, a button, a script)
  bool InFrame = false;  // ...during a frame rather than between two
  nlohmann::ordered_json Summary = nlohmann::ordered_json::object();
  nlohmann::ordered_json State = nlohmann::ordered_json::object();
};
