// The UI framework: rectangles from anchors, canvas scaling, the horizontal layout,
// rich-text runs, views, the screen graph, hit testing and finger presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fstream>

#include "PrefsScratchFolder.h"
#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/ParticleBurst.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UICanvas.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIComponents.h"
#include "engine/UIElementList.h"
#include "engine/UIEventChannel.h"
#include "engine/UIEventSystem.h"
#include "engine/UIHitTest.h"
#include "engine/UIHorizontalLayoutGroup.h"
#include "engine/UIImage.h"
#include "engine/UILayoutElement.h"
#include "engine/UIRectTransform.h"
#include "engine/UIRichText.h"
#include "engine/UIScreenGraph.h"
#include "engine/UISlider.h"
#include "engine/UIToggle.h"
#include "engine/UIView.h"

namespace engine {
namespace {

// The four checks are non-fatal, so one failure still shows which of the sides differ. The 1e-3
// tolerance absorbs float rounding from anchors, scales and shares, and is far below one canvas
// unit.
void ExpectRect(const UIRect& actual, const UIRect& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// A scene with one 1080x1920 canvas shown on a 540x960 screen (half scale).
class UIFixture : public ::testing::Test {
 protected:
  // Both references are bound in the initialiser list, so the objects they name live inside the
  // scene and last as long as it does. On the 540x960 screen a canvas point such as (200, 100)
  // maps to screen x 100, and screen y 910 because y is flipped.
  UIFixture() : canvasObject(scene.CreateGameObject("Canvas")), canvas(canvasObject.AddComponent<Canvas>()) {
    canvasObject.AddComponent<RectTransform>();
    canvas.SetScreenSize({540, 960});
  }

  // A null parent puts the element straight under the canvas. The pivot stays at its default, the
  // centre, so position places the element's middle unless the caller moves the pivot through the
  // returned reference.
  RectTransform& Element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& object = parent ? parent->CreateChild(name) : canvasObject.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.Place(anchor, position, size);
    return rect;
  }
  // The pivot goes to the lower left corner, which makes position that corner. A button at {100,
  // 100} of size {200, 100} therefore covers x 100..300 and y 100..200, and the tests pick their
  // touch points from that.
  UIButton& Button(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    auto& rect = Element(name, parent, {0, 0}, position, size);
    rect.pivot = {0, 0};
    return rect.gameObject().AddComponent<UIButton>();
  }
  // Canvas units to the screen point the frontend would report.
  Vec2 Screen(Vec2 canvasPoint) const { return canvas.CanvasToScreen(canvasPoint); }
  // This only queues the finger; nothing reacts until the test calls scene.Step. Setting down and
  // up together describes a tap that begins and ends within one frame, and a finger with up set is
  // already marked inactive.
  void Touch(Vec2 canvasPoint, bool down, bool up, int index = 0) {
    Finger f;
    f.index = index;
    f.screenPosition = Screen(canvasPoint);
    f.down = down;
    f.up = up;
    f.isActive = !up;
    scene.input().SetFingerPending(f);
  }

  // The declaration order matters: members are initialised from top to bottom, and canvasObject is
  // created by scene while canvas is created by canvasObject. Moving scene below them would use it
  // before it is built.
  Scene scene;
  GameObject& canvasObject;
  Canvas& canvas;
};

// --- rectangles and the canvas ---

struct AnchorCase {
  const char* name;
  // The rectangle's size is the span between the anchors plus sizeDelta, so equal anchors make
  // sizeDelta the whole size, and a negative sizeDelta insets a stretched one.
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  UIRect expected;  // inside a parent at (100, 200) of 400 x 300
};

class RectTransformAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// The object has neither scene nor canvas. RectIn gets the parent rectangle as an argument, so the
// anchor arithmetic is tested without any hierarchy.
TEST_P(RectTransformAnchorTest, PlacesTheRectInItsParent) {
  const AnchorCase& c = GetParam();
  GameObject object("Element");
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = c.anchorMin;
  rect.anchorMax = c.anchorMax;
  rect.pivot = c.pivot;
  rect.anchoredPosition = c.anchoredPosition;
  rect.sizeDelta = c.sizeDelta;
  ExpectRect(rect.RectIn({100, 200, 400, 300}), c.expected, c.name);
}

// Two cases worked through. Top right corner: the anchor is at (500, 500), the offset moves the
// pivot to (490, 480), and taking off 100x50 gives (390, 430). Stretched with insets: the size is
// 400 - 30 by 300 - 20, or 370x280; its centre is the parent's centre (300, 350) moved by 5, so
// the left edge is 305 - 185 = 120 and the bottom is 350 - 140 = 210.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformAnchorTest,
    ::testing::Values(
        AnchorCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 325, 100, 50}},
        AnchorCase{"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {390, 430, 100, 50}},
        AnchorCase{"bottom left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {40, 40}, {80, 180, 40, 40}},
        AnchorCase{"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-30, -20}, {120, 210, 370, 280}},
        AnchorCase{"stretched across, fixed height at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60},
                   {100, 440, 400, 60}},
        AnchorCase{"fill by anchors 0..0.25", {0, 0}, {0.25f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {100, 200, 100, 300}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a generated name, and the names
      // in one suite must be unique. Two cases differing only in punctuation would clash after
      // this replacement. The cast is needed because isalnum is undefined for negative char
      // values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(UIFixture, NestedRectsFollowTheirParentsAndPlainObjectsPassTheRectOn) {
  auto& panel = Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 400});
  GameObject& group = panel.gameObject().CreateChild("Group");  // no RectTransform
  // The group has no rectangle of its own, so the corner is anchored to the panel's rectangle, two
  // levels up.
  auto& corner = Element("Corner", &group, {1, 0}, {0, 0}, {50, 50});
  corner.pivot = {1, 0};
  // The canvas centre is (540, 960); half of 600x400 taken off gives (240, 760). The corner's
  // anchor is then the panel's lower right point (840, 760), and its pivot on the right edge puts
  // its left side at 790.
  ExpectRect(panel.Rect(), {240, 760, 600, 400});
  ExpectRect(corner.Rect(), {790, 760, 50, 50});
}

// The expected factor is the smaller of the two ratios to the 1080x1920 reference, so the
// reference area fits whole and the canvas grows along the other axis. At 1920x1080 the ratios are
// 1.78 and 0.5625, and 1920 / 0.5625 gives the width 3413.33. At 540x1200 they are 0.5 and 0.625,
// and 1200 / 0.5 gives the height 2400.
TEST(CanvasTest, FitsTheReferenceAreaOnPortraitAndLandscapeScreens) {
  GameObject object("Canvas");
  auto& canvas = object.AddComponent<Canvas>();
  canvas.SetScreenSize({540, 960});
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
  EXPECT_EQ(canvas.Size(), (Vec2{1080, 1920}));
  canvas.SetScreenSize({1920, 1080});  // 16:9: full height, wider canvas
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5625f);
  EXPECT_NEAR(canvas.Size().x, 3413.33f, 0.01f);
  EXPECT_FLOAT_EQ(canvas.Size().y, 1920);
  canvas.SetScreenSize({540, 1200});  // taller than 9:16: full width, taller canvas
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(canvas.Size().y, 2400);
}

TEST(CanvasTest, ScreenPointsHaveYDownAndCanvasPointsYUp) {
  GameObject object("Canvas");
  auto& canvas = object.AddComponent<Canvas>();
  canvas.SetScreenSize({540, 960});
  EXPECT_EQ(canvas.ScreenToCanvas({0, 0}), (Vec2{0, 1920}));
  EXPECT_EQ(canvas.ScreenToCanvas({540, 960}), (Vec2{1080, 0}));
  // The round trip goes through (246, 1008): x doubles, and y is 1920 - 912. A flip applied in one
  // direction only would not bring the point back.
  Vec2 back = canvas.CanvasToScreen(canvas.ScreenToCanvas({123, 456}));
  EXPECT_NEAR(back.x, 123, 1e-3f);
  EXPECT_NEAR(back.y, 456, 1e-3f);
}

// --- horizontal layout ---

struct LayoutChild {
  // A width of -1 expresses no wish, which differs from 0. In the short row case the children have
  // flexibleWidth -1 and keep their preferred 100 instead of sharing the spare 200.
  float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
  // The cases fill these fields by position, as in {-1, -1, 1, true, true}, so reordering the
  // members would silently change what they mean.
  bool active = true, ignoreLayout = false;
};

struct LayoutCase {
  const char* name;
  std::vector<LayoutChild> children;
  float spacing;
  UIPadding padding;
  TextAlignment alignment;
  // Inactive and ignoring children get no slot and so no entry here. Both vectors are read with
  // the same index, so they need the same length, while the size check below looks at expectedX
  // alone.
  std::vector<float> expectedX;      // of the laid-out children, in order
  std::vector<float> expectedWidth;
};

class HorizontalLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(HorizontalLayoutTest, SharesTheWidth) {
  const LayoutCase& c = GetParam();
  GameObject row("Row");
  row.AddComponent<RectTransform>();
  auto& group = row.AddComponent<HorizontalLayoutGroup>();
  group.spacing = c.spacing;
  group.padding = c.padding;
  group.childAlignment = c.alignment;
  for (const auto& want : c.children) {
    GameObject& child = row.CreateChild("Child");
    child.AddComponent<RectTransform>();
    auto& element = child.AddComponent<LayoutElement>();
    element.minWidth = want.minWidth;
    element.preferredWidth = want.preferredWidth;
    element.flexibleWidth = want.flexibleWidth;
    element.ignoreLayout = want.ignoreLayout;
    child.SetActive(want.active);
  }
  // Arrange is called directly with a row 400 wide, so the slots are checked without a canvas or a
  // scene step.
  auto slots = group.Arrange({0, 0, 400, 50});
  // This has to be an ASSERT, since the loop indexes the expected values by slot number.
  ASSERT_EQ(slots.size(), c.expectedX.size()) << c.name;
  for (size_t i = 0; i < slots.size(); ++i) {
    EXPECT_NEAR(slots[i].rect.x, c.expectedX[i], 1e-3f) << c.name << " child " << i;
    EXPECT_NEAR(slots[i].rect.width, c.expectedWidth[i], 1e-3f) << c.name << " child " << i;
  }
}

// Worked shares of the 400 wide row: weights 12, 6 and 2 sum to 20 and give 240, 120 and 40.
// Padding 10 and 30 with spacing 20 leave 340, so two equal children get 170 and the second starts
// at 10 + 170 + 20 = 200. When too narrow, the minimums sum to 200 and the preferred widths to
// 600; 400 is halfway, so both children sit halfway between 100 and 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, HorizontalLayoutTest,
    ::testing::Values(
        // The forces bar: segment widths in proportion to each side's strength.
        LayoutCase{"flexible shares", {{0, 0, 12}, {0, 0, 6}, {0, 0, 2}}, 0, {}, TextAlignment::UpperLeft,
                   {0, 240, 360}, {240, 120, 40}},
        LayoutCase{"spacing and padding", {{-1, -1, 1}, {-1, -1, 1}}, 20, {10, 30, 0, 0}, TextAlignment::UpperLeft,
                   {10, 200}, {170, 170}},
        LayoutCase{"preferred first, then the rest by flexibility", {{-1, 100, 0}, {-1, 50, 1}}, 0, {},
                   TextAlignment::UpperLeft, {0, 100}, {100, 300}},
        LayoutCase{"too narrow: shrink from preferred toward min", {{100, 300, -1}, {100, 300, -1}}, 0, {},
                   TextAlignment::UpperLeft, {0, 200}, {200, 200}},
        LayoutCase{"inactive and ignoring children take no room", {{-1, -1, 1}, {-1, -1, 1, false}, {-1, -1, 1, true, true}},
                   0, {}, TextAlignment::UpperLeft, {0}, {400}},
        LayoutCase{"a short row is aligned", {{-1, 100, -1}, {-1, 100, -1}}, 0, {}, TextAlignment::MiddleCenter,
                   {100, 200}, {100, 100}},
        LayoutCase{"all segments at zero stay at zero", {{0, 0, 0}, {0, 0, 0}}, 0, {}, TextAlignment::UpperLeft,
                   {0, 0}, {0, 0}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(UIFixture, ChildrenOfALayoutGroupTakeTheirSlotsAndTheFullHeight) {
  auto& bar = Element("Bar", nullptr, {0, 1}, {0, 0}, {1000, 40});
  bar.pivot = {0, 1};
  bar.gameObject().AddComponent<HorizontalLayoutGroup>();
  // The odd position and size are there to be overridden: if the group did not take charge of the
  // child, the rectangle would land far from its slot.
  auto& a = Element("A", &bar.gameObject(), {0.5f, 0.5f}, {999, 999}, {5, 5});
  auto& b = Element("B", &bar.gameObject(), {0.5f, 0.5f}, {0, 0}, {5, 5});
  a.gameObject().AddComponent<LayoutElement>().flexibleWidth = 3;
  b.gameObject().AddComponent<LayoutElement>().flexibleWidth = 1;
  // The bar hangs from the canvas top, so its bottom is 1920 - 40 = 1880. Shares of 3 and 1 split
  // its 1000 units into 750 and 250.
  ExpectRect(a.Rect(), {0, 1880, 750, 40}, "own anchors are ignored");
  ExpectRect(b.Rect(), {750, 1880, 250, 40});
  // No scene step follows, so the next Rect call has to see the new share by itself; 3 to 3 gives
  // 500 each.
  b.gameObject().GetComponent<LayoutElement>()->flexibleWidth = 3;
  ExpectRect(a.Rect(), {0, 1880, 500, 40}, "recomputed when a share changes");
}

// --- rich text ---

struct RichTextCase {
  const char* name;
  const char* text;
  std::vector<TextRun> expected;
};

// The three helpers build runs by field position: text, colour, bold, sprite index, line break.
// The index -1 marks a run without an icon, because 0 is a real sprite in the cases below. Icon
// and line break runs carry empty text.
TextRun Text(const char* text, Color color, bool bold = false) { return {text, color, bold, -1, false}; }
TextRun Icon(int index, Color color) { return {"", color, false, index, false}; }
TextRun Break(Color color) { return {"", color, false, -1, true}; }

// This colour differs from all the colours the tags below ask for, so a run that wrongly keeps or
// loses its tag colour shows up in the comparison.
constexpr Color BASE{0.2f, 0.4f, 0.6f, 1};
constexpr Color WHITE{1, 1, 1, 1};

class RichTextTest : public ::testing::TestWithParam<RichTextCase> {};

// The whole run lists are compared, so a wrong split fails as well as a wrong colour. Text that
// could be one run must come back as one run, as with "ab" after a dropped closing tag.
TEST_P(RichTextTest, ParsesIntoRuns) {
  const RichTextCase& c = GetParam();
  EXPECT_EQ(ParseRichText(c.text, BASE), c.expected) << c.name;
}

// A closing tag returns to the enclosing colour, not to the base: in the nested case c is red
// again and only d has the base colour. In #00FF0080 the last pair is alpha, 0x80 = 128, hence 128
// / 255. The short form #0F0 doubles its digits to 00FF00. A tag that cannot be understood is kept
// letter for letter, so nothing the caller wrote disappears.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTest,
    ::testing::Values(
        RichTextCase{"plain", "3 ENEMY LEFT", {Text("3 ENEMY LEFT", BASE)}},
        RichTextCase{"coin after a number", "-5<sprite=0>", {Text("-5", BASE), Icon(0, BASE)}},
        RichTextCase{"reward label", "150 <sprite=0>", {Text("150 ", BASE), Icon(0, BASE)}},
        RichTextCase{"named colour span",
                     "WAIT FOR PLAYERS.<color=white>.</color>.",
                     {Text("WAIT FOR PLAYERS.", BASE), Text(".", WHITE), Text(".", BASE)}},
        RichTextCase{"hex colours nest",
                     "<color=#FF0000>a<color=#00FF0080>b</color>c</color>d",
                     {Text("a", {1, 0, 0, 1}), Text("b", {0, 1, 0, 128.f / 255.f}), Text("c", {1, 0, 0, 1}),
                      Text("d", BASE)}},
        RichTextCase{"short hex and quotes", "<color=\"#0F0\">x", {Text("x", {0, 1, 0, 1})}},
        RichTextCase{"bold", "a<b>b</b>", {Text("a", BASE), Text("b", BASE, true)}},
        RichTextCase{"unknown tags and bad values stay text",
                     "<i>x</i> <color=nope>y <sprite=a>",
                     {Text("<i>x</i> <color=nope>y <sprite=a>", BASE)}},
        RichTextCase{"unmatched closing tag is dropped", "a</color>b", {Text("ab", BASE)}},
        RichTextCase{"a lone angle bracket", "1 < 2", {Text("1 < 2", BASE)}},
        RichTextCase{"newline", "x\ny", {Text("x", BASE), Break(BASE), Text("y", BASE)}}),
    [](const ::testing::TestParamInfo<RichTextCase>& info) { return "case" + std::to_string(info.index); });

// The icon leaves no placeholder behind. The single space in the result is the one written between
// the two tags.
TEST(RichTextStripTest, KeepsTheTextWithoutTagsOrIcons) {
  EXPECT_EQ(StripRichText("-3<sprite=0> <color=#FFFFFF>GO</color>!"), "-3 GO!");
}

// --- views ---

class UIViewTest : public UIFixture {
 protected:
  // The object's active flag is set before the view is added, and the view takes its starting
  // state from it: MakeView(true) yields a view that already counts as shown. The four
  // subscriptions write to one log, so tests can check the order of events as well as their
  // number. The members hold one view's subscriptions, so call this once in a test.
  UIView& MakeView(bool active) {
    auto& rect = Element("View", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    rect.gameObject().SetActive(active);
    auto& view = rect.gameObject().AddComponent<UIView>();
    view.fade = true;
    view.scale = true;
    view.showDuration = 0.4f;
    view.hideDuration = 0.2f;
    started = view.ShowStarted.Subscribe([this] { log.push_back("ShowStarted"); });
    shown = view.Shown.Subscribe([this] { log.push_back("Shown"); });
    hiding = view.HideStarted.Subscribe([this] { log.push_back("HideStarted"); });
    hidden = view.Hidden.Subscribe([this] { log.push_back("Hidden"); });
    return view;
  }
  std::vector<std::string> log;
  Subscription started, shown, hiding, hidden;
};

TEST_F(UIViewTest, ShowFadesAndScalesInThenReportsShown) {
  UIView& view = MakeView(false);
  EXPECT_FALSE(view.IsShown());
  view.Show();
  EXPECT_TRUE(view.gameObject().activeSelf());
  EXPECT_EQ(view.State(), UIViewState::Showing);
  // Nothing in the fixture adds a CanvasGroup, so the view supplies its own. Its alpha is 0 as
  // soon as Show returns, before any step, which keeps a frame drawn at this moment from flashing
  // the full view.
  EXPECT_EQ(view.GetComponent<CanvasGroup>()->alpha, 0.f);
  scene.Step(0.2f);
  float alpha = view.GetComponent<CanvasGroup>()->alpha;
  EXPECT_GT(alpha, 0.f);
  EXPECT_LT(alpha, 1.f);
  EXPECT_LT(view.transform().localScale().x, 1.f);
  // The two steps total 0.45 s against a show of 0.4 s. The overshoot must leave exactly alpha 1
  // and scale 1, hence the exact comparisons.
  scene.Step(0.25f);
  EXPECT_EQ(view.State(), UIViewState::Shown);
  EXPECT_EQ(view.GetComponent<CanvasGroup>()->alpha, 1.f);
  EXPECT_EQ(view.transform().localScale(), Vec3::One());
  EXPECT_EQ(log, (std::vector<std::string>{"ShowStarted", "Shown"}));
}

TEST_F(UIViewTest, HideEndsWithTheObjectInactiveAndRepeatedCallsDoNothing) {
  UIView& view = MakeView(true);
  view.Show();  // already shown
  EXPECT_TRUE(log.empty());
  view.Hide();
  view.Hide();
  // Touches stop being blocked when the hide begins, not when it ends, so a view that is fading
  // out cannot swallow a press meant for what is below it.
  EXPECT_FALSE(view.GetComponent<CanvasGroup>()->blocksRaycasts);
  scene.Step(0.25f);
  EXPECT_FALSE(view.gameObject().activeSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"HideStarted", "Hidden"}));
}

TEST_F(UIViewTest, ShowWhileHidingTurnsBackWithoutHiding) {
  UIView& view = MakeView(true);
  view.Hide();
  // Half of the 0.2 s hide has passed here. The following 0.5 s covers both the rest of that hide
  // and a full 0.4 s show, so a hide that had not been cancelled would switch the object off and
  // add Hidden to the log.
  scene.Step(0.1f);
  view.Show();
  scene.Step(0.5f);
  EXPECT_TRUE(view.gameObject().activeSelf());
  EXPECT_EQ(view.State(), UIViewState::Shown);
  EXPECT_EQ(log, (std::vector<std::string>{"HideStarted", "ShowStarted", "Shown"}));
}

TEST_F(UIViewTest, RunsWhileTheGameIsPaused) {
  UIView& view = MakeView(false);
  // With a time scale of 0 scaled time stands still, so the view can only finish if its animation
  // runs on unscaled time. A pause menu depends on this.
  scene.mutableTime().timeScale = 0;
  view.Show();
  scene.Step(0.5f);
  EXPECT_EQ(view.State(), UIViewState::Shown);
}

// --- screen graph ---

class ScreenGraphTest : public UIFixture {
 protected:
  // The member initialisers below have run by now, so screens and graph exist. The three views
  // start out active, and the graph is left to hide those that are not on its start node.
  ScreenGraphTest() {
    for (const char* name : {"Menu", "Countdown", "Win"}) {
      auto& rect = Element(name, &screens, {0.5f, 0.5f}, {0, 0}, {100, 100});
      rect.gameObject().AddComponent<UIView>().hideDuration = 0.1f;
    }
    graph.SetChannel(channel);
  }
  void LoadFlow() {
    // The view paths are written from different levels, with the parent, with the name alone and
    // from the canvas down, and all must resolve to children of Screens. The last node names no
    // view, which is allowed.
    nlohmann::json json = nlohmann::json::parse(R"({
      "start": "Menu",
      "nodes": [ {"name": "Menu", "view": "Screens/Menu"}, {"name": "Countdown", "view": "Countdown"},
                 {"name": "Win", "view": "Canvas/Screens/Win"}, {"name": "Nothing"} ],
      "transitions": [ {"from": "Menu", "event": "Loaded", "to": "Countdown"},
                       {"from": "*", "event": "Win", "to": "Win"},
                       {"from": "Win", "event": "ToMenu", "to": "Menu"},
                       {"from": "*", "event": "ToMenu", "to": "Nothing"} ]
    })");
    graph.Load(JsonNode(json, "screens.json"));
    // A step of zero length runs Start without advancing any animation. The other views must
    // therefore be inactive at once rather than after their 0.1 s hide.
    scene.Step(0.f);  // Start: only the start node's view stays
  }
  bool Active(const char* name) { return FindView(name)->gameObject().activeSelf(); }
  // An unknown name gives an empty reference. Active and several tests use the result without a
  // check, so pass only the names created in the constructor.
  Ref<UIView> FindView(const char* name) {
    for (const auto& child : screens.children())
      if (child->name() == name) return child->GetComponent<UIView>();
    return {};
  }

  // These initialisers use canvasObject from the base fixture, which is complete before they run.
  // Screens is created before the graph, and the constructor body needs both.
  UIEventChannel channel;
  GameObject& screens = canvasObject.CreateChild("Screens");
  ScreenGraph& graph = canvasObject.AddComponent<ScreenGraph>();
};

TEST_F(ScreenGraphTest, StartsOnTheStartNodeWithOnlyItsViewShown) {
  LoadFlow();
  EXPECT_EQ(graph.ActiveNodeName(), "Menu");
  EXPECT_TRUE(Active("Menu"));
  EXPECT_FALSE(Active("Countdown"));
  EXPECT_FALSE(Active("Win"));
}

TEST_F(ScreenGraphTest, EventsMoveAlongTransitionsAndSwapTheViews) {
  LoadFlow();
  channel.Send("Win");  // from anywhere
  EXPECT_EQ(graph.ActiveNodeName(), "Win");
  EXPECT_TRUE(FindView("Win")->IsShown());
  // The node changes at once, while the old view still needs its 0.1 s to fade. Code that reacts
  // to a node change can therefore still find the previous view active.
  EXPECT_EQ(FindView("Menu")->State(), UIViewState::Hiding);
  scene.Step(0.3f);
  EXPECT_FALSE(Active("Menu"));
  // Two transitions match here, Win to Menu and the one from "*" to Nothing. If the order of
  // matching were reversed, the node would be Nothing.
  channel.Send("ToMenu");  // the transition from the active node wins over "*"
  EXPECT_EQ(graph.ActiveNodeName(), "Menu");
  channel.Send("ToMenu");  // now only "*" applies
  EXPECT_EQ(graph.ActiveNodeName(), "Nothing");
}

TEST_F(ScreenGraphTest, EventsWithoutATransitionFromTheActiveNodeAreIgnored) {
  LoadFlow();
  channel.Send("Loaded");
  EXPECT_EQ(graph.ActiveNodeName(), "Countdown");
  // The same event a second time finds no transition from Countdown, and FindOpponent occurs in no
  // transition at all. In both cases the graph stays where it is.
  channel.Send("Loaded");
  channel.Send("FindOpponent");
  EXPECT_EQ(graph.ActiveNodeName(), "Countdown");
}

TEST_F(ScreenGraphTest, GoToTheActiveNodeLeavesEverythingAlone) {
  LoadFlow();
  std::vector<std::string> changes;
  auto changed = graph.NodeChanged.Subscribe([&](const std::string& from, const std::string& to) {
    changes.push_back(from + ">" + to);
  });
  int menuShows = 0;
  // The subscription is made after the start node's view came up, so the count covers later shows
  // only. The refused move to Menu adds none and the return from Countdown adds one.
  auto counted = FindView("Menu")->ShowStarted.Subscribe([&] { ++menuShows; });
  EXPECT_FALSE(graph.GoToNode("Menu"));
  EXPECT_TRUE(graph.GoToNode("Countdown"));
  EXPECT_TRUE(graph.GoToNode("Menu"));
  EXPECT_EQ(changes, (std::vector<std::string>{"Menu>Countdown", "Countdown>Menu"}));
  EXPECT_EQ(menuShows, 1);
}

TEST_F(ScreenGraphTest, AnUnknownNodeIsLoggedAndIgnored) {
  LoadFlow();
  // The capture has to exist before the call whose warning it should collect.
  LogCapture logs;
  EXPECT_FALSE(graph.GoToNode("Shop"));
  EXPECT_EQ(graph.ActiveNodeName(), "Menu");
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[ScreenGraph] No node named \"Shop\""));
}

