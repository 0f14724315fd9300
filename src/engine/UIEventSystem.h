#pragma once
// Turns the scene's fingers into presses and clicks on UI selectables: a finger that
// goes down on a selectable presses it, drags reach it while the finger moves, and
// lifting the finger over the same element clicks it. One per scene, on any object.
// The frontend (or a test) also marks each finger isOverUI with UIHitTest, so the
// game's own touch handling can leave UI touches alone.
#include <vector>

#include "engine/Component.h"
#include "engine/UISelectable.h"

namespace engine {

struct Finger;

class UIEventSystem : public ComponentT<UIEventSystem> {
 public:
  // How far (screen pixels) a finger moves before a press becomes a scroll view's drag.
  static constexpr float DRAG_THRESHOLD_PIXELS = 12;

  UIEventSystem() { SetHooks(HOOK_UPDATE | HOOK_WHILE_HELD); }

  void Update() override;
  void OnDisable() override;
  bool IsPressing() const { return !_presses.empty(); }

 private:
  struct Press {
    int finger = 0;
    Ref<UISelectable> target;
    Vec2 downScreen;
  };
  void Handle(const Finger& finger);
  Press* Find(int finger);
  void Release(const Finger& finger, Press& press);
  void HandOverDrag(const Finger& finger, Press& press);

  std::vector<Press> _presses;
};

}  // namespace engine
