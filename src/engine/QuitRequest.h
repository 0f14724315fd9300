#pragma once
// The game asks the application around it to end (the developer panel's wipe-and-quit);
// the window and the headless runner look at it after every frame.
#include "engine/Ref.h"

namespace engine {

class QuitRequest : public Object {
 public:
  void Request() { _requested = true; }
  bool IsRequested() const { return _requested; }

 private:
  bool _requested = false;
};

}  // namespace engine
