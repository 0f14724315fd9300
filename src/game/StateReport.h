#pragma once
// The headless runner's view of a running game, as JSON lines.
#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/SoundEffect.h"
#include "engine/Event.h"

class GameWorld;

using OrderedJson = nlohmann::ordered_json;

// A scenario's direct request to the advertising manager and the callbacks it got.
struct AdRequestRecord {
  std::string Type;
  std::string Placement;
  int Act = 0, Success = 0, Fail = 0, Completion = 0;
};

// Collects what happened between two queries: UI events and analytics.
class StateReport {
 public:
  // Analytics from the world's first event, or only those from now on.
  enum class From { Start, Now };
  explicit StateReport(GameWorld& world, From from = From::Start);
  OrderedJson State();
  // Records stay where they are while callbacks come in; deque keeps them in place.
  std::deque<AdRequestRecord>& AdRequests() { return _adRequests; }
  // The developer tool's part of the line (scenario queries); replays and match
  // summaries leave it out, as it is not part of the match.
  void SetWithDebugTool(bool with) { _withDebugTool = with; }

  // A float as its shortest decimal form, so lines read like the game's numbers.
  static OrderedJson Number(float value);

 private:
  OrderedJson Buildings() const;
  OrderedJson Fighters() const;
  OrderedJson Groups() const;
  OrderedJson Sides() const;
  OrderedJson Currencies() const;
  OrderedJson FillboxJson() const;
  OrderedJson SkinsJson() const;
  OrderedJson UpgradesJson() const;
  OrderedJson OfflineJson() const;
  OrderedJson Prefs() const;
  OrderedJson Analytics();
  OrderedJson Input() const;
  OrderedJson Ads() const;
  OrderedJson Vibrations() const;
  OrderedJson Sounds();
  OrderedJson AdRequestsJson() const;

  GameWorld& _world;
  bool _withDebugTool = false;
  std::vector<std::string> _uiEvents;
  int _sent = 0;
  int _refused = 0;
  size_t _analyticsRead = 0;
  engine::Subscription _channel;
  engine::Subscription _sentSubscription;
  engine::Subscription _refusedSubscription;
  std::array<int, SOUND_EFFECT_COUNT> _sounds{};
  engine::Subscription _soundSubscription;
  std::deque<AdRequestRecord> _adRequests;
};
