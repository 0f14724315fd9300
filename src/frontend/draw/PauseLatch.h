#pragma once
// Whether the app is in the background (a minimised window, a hidden page), kept until
// the game loop takes the change, so a change between two frames is seen once.
namespace draw {

class PauseLatch {
 public:
  void Set(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _changed = true;
  }
  // True once after a change; `paused` is the state now either way.
  bool Take(bool& paused) {
    paused = _paused;
    bool changed = _changed;
    _changed = false;
    return changed;
  }

 private:
  bool _paused = false;
  bool _changed = false;
};

}  // namespace draw
