#pragma once
// The page's touch and mouse events, queued as they arrive and handed to the scene at
// the start of a frame. One finger drives the game, as in the window build
// (draw::DrivingPointer). The page never scrolls, zooms or opens a menu on the canvas
// (the events are taken).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "frontend/draw/DrivingPointer.h"
#include "frontend/draw/PauseLatch.h"

namespace webfront {

class WebInput {
 public:
  using Phase = draw::DrivingPointer::Phase;
  struct PageEvent {
    Phase phase = Phase::Down;
    int64_t finger = 0;  // draw::DrivingPointer::MOUSE: the mouse
    float x = 0, y = 0;  // CSS pixels on the canvas
  };

  // Registers the callbacks on the canvas and the page's visibility.
  void Attach(const char* canvasSelector);
  // The queued events in viewport pixels: (css * ratio) - offset.
  void Feed(engine::Scene& scene, float pixelRatio, engine::Vec2 viewportOffset);
  // True once when the page was hidden or shown again.
  bool TakePauseChange(bool& paused) { return _pause.Take(paused); }

  // Called by the page callbacks.
  void Push(const PageEvent& event) { _queue.push_back(event); }
  // Key names as the window build spells them ("W", "Escape").
  void PushKey(std::string key) { _keys.push_back(std::move(key)); }
  void SetHidden(bool hidden) { _pause.Set(hidden); }

 private:
  std::vector<PageEvent> _queue;
  std::vector<std::string> _keys;
  draw::DrivingPointer _pointer;
  draw::PauseLatch _pause;
};

}  // namespace webfront
