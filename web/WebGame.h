#pragma once
// The game world as the page runs it, with the headless runner's state line and UI
// event raising offered to the page's debug hook (tests and the benchmark page).
#include <memory>
#include <string>

#include "audio/QueuedAudioOutput.h"
#include "frontend/web/WebHost.h"
#include "game/GameWorld.h"
#include "game/StateReport.h"

class WebGame : public webfront::WebHost {
 public:
  // `sound` (may be null) is fed once a frame, after the step that played its effects.
  WebGame(GameWorldOptions options, QueuedAudioOutput* sound);
  bool Ok() const { return _world.Ok(); }
  const std::vector<std::string>& Errors() const { return _world.Errors(); }

  engine::Scene& GetScene() override { return _world.GetScene(); }
  void Step(float dt) override {
    _world.Step(dt);
    if (_sound) _sound->Pump();
  }

  // One JSON line, as `tarvo-sim scenario` prints for {"query": "state"}.
  std::string StateLine() { return _report.State().dump(); }
  void Raise(const std::string& event);
  // Screen pixels of a world point, and the screen rectangle of the UI element whose
  // text reads `text` (its parent's, the button) as [x, y, width, height]; false if none.
  engine::Vec2 WorldToScreen(engine::Vec2 world);
  bool TextButtonRect(const std::string& text, float out[4]);

 private:
  GameWorld _world;
  StateReport _report;
  QueuedAudioOutput* _sound;
};