TEST_F(ScreenGraphTest, EventsBeforeTheFirstFrameStartFromTheStartNode) {
  // No start node is named and no step has run, so the first node added serves as the start. An
  // event sent this early must still move the graph from A to B.
  graph.AddNode("A", FindView("Menu"));
  graph.AddNode("B", FindView("Win"));
  graph.AddTransition("A", "Go", "B");
  channel.Send("Go");
  EXPECT_EQ(graph.ActiveNodeName(), "B");
}

TEST_F(ScreenGraphTest, TheChannelComesFromTheContainer) {
  // This channel is separate from the fixture's own, so the graph can only hear Go if Inject
  // connected it to the one bound in the container. Empty view references keep the test to the
  // node changes.
  UIEventChannel injected;
  Container container;
  container.Bind(injected);
  GameObject& holder = scene.CreateGameObject("Holder");
  auto& other = holder.AddComponent<ScreenGraph>();
  other.AddNode("A", Ref<UIView>());
  other.AddNode("B", Ref<UIView>());
  other.AddTransition("A", "Go", "B");
  other.Inject(container);
  injected.Send("Go");
  EXPECT_EQ(other.ActiveNodeName(), "B");
}

struct BadGraphCase {
  const char* json;
  const char* message;
};

TEST(ScreenGraphLoadTest, BadGraphsNameTheProblem) {
  // The cases cover a transition to and from a missing node, a duplicate name, a missing start
  // node and a misspelt key. The misspelt key must be refused rather than skipped; otherwise the
  // node would quietly lose its view.
  const std::vector<BadGraphCase> cases = {
      {R"({"nodes": [{"name": "A"}], "transitions": [{"from": "A", "event": "E", "to": "B"}]})", "no node named \"B\""},
      {R"({"nodes": [{"name": "A"}], "transitions": [{"from": "C", "event": "E", "to": "A"}]})", "no node named \"C\""},
      {R"({"nodes": [{"name": "A"}, {"name": "A"}]})", "a second node named \"A\""},
      {R"({"start": "Z", "nodes": [{"name": "A"}]})", "no node named \"Z\""},
      {R"({"nodes": [{"name": "A", "veiw": "x"}]})", "veiw"},
  };
  for (const auto& c : cases) {
    GameObject object("Graph");
    auto& graph = object.AddComponent<ScreenGraph>();
    nlohmann::json json = nlohmann::json::parse(c.json);
    try {
      graph.Load(JsonNode(json, "screens.json"));
      // This failure is non-fatal, so the remaining graphs are still tried after one is wrongly
      // accepted.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const AssetError& error) {
      // The message must name both the offending part and the source file. The node name alone
      // would not tell an author which asset to open.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("screens.json"), std::string::npos) << error.what();
    }
  }
}

