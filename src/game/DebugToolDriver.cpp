/*
 * Plays scripted debug steps on the debug tool and reports the tool's condition as JSON. Apply
 * finds the tool in the world and works through the step's parts in a fixed order: opener, window,
 * controls, tab, bot view, overlay. A part that cannot be carried out throws a ScenarioError with
 * the step number, and the parts before it stay applied. State reads the same widgets and views,
 * and puts null or a placeholder where something is absent.
 */
#include "game/DebugToolDriver.h"

#include <fmt/format.h>

#include "debugtool/BotDebugView.h"
#include "debugtool/DebugTool.h"
#include "debugtool/DebugToolOpener.h"
#include "debugtool/FullView.h"
#include "debugtool/PerfOverlayBridge.h"
#include "debugtool/RangeWidget.h"
#include "debugtool/ToggleWidget.h"
#include "debugtool/ButtonWidget.h"
#include "debugtool/Window.h"
#include "engine/UISlider.h"
#include "game/DebugToolAssembly.h"
#include "game/GameWorld.h"
#include "game/ScenarioScript.h"

using namespace Quarnel::DebugTool;

namespace {

// Being noreturn lets callers use what they have just checked, and lets Control end without a
// return value.
[[noreturn]] void Fail(int step, const std::string& message) {
  throw ScenarioError(fmt::format("step {}: debug: {}", step, message));
}

// Empty both when the world has no debug tool assembly and when the assembly built no tool.
engine::Ref<DebugTool> ToolOf(const GameWorld& world) {
  const DebugToolAssembly* tools = world.DebugTools();
  return tools ? tools->Tool() : engine::Ref<DebugTool>();
}

// Finds the first control that has both the wanted type and the label, so a toggle and a button
// may share a label. The labels of that type are gathered on the way, so a misspelt name fails
// with the list of those that exist.
template <typename W>
engine::Ref<W> Control(const DebugTool& tool, const std::string& label, int step) {
  std::string labels;
  for (const auto& widget : tool.Widgets()) {
    if (!widget) continue;
    auto typed = engine::Ref<W>(dynamic_cast<W*>(widget.Get()));
    if (typed && widget->Label() == label) return typed;
    if (typed) labels += (labels.empty() ? "" : ", ") + ("\"" + widget->Label() + "\"");
  }
  Fail(step, fmt::format("no such control \"{}\" (there are {})", label, labels.empty() ? "none" : labels));
}

void ApplyWindow(Window& window, const ScenarioDebugStep& d) {
  // Placement goes first, so that the mode switch after it works with the new place. When the step
  // gives no mode, the current one is set again for the same reason.
  if (d.place) window.SwitchPlacing(static_cast<Window::ScreenPlacing>(*d.place));
  if (d.mode) window.SwitchMode(static_cast<Window::ScreenMode>(*d.mode));
  else if (d.place) window.SwitchMode(window.CurrentScreenMode());  // the new bar shows now
}

// One step may press, toggle and set a range, in that order. A named toggle must come with
// toggleValue and a named range with rangeValue, since both are dereferenced directly.
void ApplyControls(const DebugTool& tool, const ScenarioDebugStep& d, int step) {
  if (!d.press.empty() && !Control<ButtonWidget>(tool, d.press, step)->Press())
    Fail(step, fmt::format("the control \"{}\" has no button", d.press));
  if (!d.toggle.empty()) Control<ToggleWidget>(tool, d.toggle, step)->SetValue(*d.toggleValue);
  if (!d.range.empty()) Control<RangeWidget>(tool, d.range, step)->SetValue(*d.rangeValue);
}

void ApplyBotView(const DebugTool& tool, const ScenarioDebugStep& d, int step) {
  // A step that asks nothing of the bot view must pass even when the tool has no bot tab.
  if (d.side.empty() && !d.command && !d.step) return;
  auto view = tool.gameObject().GetComponentInChildren<BotDebugView>(true);
  if (!view) Fail(step, "the tool has no bot tab");
  // The side is chosen first because the command below is counted against the selected side's
  // debugger.
  if (!d.side.empty()) {
    auto side = ParsePlayerType(d.side);
    if (!side || !view->SelectOwner(*side)) Fail(step, fmt::format("no bot debugger plays \"{}\"", d.side));
  }
  if (d.command) {
    auto debugger = view->Selected();
    // Commands count from 0: with three states, 0 to 2 pass and 3 fails. Without a selected
    // debugger the count is 0, so command 0 fails as well.
    int count = debugger ? static_cast<int>(debugger->States().size()) : 0;
    if (*d.command >= count) Fail(step, fmt::format("command {} is out of range (the side has {})", *d.command, count));
    view->SelectCommand(*d.command);
  }
  // Unlike commands, steps count from 1 in the script: step 1 selects index 0.
  if (d.step) view->SelectStep(*d.step - 1);
}

void ApplyOverlay(const DebugTool& tool, const ScenarioOverlaySettings& o, int step) {
  auto bridge = tool.gameObject().GetComponentInChildren<PerfOverlayBridge>(true);
  // The bridge has to be initialized before it takes changes, so a script must let a frame pass
  // before its first overlay step.
  if (!bridge || !bridge->IsInitialized()) Fail(step, "the overlay's switches are not ready (they are after the first frame)");
  using Module = PerfOverlayBase::Module;
  // Each setting is optional, and one that the step leaves out keeps its present state.
  if (o.enabled) bridge->OnEnableChanged(*o.enabled);
  if (o.background) bridge->OnBackgroundChanged(*o.background);
  if (o.fps) bridge->OnModuleStateChanged(Module::Fps, *o.fps);
  if (o.ram) bridge->OnModuleStateChanged(Module::Ram, *o.ram);
  if (o.audio) bridge->OnModuleStateChanged(Module::Audio, *o.audio);
  if (o.device) bridge->OnModuleStateChanged(Module::Advanced, *o.device);
  if (o.modules) bridge->OnModulePositionChanged(*o.modules);
  if (o.deviceAt) bridge->OnAdvancePositionChanged(*o.deviceAt);
  // Runs after all the changes, even if the step set none.
  bridge->ShowSettings();
}

OrderedJson ControlsJson(const DebugTool& tool) {
  OrderedJson controls = OrderedJson::array();
  auto full = tool.GetFullView();
  for (const auto& widget : tool.Widgets()) {
    if (!widget) continue;
    // Stays null for controls that hold no value, such as buttons, so each entry has the same four
    // keys.
    OrderedJson value = nullptr;
    if (auto* toggle = dynamic_cast<const ToggleWidget*>(widget.Get())) value = toggle->Value();
    if (auto* range = dynamic_cast<const RangeWidget*>(widget.Get())) value = StateReport::Number(range->Value());
    controls.push_back({{"kind", WidgetKindName(widget->Kind())},
                        {"label", widget->Label()},
                        {"onMain", full && full->IsOnMain(*widget)},
                        {"value", value}});
  }
  return controls;
}

OrderedJson OverlayJson(const DebugTool& tool) {
  auto bridge = tool.gameObject().GetComponentInChildren<PerfOverlayBridge>(true);
  // A missing overlay is reported as null, whereas ApplyOverlay fails the step.
  if (!bridge || !bridge->Overlay()) return nullptr;
  const PerfOverlayBase& o = *bridge->Overlay();
  using Module = PerfOverlayBase::Module;
  // The enum values index the name tables, so both must keep the same order.
  auto state = [&o](Module m) { return PerfOverlayBase::STATE_NAMES[static_cast<size_t>(o.GetModuleState(m))]; };
  auto position = [](PerfOverlayBase::ModulePosition p) { return PerfOverlayBase::POSITION_NAMES[static_cast<size_t>(p)]; };
  return {{"enabled", o.IsEnabled()},        {"background", o.Background()},
          {"fps", state(Module::Fps)},       {"ram", state(Module::Ram)},
          {"audio", state(Module::Audio)},   {"device", state(Module::Advanced)},
          {"modules", position(o.GetModulePosition())}, {"deviceAt", position(o.GetAdvancedModulePosition())}};
}

OrderedJson BotJson(const DebugTool& tool) {
  auto view = tool.gameObject().GetComponentInChildren<BotDebugView>(true);
  auto debugger = view ? view->Selected() : engine::Ref<BotDebugView::Debugger>();
  if (!debugger) return nullptr;
  bool shown = debugger->Root() && debugger->Root()->activeSelf();
  // "candidates" is the same count that a step's command is checked against, so a script can read
  // the valid range here.
  return {{"side", std::string(PlayerTypeName(debugger->Owner()))},
          {"enabled", debugger->IsEnabled()},
          {"candidates", debugger->States().size()},
          {"chosen", debugger->ActiveIndex()},
          {"shown", shown}};
}

}  // namespace

