/*
 * Shows what one side's planner considered, as a list of rows, a step slider and a summary. Update
 * compares the debugger's calculation count with the one last shown and rebuilds the rows when
 * they differ; switching sides or enabling the view resets that count to ask for a rebuild.
 * Buttons, rows and the slider all lead to the Select methods, which pass the choice to the
 * debugger and then refresh the texts and colours. The debugger is looked up anew each time, so no
 * reference to it is kept between frames.
 */
#include "debugtool/BotDebugView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "battle/PlayerType.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIImage.h"

namespace Quarnel::DebugTool {

namespace {

const engine::Color ROW{0.2f, 0.23f, 0.3f, 0.95f};
const engine::Color ROW_CHOSEN{0.3f, 0.45f, 0.3f, 0.95f};
const engine::Color ROW_SHOWN{0.36f, 0.42f, 0.6f, 0.95f};

const char* CommandTypeName(Quarnel::Bot::V3::DecisionType type) {
  using Quarnel::Bot::V3::DecisionType;
  switch (type) {
    case DecisionType::Move: return "Move";
    case DecisionType::Wait: return "Wait";
    case DecisionType::Upgrade: return "Upgrade";
    case DecisionType::MakeTower: return "MakeTower";
    case DecisionType::MakeBuilding: return "MakeBuilding";
  }
  return "?";
}

}  // namespace

// Copies only the set-up references and the row height. The selection, the rows and the
// subscriptions start empty, so a copy does not hold another view's rows or callbacks.
BotDebugView::BotDebugView(const BotDebugView& other)
    : ComponentT(other),
      _sideText(other._sideText),
      _prevSide(other._prevSide),
      _nextSide(other._nextSide),
      _stepSlider(other._stepSlider),
      _stepText(other._stepText),
      _summaryText(other._summaryText),
      _listContent(other._listContent),
      _listScroll(other._listScroll),
      _rowTemplate(other._rowTemplate),
      _rowHeight(other._rowHeight) {
  SetHooks(engine::HOOK_UPDATE);
}

void BotDebugView::Awake() {
  // The callbacks hold this reference and test it before use, so a click that comes after the view
  // is gone does nothing.
  engine::Ref<BotDebugView> self(this);
  if (_prevSide)
    _subscriptions.push_back(_prevSide->OnClick.Subscribe([self] {
      if (self) self->SelectSide(-1);
    }));
  if (_nextSide)
    _subscriptions.push_back(_nextSide->OnClick.Subscribe([self] {
      if (self) self->SelectSide(1);
    }));
  if (_stepSlider) {
    _stepSlider->wholeNumbers = true;
    _subscriptions.push_back(_stepSlider->OnValueChanged.Subscribe([self](float v) {
      // Slider position 0 becomes step -1, every step; position 1 becomes step 0. Rounding comes
      // first because the slider reports a float.
      if (self) self->SelectStep(static_cast<int>(std::lround(v)) - 1);
    }));
  }
}

std::vector<engine::Ref<BotDebugView::Debugger>> BotDebugView::Debuggers() const {
  auto all = scene()->FindObjectsOfType<Debugger>(true);
  // Sorted by owner, so that _side, which is an index into this list, names the same side on each
  // call while the set of debuggers stays the same.
  std::stable_sort(all.begin(), all.end(), [](const engine::Ref<Debugger>& a, const engine::Ref<Debugger>& b) {
    return static_cast<int>(a->Owner()) < static_cast<int>(b->Owner());
  });
  return all;
}

engine::Ref<BotDebugView::Debugger> BotDebugView::Selected() const {
  auto all = Debuggers();
  if (all.empty()) return {};
  // The list may have shrunk since _side was set; the clamp falls back to the nearest valid entry.
  return all[static_cast<size_t>(std::clamp(_side, 0, static_cast<int>(all.size()) - 1))];
}

void BotDebugView::OnEnable() {
  ShowTrees(true);
  _shownCalculation = -1;  // rebuild on the next frame
}

void BotDebugView::OnDisable() { ShowTrees(false); }

void BotDebugView::ShowTrees(bool shown) {
  auto selected = Selected();
  // At most one side's tree is shown; the others are hidden even when the view is on.
  for (const auto& debugger : Debuggers()) debugger->SetShown(shown && debugger == selected);
}

void BotDebugView::SelectSide(int step) {
  int count = static_cast<int>(Debuggers().size());
  if (count == 0) return;
  // The second addition of count handles a negative remainder: with 3 sides, going back from 0
  // gives -1, then 2.
  _side = ((_side + step) % count + count) % count;
  _command = -1;
  ShowTrees(true);
  _shownCalculation = -1;
}

bool BotDebugView::SelectOwner(PlayerType owner) {
  auto all = Debuggers();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i]->Owner() == owner) {
      _side = static_cast<int>(i);
      // A step of 0 keeps the side just set and runs the rest of the switch: clearing the command,
      // showing the tree and asking for a rebuild.
      SelectSide(0);
      return true;
    }
  return false;
}