// --- hit testing ---

TEST_F(UIFixture, HitTestFindsTheTopmostElementThatTakesThePointer) {
  auto& back = Button("Back", nullptr, {100, 100}, {400, 400});
  auto& front = Button("Front", nullptr, {300, 300}, {400, 400});  // later sibling: drawn on top
  // The decoration is the last sibling and covers all the points tested. While it is not a raycast
  // target it must be transparent to the pointer, which is why (900, 900) hits nothing.
  auto& deco = Element("Decoration", nullptr, {0, 0}, {0, 0}, {2000, 2000});
  deco.pivot = {0, 0};
  deco.gameObject().AddComponent<UIImage>();  // not a raycast target
  EXPECT_EQ(UIHitTest(scene, Screen({350, 350})).selectable, Ref<UISelectable>(front));
  EXPECT_EQ(UIHitTest(scene, Screen({150, 150})).selectable, Ref<UISelectable>(back));
  EXPECT_FALSE(UIHitTest(scene, Screen({900, 900})));
  deco.gameObject().GetComponent<UIImage>()->raycastTarget = true;
  // The image now takes the hit but belongs to no selectable. The result is therefore a hit with
  // an object and an empty selectable, and the buttons underneath are not reached.
  UIHit blocked = UIHitTest(scene, Screen({350, 350}));
  EXPECT_EQ(blocked.object, Ref<GameObject>(deco.gameObject()));
  EXPECT_FALSE(blocked.selectable);
}

