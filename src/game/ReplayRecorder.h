#pragma once
// Records the matches of one game world as replays. A match is taken from the frame
// boundary after "Started" was handled (the level, the whole preferences store, the
// random generators and the buildings as they stand) to the boundary after it ended,
// with every send command the battle carried out in between, by frame: those of the
// bots too, so a replay never depends on how fast their planners ran. Each finished
// match goes to the sink; a match still running when recording finishes is handed
// over as unfinished ("none"). The generators are also noted each time a level is
// replaced, right before the next one is built, so that a replay builds the match's
// level with the same draws (the bots' looks) even late in a session.
//
// The world calls BeforeStep before each of its steps; a step of another length than
// the recording's makes the match unreplayable, and it is dropped with a warning.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "game/Replay.h"
#include "match/StopType.h"

class GameWorld;
class MatchReport;
struct SendCommand;

class ReplayRecorder {
 public:
  using Sink = std::function<void(const Replay&)>;

  ReplayRecorder(GameWorld& world, float step, Sink sink);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  void BeforeStep(float dt);
  void Finish();

 private:
  enum class Phase { Idle, Starting, Recording, Ended };

  void OnUIEvent(const std::string& name);
  void OnApplied(const SendCommand& command);
  void OnStopped(StopType type);
  void BeginMatch();
  void CaptureStart();
  void Complete();
  void Drop(const std::string& why);
  int Frame() const;

  GameWorld& _world;
  float _step;
  Sink _sink;
  std::string _contentHash;
  Phase _phase = Phase::Idle;
  Replay _replay;
  std::unique_ptr<MatchReport> _report;
  engine::Subscription _channel;
  engine::Subscription _applied;
  engine::Subscription _stopped;
  engine::Subscription _levelDestroyed;
  std::map<std::string, std::string> _levelRandom;  // as the level now shown was built
};
