#pragma once
// The full panel's bot tab: the bot debugger of one side over the map. It lists every
// candidate command of the side's last calculation with the parts of its score, the
// chosen one marked; a tap on a command shows its simulated steps in place of the
// chosen one's, and the step slider shows one step at a time (the last one first; 0:
// all of them at once). The
// trees are over the map only while this tab is shown.
#include <string>
#include <vector>

#include "bot/BotV3Debugger.h"
#include "debugtool/DebugToolBehaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIRectTransform.h"
#include "engine/UIScrollRect.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"

namespace Quarnel::DebugTool {

class BotDebugView : public engine::ComponentT<BotDebugView, DebugToolBehaviour> {
 public:
  using Debugger = Quarnel::Bot::V3::BotV3Debugger;

  BotDebugView() { SetHooks(engine::HOOK_UPDATE); }
  BotDebugView(const BotDebugView& other);

  void SelectSide(int step);  // -1 the previous side, +1 the next
  // False when no debugger plays that side.
  bool SelectOwner(PlayerType owner);
  void SelectCommand(int index);
  void SelectStep(int step);  // -1: every step
  engine::Ref<Debugger> Selected() const;
  int SelectedCommand() const { return _command; }
  // The two lines of one command in the list.
  static std::string CommandText(const Debugger& debugger, int index);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  std::vector<engine::Ref<Debugger>> Debuggers() const;
  void ShowTrees(bool shown);
  void Rebuild();
  void ClearRows();
  void AddRow(const Debugger& debugger, int index, float& y);
  void RefreshSummary();

  engine::Ref<engine::UIText> _sideText;
  engine::Ref<engine::UIButton> _prevSide;
  engine::Ref<engine::UIButton> _nextSide;
  engine::Ref<engine::UISlider> _stepSlider;
  engine::Ref<engine::UIText> _stepText;
  engine::Ref<engine::UIText> _summaryText;
  engine::Ref<engine::RectTransform> _listContent;
  engine::Ref<engine::UIScrollRect> _listScroll;
  engine::Ref<engine::GameObject> _rowTemplate;
  float _rowHeight = 96;

  int _side = 0;
  int _command = -1;
  int _shownCalculation = -1;
  std::vector<engine::Ref<engine::GameObject>> _rows;
  std::vector<engine::Subscription> _subscriptions;
  std::vector<engine::Subscription> _rowClicks;
};

}  // namespace Quarnel::DebugTool