TEST_F(UIFixture, HitTestSkipsHiddenAndNonBlockingElementsAndFindsTheButtonAbove) {
  auto& back = Button("Back", nullptr, {0, 0}, {500, 500});
  auto& front = Button("Front", nullptr, {0, 0}, {500, 500});
  GameObject& label = front.gameObject().CreateChild("Label");
  label.AddComponent<RectTransform>().Stretch();
  label.AddComponent<UIImage>().raycastTarget = true;
  EXPECT_EQ(UIHitTest(scene, Screen({10, 10})).selectable, Ref<UISelectable>(front)) << "child image hands over to its button";
  front.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(UIHitTest(scene, Screen({10, 10})).selectable, Ref<UISelectable>(back));
  // Blocking is switched back on before alpha goes to 0, so the next result can only come from the
  // alpha.
  front.gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true;
  front.gameObject().GetComponent<CanvasGroup>()->alpha = 0;
  EXPECT_EQ(UIHitTest(scene, Screen({10, 10})).selectable, Ref<UISelectable>(back));
  back.gameObject().SetActive(false);
  EXPECT_FALSE(UIHitTest(scene, Screen({10, 10})));
}

TEST_F(UIFixture, CanvasesStackBySortingOrderNotByCreation) {
  GameObject& popupObject = scene.CreateGameObject("Popup");
  // The popup has the same screen size and its button fills its canvas, so the tested point lies
  // on both buttons and only the canvas order can decide. The popup keeps its default sorting
  // order, which the values 5 and -1 lie on either side of.
  popupObject.AddComponent<Canvas>().SetScreenSize({540, 960});
  popupObject.AddComponent<RectTransform>();
  auto& popupRect = popupObject.CreateChild("Button").AddComponent<RectTransform>();
  popupRect.Stretch();
  auto& popupButton = popupRect.gameObject().AddComponent<UIButton>();
  auto& mainButton = Button("Main", nullptr, {0, 0}, {1080, 1920});
  canvas.sortingOrder = 5;
  EXPECT_EQ(UIHitTest(scene, Screen({500, 500})).selectable, Ref<UISelectable>(mainButton));
  canvas.sortingOrder = -1;
  EXPECT_EQ(UIHitTest(scene, Screen({500, 500})).selectable, Ref<UISelectable>(popupButton));
}

