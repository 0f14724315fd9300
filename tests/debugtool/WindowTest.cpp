/*
 * Tests the tool's window: which of the four edge bars or the full panel is shown, how mode and
 * placement are stored and read back, and how handles, toggles and buttons change them. Most tests
 * build a fresh tool scene, set preferences beforehand where a later start is meant, act through
 * the window or its controls, and run frames before checking positions. The scroll stops are
 * checked as plain arithmetic without a scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "ToolScene.h"
#include "debugtool/DragHandler.h"
#include "debugtool/ScrollRectSnapping.h"
#include "debugtool/WidgetWrapper.h"
#include "engine/Log.h"
#include "engine/UIButton.h"
#include "engine/UIToggle.h"

namespace {

using namespace DebugToolTesting;
using Quarnel::DebugTool::DragHandler;
using Quarnel::DebugTool::MainView;
using Quarnel::DebugTool::ScrollRectSnapping;
using Mode = Quarnel::DebugTool::Window::ScreenMode;
using Place = Quarnel::DebugTool::Window::ScreenPlacing;

bool Shown(const MainView& bar) { return bar.IsShown(); }

TEST(DebugWindow, AFirstStartShowsTheTopBarAndStoresModeAndPlacementAtOnce) {
  ToolScene tool;
  tool.Build();
  tool.StepSeconds(0.2f);
  EXPECT_EQ(tool.Win().CurrentScreenMode(), Mode::Minimal);
  EXPECT_EQ(tool.Win().CurrentScreenPlacing(), Place::Up);
  // The stored numbers are the enum values: mode 0 is Hided, 1 Minimal and 2 Full; placement 0 is
  // Up, 2 Left and 3 Right.
  EXPECT_EQ(tool.prefs.GetInt("LastScreenMode", -1), 1);
  EXPECT_EQ(tool.prefs.GetInt("LastScreenPlace", -1), 0);
  EXPECT_TRUE(Shown(tool.Bar("UpBar")));
  EXPECT_EQ(tool.Bar("UpBar").Position(), (engine::Vec2{0, 0}));
  for (const char* other : {"DownBar", "LeftBar", "RightBar"}) EXPECT_FALSE(Shown(tool.Bar(other))) << other;
  EXPECT_FALSE(tool.Full().IsShown());
}

TEST(DebugWindow, AStoredFullModeReopensThePanelAndClosingItGoesBackToTheBar) {
  ToolScene tool;
  tool.prefs.SetInt("LastScreenMode", 2);
  tool.Build();
  tool.StepSeconds(0.2f);
  EXPECT_TRUE(tool.Full().IsShown());
  EXPECT_FALSE(Shown(tool.Bar("UpBar")));
  // While the panel is open the window keeps Minimal as its saved mode, which is also where the
  // Close button leads below.
  EXPECT_EQ(tool.Win().SavedScreenMode(), Mode::Minimal);
  tool.Object("FullView/Panel/Header/Close").GetComponent<engine::UIButton>()->Click();
  tool.StepSeconds(0.2f);
  EXPECT_EQ(tool.Win().CurrentScreenMode(), Mode::Minimal);
  EXPECT_TRUE(Shown(tool.Bar("UpBar")));
  EXPECT_FALSE(tool.Full().IsShown());
}

TEST(DebugWindow, AStoredModeOutOfRangeIsReportedAndChangesNothing) {
  ToolScene tool;
  tool.prefs.SetInt("LastScreenMode", 7);
  // Created before Build, since the stored mode is read and refused during the tool's first
  // frames.
  engine::LogCapture log;
  tool.Build();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Window] 7 not defined"));
  // The bad value stays in the store: refusing it must not write a default over it.
  EXPECT_EQ(tool.prefs.GetInt("LastScreenMode", -1), 7);
  EXPECT_EQ(tool.Bar("UpBar").Position(), tool.Bar("UpBar").CollapsedPosition()) << "the bar stays as created";
  EXPECT_FALSE(tool.Full().IsShown());
}

TEST(DebugWindow, ThePlacementComesBackAtTheNextStart) {
  {
    // The inner block ends the first tool's life before the second is built.
    ToolScene first;
    first.Build();
    first.Win().SwitchPlacing(Place::Left);
    first.Win().SwitchMode(Mode::Hided);
    EXPECT_EQ(first.prefs.GetInt("LastScreenPlace", -1), 2);
    EXPECT_EQ(first.prefs.GetInt("LastScreenMode", -1), 0);
    EXPECT_FALSE(Shown(first.Bar("UpBar"))) << "the old bar goes when the placing changes";
  }
  ToolScene second;
  // Each ToolScene has its own preferences, so the two values checked above are set by hand to act
  // as the store that the first run left behind.
  second.prefs.SetInt("LastScreenPlace", 2);
  second.prefs.SetInt("LastScreenMode", 0);
  second.Build();
  second.StepSeconds(0.2f);
  EXPECT_TRUE(Shown(second.Bar("LeftBar")));
  EXPECT_FALSE(Shown(second.Bar("UpBar")));
  // The stored mode is Hided, so the left bar comes back folded; it still counts as shown, unlike
  // the bars of the other edges.
  EXPECT_EQ(second.Bar("LeftBar").Position(), second.Bar("LeftBar").CollapsedPosition());
  EXPECT_LT(second.Bar("LeftBar").CollapsedPosition().x, 0) << "a left bar folds away to the left";
}

TEST(DebugWindow, RestoringTheViewGoesBackToTheDefaults) {
  ToolScene tool;
  tool.Build();
  // Both values are moved off their defaults first, so that RestoreView has a placement and a mode
  // to undo.
  tool.Win().SwitchPlacing(Place::Right);
  tool.Win().SwitchMode(Mode::Full);
  tool.Win().RestoreView();
  tool.StepSeconds(0.2f);
  EXPECT_EQ(tool.Win().CurrentScreenMode(), Mode::Minimal);
  EXPECT_EQ(tool.Win().CurrentScreenPlacing(), Place::Up);
  EXPECT_EQ(tool.prefs.GetInt("LastScreenPlace", -1), 0);
  EXPECT_FALSE(tool.Full().IsShown());
}

TEST(DebugWindow, AnUndefinedPlacingIsRefusedAndNotStored) {
  ToolScene tool;
  tool.Build();
  // Captured only after Build, so the message can come only from the call below.
  engine::LogCapture log;
  tool.Win().SwitchPlacing(static_cast<Place>(9));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Window] 9 not defined"));
  // 0 is the placement stored by the first start; the refused 9 must not replace it.
  EXPECT_EQ(tool.prefs.GetInt("LastScreenPlace", -1), 0);
  EXPECT_EQ(tool.Win().CurrentScreenPlacing(), Place::Up);
}

TEST(DebugWindow, ALongPressOnTheHandleOpensThePanelAndItsReleaseChangesNothingElse) {
  ToolScene tool;
  tool.Build();
  tool.StepSeconds(0.2f);
  tool.Touch("UpBar/View/Handle", true, false);
  // The press is held for about 0.6 s in all, and the panel has to open while the finger is still
  // down.
  tool.StepSeconds(0.6f);
  EXPECT_EQ(tool.Win().CurrentScreenMode(), Mode::Full);
  // The release must not also count as a tap, which would change the mode again; two frames give
  // it time to be handled.
  tool.scene.input().SetFingerPending({0, {}, false, true, false, false});  // released anywhere
  tool.Step(2);
  EXPECT_EQ(tool.Win().CurrentScreenMode(), Mode::Full);
}

TEST(DebugWindow, ATapOnTheHandleFoldsTheBarAwayAndBringsItBack) {
  ToolScene tool;
  tool.Build();
  tool.StepSeconds(0.2f);
  auto tap = [&tool] {
    tool.Touch("UpBar/View/Handle", true, false);
    // 0.2 s is short enough to count as a tap; the long-press test above holds for 0.6 s.
    tool.StepSeconds(0.2f);
    tool.Touch("UpBar/View/Handle", false, true);
    // Lets the bar finish its move, so that the next tap aims at the handle's new place and the
    // position checks see the end of it.
    tool.StepSeconds(0.2f);
  };
  tap();
  EXPECT_EQ(tool.Win().CurrentScreenMode(), Mode::Hided);
  EXPECT_EQ(tool.Bar("UpBar").Position(), tool.Bar("UpBar").CollapsedPosition());
  tap();  // the handle hangs below the folded bar, still on the screen
  EXPECT_EQ(tool.Win().CurrentScreenMode(), Mode::Minimal);
  EXPECT_EQ(tool.Bar("UpBar").Position(), (engine::Vec2{0, 0}));
}

// The tool is built once and each case switches to its own bar and back to Minimal, so that it
// starts unfolded. Positive y points up, which is why the upper bar folds with {0, 1}.
TEST(DebugWindow, DraggingABarTowardItsEdgeFoldsItAndAwayBringsItBack) {
  struct Case {
    const char* bar;
    Place place;
    engine::Vec2 fold;  // a drag that folds this bar
  };
  const Case cases[] = {{"UpBar", Place::Up, {0, 1}},
                        {"DownBar", Place::Down, {0, -1}},
                        {"LeftBar", Place::Left, {-1, 0}},
                        {"RightBar", Place::Right, {1, 0}}};
  ToolScene tool;
  tool.Build();
  for (const auto& c : cases) {
    tool.Win().SwitchPlacing(c.place);
    tool.Win().SwitchMode(Mode::Minimal);
    auto& drag = *tool.Object(std::string(c.bar) + "/View/Handle").GetComponent<DragHandler>();
    drag.OnDrag({c.fold.x * 0.2f, c.fold.y * 0.2f});  // within the threshold
    EXPECT_EQ(tool.Win().CurrentScreenMode(), Mode::Minimal) << c.bar;
    // Swapping x and y turns the drag by a right angle or mirrors such a turn: {0, 1} becomes {1,
    // 0}. It is long enough to pass the threshold but has no part toward the edge.
    drag.OnDrag({c.fold.y, c.fold.x});  // across, not toward the edge
    EXPECT_EQ(tool.Win().CurrentScreenMode(), Mode::Minimal) << c.bar;
    drag.OnDrag(c.fold);
    EXPECT_EQ(tool.Win().CurrentScreenMode(), Mode::Hided) << c.bar;
    drag.OnDrag({-c.fold.x, -c.fold.y});
    EXPECT_EQ(tool.Win().CurrentScreenMode(), Mode::Minimal) << c.bar;
  }
}

// Six vertical widgets give stops 0.25 apart. 0.62 goes to 0.5, which is 0.12 away, rather than to
// 0.75, which is 0.13 away. With two vertical widgets just the stop at 0 is left.
TEST(DebugWindow, ScrollStopsFollowTheWidgetCount) {
  struct Case {
    float position;
    int widgets;
    bool vertical;
    float stop;
  };
  const Case cases[] = {
      {0.3f, 6, true, 0.25f}, {0.9f, 6, true, 1.f},   {0.62f, 6, true, 0.5f}, {0.125f, 6, true, 0.f},  // tie: lower
      {0.8f, 2, true, 0.f},   {0.6f, 5, false, 0.f},  // 5 / 2 rounds to 2 (halves to even): below 3
      {0.6f, 7, false, 0.5f}, {0.8f, 7, false, 1.f},  // 7 / 2 rounds to 4: stops 0, 0.5, 1
  };
  for (const auto& c : cases) {
    int count = ScrollRectSnapping::StopCount(c.widgets, c.vertical);
    EXPECT_FLOAT_EQ(ScrollRectSnapping::SnapTarget(c.position, count), c.stop)
        << c.position << " with " << c.widgets << (c.vertical ? " vertical" : " horizontal");
  }
}

TEST(DebugWindow, AControlLeavesTheBarWhenItsSwitchIsOffAndTheBarShowsAgain) {
  ToolScene tool;
  tool.Build();
  const auto& wrappers = tool.Full().Wrappers();
  ASSERT_FALSE(wrappers.empty());
  auto wrapper = wrappers[1];  // "Game speed", on the bar (after "Restore view", off it)
  auto widget = wrapper->GetWidget();
  engine::GameObject& barContent = tool.Object("UpBar/View/Scroll/Content");
  // The bar holds the widget object itself, not a copy, so its parent tells whether the bar or the
  // panel has it at the moment.
  EXPECT_EQ(widget->gameObject().parent(), &barContent);
  tool.Win().SwitchMode(Mode::Full);
  EXPECT_NE(widget->gameObject().parent(), &barContent) << "the panel takes every widget back";
  auto toggle = wrapper->gameObject().GetComponentInChildren<engine::UIToggle>();
  ASSERT_TRUE(toggle);
  // Switched off while the panel holds the widget; the effect shows when the bar is filled again
  // on the return to Minimal.
  toggle->SetIsOn(false);
  EXPECT_FALSE(wrapper->IsOnMain());
  EXPECT_EQ(tool.Bar("UpBar").WidgetsLen(), 0) << "the editor-set controls are off the bar already";
  tool.Win().SwitchMode(Mode::Minimal);
  EXPECT_NE(widget->gameObject().parent(), &barContent);
}

TEST(DebugWindow, TheWipeButtonEmptiesTheStoreAndAsksToQuit) {
  ToolScene tool;
  // A key that the tool does not use, to show that the wipe empties the whole store and not just
  // the window's settings.
  tool.prefs.SetInt("wins", 3);
  tool.Build();
  tool.Win().SwitchMode(Mode::Full);
  tool.Full().SwitchPanel("Window");
  tool.Step();
  tool.Object("FullView/Panel/Window/Wipe").GetComponent<engine::UIButton>()->Click();
  // Checked right after the click with no frame between, so both the wipe and the quit request
  // have to happen within the click itself.
  EXPECT_TRUE(tool.prefs.Keys().empty());
  EXPECT_TRUE(tool.quit.IsRequested());
}

TEST(DebugWindow, PlacementTogglesFollowTheWindowAndMoveTheBar) {
  ToolScene tool;
  // 2 is Full, so the tool starts with the panel open and its Window page can be selected at once.
  tool.prefs.SetInt("LastScreenMode", 2);
  tool.Build();
  tool.Full().SwitchPanel("Window");
  tool.Step();
  auto toggle = [&tool](const char* name) { return tool.Object(std::string("FullView/Panel/Window/") + name).GetComponent<engine::UIToggle>(); };
  EXPECT_TRUE(toggle("Up")->IsOn());
  // Turning on one placement toggle moves the window and turns off the one that was on.
  toggle("Right")->SetIsOn(true);
  EXPECT_EQ(tool.Win().CurrentScreenPlacing(), Place::Right);
  EXPECT_FALSE(toggle("Up")->IsOn());
  // Turning off the selected toggle is undone, since the window needs one placement at any time.
  toggle("Right")->SetIsOn(false);  // one of the four stays on
  EXPECT_TRUE(toggle("Right")->IsOn());
  tool.Object("FullView/Panel/Header/Close").GetComponent<engine::UIButton>()->Click();
  tool.StepSeconds(0.2f);
  // The bar was not visible behind the open panel; closing it shows the bar at the new edge, and 3
  // is the stored value for Right.
  EXPECT_TRUE(Shown(tool.Bar("RightBar")));
  EXPECT_EQ(tool.prefs.GetInt("LastScreenPlace", -1), 3);
}

}  // namespace