void DebugToolDriver::Apply(GameWorld& world, const ScenarioDebugStep& d, int step) {
  auto tool = ToolOf(world);
  if (!tool) Fail(step, "this content carries no debug tool (config/debugtool.json)");
  // A tool without an opener passes over the request, and one without a window does the same with
  // mode and place.
  if (d.open)
    if (auto opener = tool->GetComponent<DebugToolOpener>()) opener->SetOpen(*d.open);
  if (auto window = tool->GetWindow()) ApplyWindow(*window, d);
  ApplyControls(*tool, d, step);
  if (!d.tab.empty()) {
    auto full = tool->GetFullView();
    // The tab is checked before switching, so an unknown name stops the step with the current
    // panel unchanged.
    if (!full || !full->HasPanel(d.tab)) Fail(step, fmt::format("the full panel has no tab \"{}\"", d.tab));
    full->SwitchPanel(d.tab);
  }
  ApplyBotView(*tool, d, step);
  if (d.overlay) ApplyOverlay(*tool, *d.overlay, step);
}

// Returns null for a world without the tool, so reports also work for content that leaves it out.
OrderedJson DebugToolDriver::State(const GameWorld& world) {
  auto tool = ToolOf(world);
  if (!tool) return nullptr;
  OrderedJson state;
  auto opener = tool->GetComponent<DebugToolOpener>();
  state["open"] = opener && opener->IsOpen();
  auto window = tool->GetWindow();
  // -1 stands for a tool without a window, and keeps the field a number.
  state["mode"] = window ? static_cast<int>(window->CurrentScreenMode()) : -1;
  state["place"] = window ? static_cast<int>(window->CurrentScreenPlacing()) : -1;
  state["tab"] = tool->GetFullView() ? tool->GetFullView()->CurrentPanel() : "";
  state["controls"] = ControlsJson(*tool);
  state["overlay"] = OverlayJson(*tool);
  state["bot"] = BotJson(*tool);
  return state;
}