TEST_F(UIFixture, ScaledParentsShrinkTheirChildrenAboutTheirPivot) {
  auto& panel = Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});  // 340..740 x 760..1160
  GameObject& child = panel.gameObject().CreateChild("Fill");
  child.AddComponent<RectTransform>().Stretch();
  child.AddComponent<UIButton>();
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  auto elements = CollectUIElements(scene);
  // The list runs from parent to child: canvas, panel, fill. The checks read index 2, so a
  // different count has to end the test here.
  ASSERT_EQ(elements.size(), 3u);
  // The fill's 400x400 layout shrinks about the panel's centre (540, 960), giving 200x200 from
  // (440, 860). The layout rectangle keeps the unscaled values. Hit testing follows the displayed
  // one, so (360, 780) misses although it lies inside the layout.
  ExpectRect(elements[2].displayRect, {440, 860, 200, 200});
  ExpectRect(elements[2].layoutRect, {340, 760, 400, 400});
  EXPECT_TRUE(UIHitTest(scene, Screen({540, 960})));
  EXPECT_FALSE(UIHitTest(scene, Screen({360, 780})));
}

TEST_F(UIFixture, ElementsCarryTheProductOfTheirGroupAlphas) {
  auto& panel = Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
  panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  auto& inner = Element("Inner", &panel.gameObject(), {0.5f, 0.5f}, {0, 0}, {10, 10});
  inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  auto elements = CollectUIElements(scene);
  ASSERT_EQ(elements.size(), 3u);
  // The two groups multiply, 0.5 * 0.5 = 0.25. Taking just the nearest group would give 0.5.
  EXPECT_FLOAT_EQ(elements[2].alpha, 0.25f);
}