void BotDebugView::Update() {
  auto debugger = Selected();
  int calculations = debugger ? debugger->Calculations() : -1;
  if (calculations == _shownCalculation) return;
  // Recorded before the rebuild, so a calculation is listed once and a tapped command stays
  // selected until the count changes.
  _shownCalculation = calculations;
  // A new calculation drops the user's choice and goes back to the command the planner chose.
  _command = debugger ? debugger->ActiveIndex() : -1;
  Rebuild();
}

void BotDebugView::SelectCommand(int index) {
  auto debugger = Selected();
  if (!debugger) return;
  _command = index;
  debugger->ShowState(index);
  // Rows were added in command order, so a row's position is its command's index. The shown colour
  // wins when the shown command is also the chosen one.
  for (size_t i = 0; i < _rows.size(); ++i)
    if (auto image = _rows[i] ? _rows[i]->GetComponent<engine::UIImage>() : engine::Ref<engine::UIImage>()) {
      bool chosen = static_cast<int>(i) == debugger->ActiveIndex();
      image->color = static_cast<int>(i) == index ? ROW_SHOWN : chosen ? ROW_CHOSEN : ROW;
    }
  RefreshSummary();
}

void BotDebugView::SelectStep(int step) {
  if (auto debugger = Selected()) debugger->ShowStep(step);
  // The slider counts from 1 because its 0 stands for every step. This also runs from the slider's
  // own callback.
  if (_stepSlider) _stepSlider->SetValue(static_cast<float>(step + 1), false);
  if (_stepText) _stepText->text = step < 0 ? "every step" : fmt::format("step {}", step + 1);
}

std::string BotDebugView::CommandText(const Debugger& debugger, int index) {
  // The index must be valid in both lists, which are read in parallel.
  const auto& info = debugger.States()[static_cast<size_t>(index)];
  const auto& command = debugger.Commands()[static_cast<size_t>(index)];
  std::string sources;
  // A move from buildings 0 and 3 to 5 reads "0,3 > 5"; other command types leave this part blank.
  for (const auto& source : command.Objects) sources += (sources.empty() ? "" : ",") + std::to_string(source.Id);
  std::string order = command.Type == Quarnel::Bot::V3::DecisionType::Move
                          ? fmt::format("{} > {}", sources, command.Subject.Id)
                          : std::string();
  std::string chosen = index == debugger.ActiveIndex() ? "   CHOSEN" : "";
  return fmt::format("{} {} {}   score {:.4f}{}\n", index, CommandTypeName(command.Type), order, info.Score, chosen) +
         fmt::format("forces {:.2f} ({:.2f})  buildings {:.2f} ({:.2f})  spawn {:.2f} ({:.2f})  sum {:.2f}\n",
                     info.DeltaForce, info.DeltaForceWithFactor, info.DeltaBuildings, info.DeltaBuildingsWithFactor,
                     info.DeltaSpawn, info.DeltaSpawnWithFactor, info.Sum) +
         fmt::format("reach {:.2f} s  boost {:.2f} ({:.2f})", info.TargetReachTime, info.Boost, info.BoostSum);
}

