#pragma once
// The page's touch and mouse events, queued as they arrive and handed to the scene at
// the start of a frame. One finger drives the game: the first touch down is followed
// until it lifts and every other finger is ignored, as in the window build. The page
// never scrolls, zooms or opens a menu on the canvas (the events are taken).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace webfront {

class WebInput {
 public:
  enum class Phase { Down, Move, Up };
  struct PageEvent {
    Phase phase = Phase::Down;
    int64_t finger = 0;  // -1: the mouse
    float x = 0, y = 0;  // CSS pixels on the canvas
  };

  // Registers the callbacks on the canvas and the page's visibility.
  void Attach(const char* canvasSelector);
  // The queued events in viewport pixels: (css * ratio) - offset.
  void Feed(engine::Scene& scene, float pixelRatio, engine::Vec2 viewportOffset);
  // True once when the page was hidden or shown again.
  bool TakePauseChange(bool& paused);

  // Called by the page callbacks.
  void Push(const PageEvent& event) { _queue.push_back(event); }
  // Key names as the window build spells them ("W", "Escape").
  void PushKey(std::string key) { _keys.push_back(std::move(key)); }
  void SetHidden(bool hidden);

 private:
  void Finger(engine::Scene& scene, engine::Vec2 screen, bool down, bool up);
  std::vector<PageEvent> _queue;
  std::vector<std::string> _keys;
  int64_t _active = INT64_MIN;  // the finger that drives, INT64_MIN: none
  bool _paused = false;
  bool _pauseChanged = false;
};

}  // namespace webfront