// --- fingers on selectables ---

class UIPointerTest : public UIFixture {
 protected:
  // The event system sits on an object of its own outside the canvas, so the presses below must
  // reach elements found through the scene.
  UIPointerTest() { scene.CreateGameObject("EventSystem").AddComponent<UIEventSystem>(); }
};

TEST_F(UIPointerTest, DownAndUpOnAButtonClicksIt) {
  auto& button = Button("Play", nullptr, {100, 100}, {200, 100});
  int clicks = 0;
  auto sub = button.OnClick.Subscribe([&] { ++clicks; });
  Touch({150, 150}, true, false);
  scene.Step(0.016f);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(button.CurrentTint(), button.pressedColor);
  // The finger has moved 10 units but is still over the button, which spans x 100..300, so the
  // release counts as a click.
  Touch({160, 150}, false, true);
  scene.Step(0.016f);
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(clicks, 1);
  Touch({150, 150}, true, true);  // a tap inside one frame
  scene.Step(0.016f);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UIPointerTest, NoClickWhenReleasedElsewhereOrNotInteractable) {
  auto& button = Button("Play", nullptr, {100, 100}, {200, 100});
  int clicks = 0;
  auto sub = button.OnClick.Subscribe([&] { ++clicks; });
  Touch({150, 150}, true, false);
  scene.Step(0.016f);
  // The release lands outside the button. It must end the press without a click, or the button
  // would stay in its pressed state.
  Touch({800, 800}, false, true);
  scene.Step(0.016f);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.IsPressed());
  button.interactable = false;
  Touch({150, 150}, true, true);
  scene.Step(0.016f);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.Click());
  EXPECT_EQ(button.CurrentTint(), button.disabledColor);
}