void BotDebugView::ClearRows() {
  // The click subscriptions go before the buttons they belong to are destroyed.
  _rowClicks.clear();
  for (const auto& row : _rows)
    if (row) scene()->Destroy(*row);
  _rows.clear();
}

void BotDebugView::Rebuild() {
  ClearRows();
  auto debugger = Selected();
  if (_sideText)
    _sideText->text = debugger ? std::string(PlayerTypeName(debugger->Owner())) : std::string("no bot debugger");
  if (debugger && _listContent && _rowTemplate) {
    float y = 0;
    for (int i = 0; i < static_cast<int>(debugger->States().size()); ++i) AddRow(*debugger, i, y);
    // After the loop y is the total height of the rows, which becomes the height of the scrolled
    // content. The width follows the scroll area when there is one.
    _listContent->sizeDelta = {_listScroll ? _listScroll->GetComponent<engine::RectTransform>()->Rect().width
                                           : _listContent->sizeDelta.x,
                               y};
    if (_listScroll) _listScroll->Refresh();
  }
  // The last step first: the outcome the score was taken from.
  int steps = debugger ? debugger->StepCount() : 0;
  if (_stepSlider) {
    _stepSlider->SetRange(0, static_cast<float>(steps));
    _stepSlider->SetValue(static_cast<float>(steps), false);
  }
  // With 12 steps the slider runs from 0 to 12 and step 11 is shown as "step 12". Without steps
  // this passes -1, every step.
  SelectStep(steps - 1);
  // Comes last because it colours the rows, which must exist by then.
  SelectCommand(_command);
}

void BotDebugView::AddRow(const Debugger& debugger, int index, float& y) {
  engine::GameObject& row = scene()->Instantiate(*_rowTemplate, &_listContent->gameObject());
  if (auto rect = row.GetComponent<engine::RectTransform>()) {
    // Anchored to the top edge and stretched over the parent's width, so a width delta of 0 means
    // full width. At the default height of 96, row 2 sits 192 down and is 90 tall, leaving a gap
    // of 6.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -y};
    rect->sizeDelta = {0, _rowHeight - 6};
  }
  if (auto text = row.GetComponentInChildren<engine::UIText>()) text->text = CommandText(debugger, index);
  if (auto button = row.GetComponent<engine::UIButton>()) {
    engine::Ref<BotDebugView> self(this);
    // The index is captured by value and stays right only while this list stands; each rebuild
    // makes new rows with new callbacks.
    _rowClicks.push_back(button->OnClick.Subscribe([self, index] {
      if (self) self->SelectCommand(index);
    }));
  }
  _rows.push_back(&row);
  y += _rowHeight;
}

void BotDebugView::RefreshSummary() {
  if (!_summaryText) return;
  auto debugger = Selected();
  // A debugger that exists but is disabled gets the same hint as none at all.
  if (!debugger || !debugger->IsEnabled()) {
    _summaryText->text = "Turn \"Bot debug\" on to watch the planners.";
    return;
  }
  _summaryText->text = fmt::format("{} candidates, chosen {}; showing {}", debugger->States().size(),
                                   debugger->ActiveIndex(), _command);
}

void BotDebugView::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_sideText);
  map.RemapInPlace(_prevSide);
  map.RemapInPlace(_nextSide);
  map.RemapInPlace(_stepSlider);
  map.RemapInPlace(_stepText);
  map.RemapInPlace(_summaryText);
  map.RemapInPlace(_listContent);
  map.RemapInPlace(_listScroll);
}

void BotDebugView::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_sideText", _sideText)
      .Field("_prevSide", _prevSide)
      .Field("_nextSide", _nextSide)
      .Field("_stepSlider", _stepSlider)
      .Field("_stepText", _stepText)
      .Field("_summaryText", _summaryText)
      .Field("_listContent", _listContent)
      .Field("_listScroll", _listScroll)
      .Field("_rowTemplate", _rowTemplate)
      .Field("_rowHeight", _rowHeight);
}

}  // namespace Quarnel::DebugTool
