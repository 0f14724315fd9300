#include "engine/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(const std::string& key) const {
  return std::find(_keys.begin(), _keys.end(), key) != _keys.end();
}

void Input::SetFingerPending(const Finger& finger) {
  for (auto& f : _pendingFingers)
    if (f.index == finger.index) {
      // A quick tap inside one frame keeps both edges.
      bool down = f.down || finger.down;
      f = finger;
      f.down = down;
      return;
    }
  _pendingFingers.push_back(finger);
}

void Input::BeginFrame() {
  _keys = std::move(_pendingKeys);
  _pendingKeys.clear();
  _fingers = _pendingFingers;
  // Edges last one frame; a finger that went up leaves the list next frame.
  std::erase_if(_pendingFingers, [](const Finger& f) { return f.up || !f.isActive; });
  for (auto& f : _pendingFingers) f.down = false;
}

}  // namespace engine