TEST_F(UIPointerTest, AGroupThatIsNotInteractableDisablesItsButtons) {
  auto& button = Button("Play", nullptr, {100, 100}, {200, 100});
  // The group is on the canvas, an ancestor, and the button's own flag is untouched.
  // IsInteractable therefore has to look up the hierarchy and not just at the button.
  canvasObject.AddComponent<CanvasGroup>().interactable = false;
  EXPECT_FALSE(button.IsInteractable());
  EXPECT_TRUE(UIHitTest(scene, Screen({150, 150}))) << "still blocks the world";
}

TEST_F(UIPointerTest, DraggingASliderSetsItsValueAndItsFill) {
  auto& rect = Element("Slider", nullptr, {0, 0}, {100, 100}, {400, 40});
  rect.pivot = {0, 0};
  auto& fill = Element("Fill", &rect.gameObject(), {0, 0}, {0, 0}, {0, 0});
  // Anchors from 0 to 1 with no size of its own make the fill's width depend on the anchors alone,
  // so the slider can size it by moving anchorMax.x.
  fill.anchorMax = {1, 1};
  auto& slider = rect.gameObject().AddComponent<UISlider>();
  slider.fillRect = fill;
  slider.SetRange(0, 4);
  slider.wholeNumbers = true;
  std::vector<float> values;
  auto sub = slider.OnValueChanged.Subscribe([&](float v) { values.push_back(v); });
  Touch({200, 120}, true, false);  // a quarter across
  scene.Step(0.016f);
  Touch({480, 120}, false, false);  // near the right end
  scene.Step(0.016f);
  Touch({900, 120}, false, true);  // beyond the end: clamped
  scene.Step(0.016f);
  // The slider spans x 100..500 with a range of 0 to 4. A touch at 200 gives 0.25 * 4 = 1, and one
  // at 480 gives 0.95 * 4 = 3.8, rounded to 4. The release at 900 is clamped to 4, which changes
  // nothing and so raises no third event.
  EXPECT_EQ(values, (std::vector<float>{1, 4}));
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.f);
  slider.SetValue(3, false);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.75f);
  // The value 3 of 4 sets anchorMax.x to 0.75, and 0.75 of the 400 wide slider is 300.
  ExpectRect(fill.Rect(), {100, 100, 300, 40});
}

TEST(UISliderTest, KeepsTheValueInItsRange) {
  GameObject object("Slider");
  auto& slider = object.AddComponent<UISlider>();
  slider.SetRange(1, 5);
  // Setting a range also pulls the current value into it: up to 1 here, and from 5 down to 2
  // further below.
  EXPECT_EQ(slider.Value(), 1.f);
  slider.SetValue(9);
  EXPECT_EQ(slider.Value(), 5.f);
  EXPECT_EQ(slider.NormalizedValue(), 1.f);
  slider.SetRange(0, 2);
  EXPECT_EQ(slider.Value(), 2.f);
  slider.SetRange(3, 3);
  EXPECT_EQ(slider.NormalizedValue(), 0.f) << "an empty range does not divide by zero";
}

TEST_F(UIPointerTest, AClickFlipsAToggleAndItsCheckMark) {
  auto& rect = Element("Vibration", nullptr, {0, 0}, {100, 100}, {100, 100});
  rect.pivot = {0, 0};
  GameObject& check = rect.gameObject().CreateChild("Check");
  auto& toggle = rect.gameObject().AddComponent<UIToggle>();
  toggle.graphic = check;
  // The toggle is put into a known state before the listener is added, so the recorded values
  // start with the click.
  toggle.SetIsOn(false, false);
  EXPECT_FALSE(check.activeSelf());
  std::vector<bool> values;
  auto sub = toggle.OnValueChanged.Subscribe([&](bool on) { values.push_back(on); });
  Touch({150, 150}, true, true);
  scene.Step(0.016f);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(check.activeSelf());
  toggle.SetIsOn(true);  // unchanged: no event
  EXPECT_EQ(values, (std::vector<bool>{true}));
}

TEST_F(UIPointerTest, ACopiedButtonDoesNotCallTheOriginalsListeners) {
  auto& button = Button("Play", nullptr, {100, 100}, {200, 100});
  int clicks = 0;
  auto sub = button.OnClick.Subscribe([&] { ++clicks; });
  GameObject& copy = scene.Instantiate(button.gameObject(), &canvasObject);
  // Click still succeeds on the copy, since having no listeners is not a failure. The count of 0
  // shows that the copy does not share the original's subscriptions.
  EXPECT_TRUE(copy.GetComponent<UIButton>()->Click());
  EXPECT_EQ(clicks, 0);
}

// --- screens authored as templates ---

const char* MENU_SCREEN = R"({
  "name": "UI",
  "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}, {"type": "RectTransform"},
                 {"type": "ScreenGraph", "start": "Menu",
                  "nodes": [{"name": "Menu", "view": "Menu"}, {"name": "Shop", "view": "Shop"}],
                  "transitions": [{"from": "Menu", "event": "OpenShop", "to": "Shop"}]}],
  "children": [
    {"name": "Menu", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                    {"type": "UIView", "scale": true, "showDuration": 0.3}],
     "children": [
       {"name": "Play", "components": [
         {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 160], "sizeDelta": [520, 150]},
         {"type": "UIImage", "sprite": "ui/button", "imageType": "Sliced", "color": "#33BF4D"},
         {"type": "UIButton", "interactable": true}]},
       {"name": "Progress", "components": [
         {"type": "RectTransform", "sizeDelta": [400, 20]},
         {"type": "UISlider", "maxValue": 4, "value": 3, "fillRect": {"ref": "Menu/Progress/Fill", "component": "RectTransform"}}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                     {"type": "UIImage", "imageType": "Filled", "fillMethod": "Radial360"}]}]},
       {"name": "Caption", "components": [
         {"type": "RectTransform"},
         {"type": "UIText", "text": "Level: <color=#FFD700>4</color>", "alignment": "UpperCenter", "bold": true}]}
     ]},
    {"name": "Shop", "active": false, "components": [{"type": "RectTransform"}, {"type": "UIView"}]}
  ]
})";

