#pragma once
// The panel's "wipe all data" button: deletes every value of the preferences store,
// writes the store to disk and asks the application to quit.
#include "debugtool/DebugToolBehaviour.h"
#include "engine/Event.h"
#include "engine/Prefs.h"
#include "engine/QuitRequest.h"

namespace Quarnel::DebugTool {

class WipeAllDataAndQuit : public engine::ComponentT<WipeAllDataAndQuit, DebugToolBehaviour> {
 public:
  WipeAllDataAndQuit() { SetHooks(0); }
  WipeAllDataAndQuit(const WipeAllDataAndQuit& other) : ComponentT(other) { SetHooks(0); }

  void OnButtonClick();
  // No quit request bound (tests, tools): the data goes, the program stays.
  static void Execute(engine::Prefs& prefs, engine::QuitRequest* quit);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void ReadFields(engine::TemplateFieldReader&) {}

 private:
  engine::Ref<engine::Prefs> _prefs;
  engine::Ref<engine::QuitRequest> _quit;
  engine::Subscription _clicks;
};

}  // namespace Quarnel::DebugTool
