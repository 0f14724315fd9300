/*
 * Gives the registry a name for each component type of the debug tool, then for three bot
 * debugging types. The names are string literals, not derived from the types, so renaming a class
 * leaves its template name as it was. A new component that templates should name needs both its
 * include and a line here.
 */
#include "debugtool/DebugToolComponents.h"

#include "bot/BotV3Debugger.h"
#include "bot/BuildingDebug.h"
#include "bot/VisualSegment.h"
#include "debugtool/BotDebugView.h"
#include "debugtool/ButtonBinder.h"
#include "debugtool/ButtonWidget.h"
#include "debugtool/CloseFullScreenButton.h"
#include "debugtool/CommonBinder.h"
#include "debugtool/DebugTool.h"
#include "debugtool/DebugToolAttributesLoader.h"
#include "debugtool/DebugToolOpener.h"
#include "debugtool/DragHandler.h"
#include "debugtool/Example.h"
#include "debugtool/FullView.h"
#include "debugtool/GameSpeed.h"
#include "debugtool/MainView.h"
#include "debugtool/PerfOverlay.h"
#include "debugtool/PerfOverlayBridge.h"
#include "debugtool/PlacingSwitcherToggle.h"
#include "debugtool/RangeBinder.h"
#include "debugtool/RangeWidget.h"
#include "debugtool/ScrollRectSnapping.h"
#include "debugtool/ScrollViewLoader.h"
#include "debugtool/SwitchPanelButton.h"
#include "debugtool/SwitchScreenModeButton.h"
#include "debugtool/ToggleBinder.h"
#include "debugtool/ToggleWidget.h"
#include "debugtool/WidgetWrapper.h"
#include "debugtool/Window.h"
#include "debugtool/WipeAllDataAndQuit.h"
#include "engine/ComponentRegistry.h"

void RegisterDebugToolComponents(engine::ComponentRegistry& registry) {
  using namespace Quarnel::DebugTool;
  // DebugTool means the class here: the directive above opens the namespace of that name, while
  // the namespace itself stays hidden inside Quarnel.
  registry.Register<DebugTool>("DebugTool");
  // The tool looks for this loader, CommonBinder and Window on its own object, so a template has
  // to put them beside DebugTool for Start to run them.
  registry.Register<DebugToolAttributesLoader>("DebugToolAttributesLoader");
  registry.Register<CommonBinder>("CommonBinder");
  // Depends on a CommonBinder somewhere in the scene, not on the same object.
  registry.Register<ButtonBinder>("ButtonBinder");
  registry.Register<ToggleBinder>("ToggleBinder");
  registry.Register<RangeBinder>("RangeBinder");
  registry.Register<Window>("Window");
  registry.Register<MainView>("MainView");
  registry.Register<FullView>("FullView");
  // The tool's button, toggle and range templates must each carry the matching one of these three
  // widgets, or the new control is destroyed again.
  registry.Register<ButtonWidget>("ButtonWidget");
  registry.Register<ToggleWidget>("ToggleWidget");
  registry.Register<RangeWidget>("RangeWidget");
  registry.Register<WidgetWrapper>("WidgetWrapper");
  registry.Register<SwitchScreenModeButton>("SwitchScreenModeButton");
  registry.Register<DragHandler>("DragHandler");
  // Expects a UIButton on its own object and a Window found through its parents.
  registry.Register<CloseFullScreenButton>("CloseFullScreenButton");
  registry.Register<PlacingSwitcherToggle>("PlacingSwitcherToggle");
  registry.Register<SwitchPanelButton>("SwitchPanelButton");
  registry.Register<ScrollRectSnapping>("ScrollRectSnapping");
  registry.Register<ScrollViewLoader>("ScrollViewLoader");
  registry.Register<WipeAllDataAndQuit>("WipeAllDataAndQuit");
  registry.Register<PerfOverlay>("PerfOverlay");
  registry.Register<PerfOverlayBridge>("PerfOverlayBridge");
  registry.Register<DebugToolOpener>("DebugToolOpener");
  registry.Register<GameSpeed>("GameSpeed");
  registry.Register<Example>("Example");
  registry.Register<BotDebugView>("BotDebugView");
  using namespace Quarnel::Bot::V3;
  // From here on both namespaces are open, so an unqualified name declared in both would be
  // ambiguous and fail to compile.
  registry.Register<BotV3Debugger>("BotV3Debugger");
  registry.Register<BuildingDebug>("BuildingDebug");
  registry.Register<VisualSegment>("VisualSegment");
}