TEST(UITemplateTest, ScreensLoadFromTemplatesAndWorkOnceInstantiated) {
  PrefsScratchFolder folder;
  // The stream is a temporary, so it is closed and flushed at the end of this statement. A named
  // stream would still be open when the loader reads the file.
  std::ofstream(folder.Path() / "menu.json") << MENU_SCREEN;
  ComponentRegistry registry;
  // The component types have to be registered before the template is loaded, because the loader
  // looks up the type names in this registry.
  RegisterUIComponents(registry);
  AssetLoader loader(registry, folder.Path());
  auto loaded = loader.LoadTemplate("menu.json");
  // The template is dereferenced below, so a failed load has to stop the test here.
  ASSERT_TRUE(loaded.Ok()) << loaded.Error;
  Scene scene;
  UIEventChannel channel;
  Container container;
  container.Bind(channel);
  // Passing the container lets the new ScreenGraph receive the channel. Without it the OpenShop
  // event below would reach nobody.
  GameObject& ui = scene.Instantiate(**loaded.Value, nullptr, &container);
  GameObject& menu = *ui.children()[0];
  auto image = menu.children()[0]->GetComponent<UIImage>();
  EXPECT_EQ(image->type, ImageType::Sliced);
  EXPECT_FLOAT_EQ(image->color.g, 0xBF / 255.f);
  auto slider = menu.children()[1]->GetComponent<UISlider>();
  EXPECT_EQ(slider->Value(), 3.f);
  EXPECT_EQ(slider->fillRect->gameObject().name(), "Fill") << "the reference points into the copy";
  // The template gives the fill an anchorMax of 1. The value 3 of 4 has already turned it into
  // 0.75 before the first step.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.75f);
  EXPECT_EQ(menu.children()[1]->children()[0]->GetComponent<UIImage>()->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(menu.children()[2]->GetComponent<UIText>()->alignment, TextAlignment::UpperCenter);
  EXPECT_TRUE(menu.GetComponent<UIView>()->scale);
  // This first step starts the graph on Menu. The later 0.5 s step gives Menu's hide time to
  // finish, since the object is switched off only at the end of it.
  scene.Step(0.016f);
  channel.Send("OpenShop");
  scene.Step(0.5f);
  EXPECT_FALSE(menu.activeSelf());
  EXPECT_TRUE(ui.children()[1]->activeSelf());
}

TEST(UITemplateTest, ABadEnumNameIsReportedAtItsField) {
  PrefsScratchFolder folder;
  std::ofstream(folder.Path() / "bad.json")
      << R"({"components": [{"type": "RectTransform"}, {"type": "UIText", "alignment": "Centre"}]})";
  ComponentRegistry registry;
  RegisterUIComponents(registry);
  AssetLoader loader(registry, folder.Path());
  LogCapture logs;
  auto loaded = loader.LoadTemplate("bad.json");
  // A bad template comes back as a result holding an error text, unlike ScreenGraph::Load above,
  // which throws.
  EXPECT_FALSE(loaded.Ok());
  EXPECT_NE(loaded.Error.find("unknown TextAlignment \"Centre\""), std::string::npos) << loaded.Error;
}

// --- particle bursts ---

TEST(ParticleBurstTest, ASeedReproducesTheBurstAndItFadesAndGoes) {
  Scene scene;
  scene.cosmeticRandom().InitState(7);
  auto& first = ParticleBurst::Spawn(scene, {1, 2, 0}, {1, 0, 0, 1}, 8, 0.5f);
  // The same seed is set again right before the second burst. Without that it would continue the
  // random sequence and get other velocities.
  scene.cosmeticRandom().InitState(7);
  auto& second = ParticleBurst::Spawn(scene, {1, 2, 0}, {1, 0, 0, 1}, 8, 0.5f);
  ASSERT_EQ(first.Particles().size(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(first.Particles()[i].velocity, second.Particles()[i].velocity);
  EXPECT_EQ(first.ParticlePosition(0), (Vec3{1, 2, 0}));
  EXPECT_EQ(first.ParticleAlpha(0), 1.f);
  // The reference is taken while the burst is alive and tests false once its object is destroyed.
  // The steps add up to 0.55 s against a lifetime of 0.5 s, so first must not be used after the
  // second one.
  Ref<GameObject> object(first.gameObject());
  scene.Step(0.1f);
  EXPECT_NE(first.ParticlePosition(0), (Vec3{1, 2, 0}));
  EXPECT_LT(first.ParticleAlpha(0), 1.f);
  scene.Step(0.45f);
  EXPECT_FALSE(object) << "gone after its lifetime";
}

TEST(ParticleBurstTest, ParticlesSlowDownAndStop) {
  Scene scene;
  GameObject& object = scene.CreateGameObject("Burst");
  auto& burst = object.AddComponent<ParticleBurst>();
  // Without this the object would go away at the end of its life, and the positions read
  // afterwards would belong to a destroyed burst.
  burst.destroyWhenDone = false;
  burst.count = 1;
  burst.Play();
  Vec3 start = burst.ParticlePosition(0);
  // The lifetime is read from the particle itself, so the two half steps below end exactly at its
  // end.
  float life = burst.Particles()[0].lifetime;
  scene.Step(life / 2);
  float firstHalf = Vec3::Distance(start, burst.ParticlePosition(0));
  scene.Step(life / 2);
  Vec3 end = burst.ParticlePosition(0);
  // The bracket is the distance covered in the second half of the life. At constant speed both
  // halves would be equal, so requiring more than twice as much in the first half proves the
  // slowing.
  EXPECT_GT(firstHalf, 2 * (Vec3::Distance(start, end) - firstHalf));
  scene.Step(1.f);
  // Time beyond the lifetime must not carry the particle further, even though the burst is kept
  // and still stepped.
  EXPECT_EQ(burst.ParticlePosition(0), end);
  EXPECT_EQ(burst.ParticleAlpha(0), 0.f);
  EXPECT_TRUE(object.IsAlive());
}

}  // namespace
}  // namespace engine
