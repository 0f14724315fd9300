/*
 * Tests how the debug tool turns marked members, direct calls and editor-set bindings into
 * controls. Small components mark their fields and methods; building the scene lets the tool find
 * them, make widgets and hand over the defaults. The tests then look widgets up by label, work
 * them and read the components to see what arrived. Order matters: a component added before Build
 * gets its controls from the loader, while one added later does not in these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolScene.h"
#include "debugtool/ButtonWidget.h"
#include "debugtool/Example.h"
#include "debugtool/RangeWidget.h"
#include "debugtool/ToggleWidget.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIText.h"
#include "extensions/DebugMarked.h"

namespace {

using namespace DebugToolTesting;
using Quarnel::DebugTool::DebugTool;
using Quarnel::DebugTool::RangeWidget;
using Quarnel::DebugTool::ToggleWidget;
using Quarnel::DebugTool::Widget;

// Has one marked member for each way of binding: fields, a plain method, a method with a value and
// a setter. The starting values differ from the marked defaults, so a default that was never
// handed over shows up in the tests.
class Lamp : public engine::ComponentT<Lamp>, public Quarnel::DebugTool::DebugMarked<Lamp> {
 public:
  bool lit = false;
  float brightness = 0;
  int presses = 0;
  float angle = -1;
  bool blink = true;

  void Press() { ++presses; }
  void TurnTo(float a) { angle = a; }
  void SetBlink(bool b) { blink = b; }

  // Listed out of the order the tool makes them in.
  static DebugMarkList MarkedMembers() {
    // The trailing false keeps a control off the main panel; marks without it, such as Blink, go
    // there. A button mark without a label takes the member's name, here Press.
    return {DebugMark::Field(DT_MEMBER(lit), DTToggle("Lit", true, false)),
            DebugMark::Method(DT_MEMBER(Press), DTButton()),
            DebugMark::Property(DT_MEMBER(SetBlink), DTToggle("Blink")),
            DebugMark::Field(DT_MEMBER(brightness), DTRange("Brightness", 0.25f, 0, 2)),
            DebugMark::Method(DT_MEMBER(TurnTo), DTRange("Turn", 30, 0, 90, false))};
  }
};

// Two of its marks cannot be bound: a range gives a float to a bool field, and a button has no
// argument for Nudge. Fine comes last, so it gets its button only if the loader carries on after
// both errors.
class Broken : public engine::ComponentT<Broken>, public Quarnel::DebugTool::DebugMarked<Broken> {
 public:
  bool flag = false;
  int fine = 0;
  void Nudge(int) {}
  void Fine() { ++fine; }
  static DebugMarkList MarkedMembers() {
    return {DebugMark::Field(DT_MEMBER(flag), DTRange("Flag")), DebugMark::Method(DT_MEMBER(Nudge), DTButton()),
            DebugMark::Method(DT_MEMBER(Fine), DTButton())};
  }
};

// Keeps the order of the tool's own list, which the tests compare as a whole.
std::vector<std::string> Labels(const DebugTool& tool) {
  std::vector<std::string> labels;
  for (const auto& w : tool.Widgets()) labels.push_back(w->Label());
  return labels;
}

// Finds the first widget with this label that is also a W; one with the same label but another
// type is passed over. Throws when there is none, so a missing control fails the test by name
// instead of through a null pointer.
template <typename W>
W& WidgetNamed(const DebugTool& tool, const std::string& label) {
  for (const auto& w : tool.Widgets())
    if (w->Label() == label)
      if (auto* typed = dynamic_cast<W*>(w.Get())) return *typed;
  throw std::runtime_error("no widget " + label);
}

TEST(DebugToolLoader, EveryMarkedMemberOfEveryActiveComponentBecomesAControlWithItsDefault) {
  ToolScene tool;
  Lamp& lamp = tool.AddObject("Lamp").AddComponent<Lamp>();
  // Put to sleep before Build, so this second lamp must add no controls: each lamp label appears
  // once in the list below.
  tool.AddObject("Asleep").AddComponent<Lamp>().gameObject().SetActive(false);
  tool.Build();
  // Per component: buttons, then ranges (methods, then fields), then toggles (fields,
  // then setters); then the tool's own game speed; then the editor-set controls.
  EXPECT_EQ(Labels(*tool.Tool()), (std::vector<std::string>{"Press", "Turn", "Brightness", "Lit", "Blink",
                                                              "Restore view", "Game speed", "To menu",
                                                              "Reload to menu"}));
  EXPECT_TRUE(lamp.lit) << "a toggle hands its default over at once";
  // Blink started true, and its mark gives no default, which counts as false.
  EXPECT_FALSE(lamp.blink);
  EXPECT_EQ(lamp.brightness, 0.25f);
  EXPECT_EQ(lamp.angle, 30);
  EXPECT_EQ(WidgetNamed<RangeWidget>(*tool.Tool(), "Turn").Value(), 30);
  EXPECT_TRUE(WidgetNamed<ToggleWidget>(*tool.Tool(), "Lit").Value());
  EXPECT_FALSE(tool.Full().IsOnMain(WidgetNamed<ToggleWidget>(*tool.Tool(), "Lit")));
  EXPECT_TRUE(tool.Full().IsOnMain(WidgetNamed<ToggleWidget>(*tool.Tool(), "Blink")));

  WidgetNamed<Quarnel::DebugTool::ButtonWidget>(*tool.Tool(), "Press").Press();
  WidgetNamed<RangeWidget>(*tool.Tool(), "Brightness").SetValue(5);  // clamped to the range
  EXPECT_EQ(lamp.presses, 1);
  // Asked for 5 with a range of 0 to 2, the field receives the clamped 2.
  EXPECT_EQ(lamp.brightness, 2);
}

TEST(DebugToolLoader, AMemberThatCannotBeBoundIsReportedAndTheNextOnesStillAre) {
  ToolScene tool;
  Broken& broken = tool.AddObject("Broken").AddComponent<Broken>();
  // Opened before Build, because the errors are logged while the loader binds.
  engine::LogCapture log;
  tool.Build();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[DebugToolAttributesLoader] Exception in field: 'flag' of "
                                                    "'Broken'. a float value cannot be stored as bool"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[DebugToolAttributesLoader] Exception in method: 'Nudge' of "
                                                    "'Broken. a button calls a method without arguments'"));
  auto labels = Labels(*tool.Tool());
  ASSERT_FALSE(labels.empty());
  // Buttons come before ranges and toggles, so the one good mark heads the list.
  EXPECT_EQ(labels.front(), "Fine");
  WidgetNamed<Quarnel::DebugTool::ButtonWidget>(*tool.Tool(), "Fine").Press();
  EXPECT_EQ(broken.fine, 1);
}

TEST(DebugToolRegistry, ASecondToolReportsItselfAndGoesTheControlsStayWithTheFirst) {
  ToolScene tool;
  tool.AddObject("Lamp").AddComponent<Lamp>();
  tool.Build();
  // Counted before the second tool appears, to tell later whether the first has lost or gained
  // controls.
  size_t controls = tool.Tool()->Widgets().size();
  engine::LogCapture log;
  auto second = tool.assets->LoadTemplate("scenes/debugtool.json");
  // A Ref turns false once its object is destroyed, which lets the test ask about the copy after
  // the tool has removed it.
  engine::Ref<engine::GameObject> copy = &tool.scene.Instantiate(**second.Value, nullptr, &tool.container);
  tool.Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[DebugTool] Debug tool already exist! This one will be destroyed"));
  EXPECT_FALSE(copy);
  DebugTool::CreateButton(tool.scene, [] {}, "Late", true);
  // Exactly one more: the second tool brought no controls of its own, and the late button went to
  // the first.
  EXPECT_EQ(tool.Tool()->Widgets().size(), controls + 1);
  EXPECT_EQ(tool.Tool()->Widgets().back()->Label(), "Late");
}

// Without a tool the call is neither carried out nor kept for later: the callback is not run with
// the default, and Build does not bring the toggle back.
TEST(DebugToolRegistry, CreationCallsBeforeAnyToolOnlyWarn) {
  ToolScene tool;
  engine::LogCapture log;
  bool called = false;
  DebugTool::CreateToggle(tool.scene, [&called](bool) { called = true; }, "Early", true, true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[DebugTool] Not initialized"));
  EXPECT_FALSE(called);
  tool.Build();
  EXPECT_EQ(Labels(*tool.Tool()).front(), "Restore view") << "the early call was dropped";
}

TEST(DebugToolWidgets, ARangeShowsItsLimitsAndValueWithTwoDecimals) {
  ToolScene tool;
  tool.Build();
  float last = -1;
  // The numbers are the default, the minimum and the maximum, in that order.
  DebugTool::CreateRange(tool.scene, [&last](float v) { last = v; }, "Rotate X", 0, 0, 90, true);
  auto& range = WidgetNamed<RangeWidget>(*tool.Tool(), "Rotate X");
  auto text = [&range](const char* child) {
    for (const auto& c : range.gameObject().children())
      if (c->name() == child) return c->GetComponent<engine::UIText>()->text;
    return std::string("?");
  };
  EXPECT_EQ(text("Min"), "0.00");
  EXPECT_EQ(text("Max"), "90.00");
  EXPECT_EQ(text("Value"), "0.00");
  range.SetValue(12.345f);
  // As a float 12.345 lies slightly above its decimal value, so two decimals round it up to 12.35.
  EXPECT_EQ(text("Value"), "12.35");
  // Only the text is rounded; the callback gets the full value.
  EXPECT_FLOAT_EQ(last, 12.345f);
}

TEST(DebugToolBinder, EditorSetListsRaiseEventsAndCallMarkedMembersByName) {
  ToolScene tool;
  Lamp& lamp = tool.AddObject("Game").AddComponent<Lamp>();
  tool.Build();
  // The count is compared as a difference, so presses made during Build would not upset the check.
  int pressesBefore = lamp.presses;
  // The content's "Reload to menu" calls ReloadCurrent on "Game", which a lamp lacks.
  engine::LogCapture log;
  WidgetNamed<Quarnel::DebugTool::ButtonWidget>(*tool.Tool(), "Reload to menu").Press();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no marked member 'ReloadCurrent'"));
  // The same press also raises an event, and this scene has no hub to take it. Both warnings come
  // from one press, so a failed callback does not stop the other.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no UI event hub to raise \"ToMenu\""));

  Quarnel::DebugTool::CallbackList list({{"", "Game", "Press"}, {"", "Game", "SetBlink"}}, &tool.scene, {});
  // One value goes to both members: SetBlink receives true, while Press takes no argument and is
  // simply called. Build left blink false, so the change to true can only come from here.
  list.Invoke(true);
  EXPECT_EQ(lamp.presses, pressesBefore + 1);
  EXPECT_TRUE(lamp.blink);
}

}  // namespace

namespace {

// Example is added after Build, so the tool's loader does not handle its marks. The buttons still
// arrive in the tool, while the ranges are bound and driven by hand below.
TEST(DebugToolExample, ItsButtonsColourTheCubeAndItsRangesTurnIt) {
  ToolScene tool;
  tool.Build();
  engine::GameObject& example = tool.scene.CreateGameObject("Example");
  auto& cube = example.CreateChild("Cube").AddComponent<engine::SpriteRenderer>();
  example.AddComponent<Quarnel::DebugTool::Example>();
  auto labels = Labels(*tool.Tool());
  // The new buttons go to the end of the list, behind the controls the tool already had.
  std::vector<std::string> added(labels.end() - 4, labels.end());
  EXPECT_EQ(added, (std::vector<std::string>{"Make cube red", "Make cube blue", "Make cube green", "Clear cube color"}));
  auto& red = WidgetNamed<Quarnel::DebugTool::ButtonWidget>(*tool.Tool(), "Make cube red");
  EXPECT_TRUE(tool.Full().IsOnMain(red));
  EXPECT_FALSE(tool.Full().IsOnMain(WidgetNamed<Quarnel::DebugTool::ButtonWidget>(*tool.Tool(), "Make cube blue")));
  red.Press();
  EXPECT_EQ(cube.color, (engine::Color{1, 0, 0, 1}));
  auto members = example.GetComponent<Quarnel::DebugTool::Example>()->BindMarkedMembers();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].Description(), "Rotate X");
  EXPECT_EQ(members[2].Description(), "Rotate Y");  // both Y and Z carry the same label
  // Z is turned first and X second, and both angles are read afterwards: setting one must not
  // reset the other.
  members[2].Range(30);
  members[0].Range(10);
  engine::Vec3 euler = cube.transform().localRotation().EulerAngles();
  // The angles come back out of a rotation, so they are compared with a small tolerance.
  EXPECT_NEAR(euler.x, 10, 1e-3);
  EXPECT_NEAR(euler.z, 30, 1e-3);
}

}  // namespace

namespace {

// Both members start away from their marked defaults, true against false and 0.75 against 0, so a
// default that overrode the component would be noticed.
class Switch : public engine::ComponentT<Switch>, public Quarnel::DebugTool::DebugMarked<Switch> {
 public:
  bool on = true;
  float level = 0.75f;
  void SetOn(bool v) { on = v; }
  bool IsOn() const { return on; }
  void SetLevel(float v) { level = v; }
  float Level() const { return level; }
  static DebugMarkList MarkedMembers() {
    // The getter beside the setter lets the control start from the component's present value.
    return {DebugMark::Property(DT_MEMBER(SetOn), &Switch::IsOn, DTToggle("On", false)),
            DebugMark::Property(DT_MEMBER(SetLevel), &Switch::Level, DTRange("Level", 0, 0, 1))};
  }
};

// The counterpart of Lamp's Blink, which is marked without a getter and so is overwritten by the
// default when the tool is built.
TEST(DebugToolLoader, ASetterMarkedWithItsGetterStartsAtTheMembersValue) {
  ToolScene tool;
  Switch& s = tool.AddObject("Switch").AddComponent<Switch>();
  tool.Build();
  EXPECT_TRUE(s.on) << "the toggle's default did not undo what was set";
  EXPECT_EQ(s.level, 0.75f);
  EXPECT_TRUE(WidgetNamed<ToggleWidget>(*tool.Tool(), "On").Value());
  EXPECT_EQ(WidgetNamed<RangeWidget>(*tool.Tool(), "Level").Value(), 0.75f);
}

}  // namespace

namespace {

TEST(DebugToolBinder, ASingleBinderAddsItsControlWhenFirstEnabled) {
  ToolScene tool;
  tool.Build();
  auto binder = tool.assets->LoadTemplateText(
      R"({"name": "Binder", "components": [{"type": "ToggleBinder", "_toggle": {"Events": [{"target": "Game",
          "member": "SetBlink"}], "Info": {"Description": "Blink too", "DefaultValue": true}, "IsOnMain": false}}]})",
      "binder.json");
  ASSERT_TRUE(binder.Ok()) << binder.Error;
  // Added after Build, so the loader makes no Blink control for it and the binder is the only
  // thing that can change it.
  Lamp& lamp = tool.AddObject("Game").AddComponent<Lamp>();
  // The opposite of the binder's DefaultValue, so the change to true shows that the callback ran.
  lamp.blink = false;
  // The object comes up active, so the binder is enabled here for the first time and its toggle
  // exists by the next line.
  engine::GameObject& object = tool.scene.Instantiate(**binder.Value, nullptr, &tool.container);
  auto& toggle = WidgetNamed<ToggleWidget>(*tool.Tool(), "Blink too");
  EXPECT_TRUE(toggle.Value());
  EXPECT_TRUE(lamp.blink) << "the list heard the default";
  EXPECT_FALSE(tool.Full().IsOnMain(toggle));
  size_t count = tool.Tool()->Widgets().size();
  // Off and on again enables the binder a second time, which must not add a second toggle.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(tool.Tool()->Widgets().size(), count) << "only the first enabling binds";
}

}  // namespace
