/*
 * Inject supplies the store and the quit request, Awake ties the button to OnButtonClick, and that
 * passes both to the static Execute, which needs no component.
 */
#include "debugtool/WipeAllDataAndQuit.h"

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"

namespace Quarnel::DebugTool {

void WipeAllDataAndQuit::Inject(engine::Container& container) {
  _prefs = container.Resolve<engine::Prefs>();
  _quit = container.Resolve<engine::QuitRequest>();
}

void WipeAllDataAndQuit::Awake() {
  auto button = GetComponent<engine::UIButton>();
  if (!button) return;
  engine::Ref<WipeAllDataAndQuit> self(this);
  _clicks = button->OnClick.Subscribe([self] {
    if (self) self->OnButtonClick();
  });
}

void WipeAllDataAndQuit::OnButtonClick() {
  // Without a store nothing is wiped and no quit is requested either.
  if (!_prefs) {
    Err("no preferences store to wipe");
    return;
  }
  Execute(*_prefs, _quit.Get());
}

void WipeAllDataAndQuit::Execute(engine::Prefs& prefs, engine::QuitRequest* quit) {
  prefs.DeleteAll();
  // Flushed before the quit request, so the deletion does not depend on how the program ends.
  prefs.Flush();
  if (quit) quit->Request();
}

}  // namespace Quarnel::DebugTool
