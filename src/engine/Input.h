#pragma once
// The input of one frame: a finger list (the mouse is finger 0) and the keys
// pressed this frame. The frontend or a test fills the pending state; the scene
// makes it current at the start of each frame.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Finger {
  int index = 0;
  Vec2 screenPosition;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
  bool isActive = false;
  bool isOverUI = false;
};

class Input {
 public:
  const std::vector<Finger>& Fingers() const { return _fingers; }
  bool GetKeyDown(const std::string& key) const;

  // Filled between frames by whoever feeds input.
  void SetFingerPending(const Finger& finger);
  void PressKeyPending(const std::string& key) { _pendingKeys.push_back(key); }

  // Called by the scene at the start of a frame.
  void BeginFrame();

 private:
  std::vector<Finger> _fingers;
  std::vector<Finger> _pendingFingers;
  std::vector<std::string> _keys;
  std::vector<std::string> _pendingKeys;
};

}  // namespace engine
