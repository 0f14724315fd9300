/*
 * Holds the dispatcher and the click subscription; a copy takes over neither, and gets its own
 * when Inject and Awake run on it.
 */
#pragma once
// A button that opens the reward box.
#include "engine/Component.h"
#include "engine/Event.h"

class EventUIDispatcher;

class RecieveFillboxButton : public engine::ComponentT<RecieveFillboxButton> {
 public:
  RecieveFillboxButton() { SetHooks(0); }
  RecieveFillboxButton(const RecieveFillboxButton& other) : ComponentT(other) { SetHooks(0); }
  void Inject(engine::Container& container) override;
  void Awake() override;
  void OnClick();

 private:
  engine::Ref<EventUIDispatcher> _dispatcher;
  engine::Subscription _click;
};
