/*
 * Checks that members a component marks for debugging are bound to the buttons, ranges and toggles
 * paired with them. A small component lists its marks, and the fixture puts it on a game object
 * and binds that list afresh for each test. The tests find bound members by description, fire
 * their callbacks and read the component's fields back. Half of the marks pair a control with a
 * member that cannot take its value, and those must carry an error text instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "extensions/DebugMarked.h"

namespace {

using Quarnel::DebugTool::DTButton;
using Quarnel::DebugTool::DTRange;
using Quarnel::DebugTool::DTToggle;
using Quarnel::DebugTool::MarkedMember;
using Quarnel::DebugTool::MemberKind;

// The component passes itself as template argument to both bases, so the marks refer to its own
// members.
class Marked : public engine::ComponentT<Marked>, public Quarnel::DebugTool::DebugMarked<Marked> {
 public:
  int resets = 0;
  bool flag = false;
  float speed = 0;
  int count = 0;
  float lastScale = 0;

  void Reset() { ++resets; }
  void Scale(float value) { lastScale = value; }
  void SetCount(int value) { count = value; }
  void Nudge(int) {}

  // Order and descriptions both matter here: the tests read entries 0, 1, 2 and 4 by index, and
  // look the others up by a description that has to stay unique in the list.
  static DebugMarkList MarkedMembers() {
    return {DebugMark::Method(DT_MEMBER(Reset), DTButton()),
            DebugMark::Method(DT_MEMBER(Scale), DTRange("Scale", 0.5f, 0, 2, false)),
            DebugMark::Field(DT_MEMBER(flag), DTToggle("Flag", true)),
            DebugMark::Field(DT_MEMBER(speed), DTRange("Speed")),
            DebugMark::Property(DT_MEMBER(SetCount), DTRange("Count")),
            DebugMark::Field(DT_MEMBER(flag), DTRange("Flag as range")),
            DebugMark::Method(DT_MEMBER(Nudge), DTButton("Nudge")),
            DebugMark::Field(DT_MEMBER(speed), DTToggle("Speed as toggle"))};
  }
};

TEST(DebugToolAttributes, DefaultsWithoutArguments) {
  DTButton button;
  EXPECT_EQ(button.Description(), "");
  EXPECT_TRUE(button.IsOnMain());
  DTToggle toggle;
  EXPECT_EQ(toggle.Description(), "");
  EXPECT_TRUE(toggle.IsOnMain());
  EXPECT_FALSE(toggle.DefaultValue());
  DTRange range;
  EXPECT_EQ(range.Description(), "");
  EXPECT_TRUE(range.IsOnMain());
  EXPECT_EQ(range.Min(), 0);
  EXPECT_EQ(range.Max(), 1);
  EXPECT_EQ(range.DefaultValue(), 0);
  // The arguments run description, default, minimum, maximum, main flag: 45 lies between 0 and 90.
  DTRange given("Angle", 45, 0, 90, false);
  EXPECT_EQ(given.Description(), "Angle");
  EXPECT_EQ(given.DefaultValue(), 45);
  EXPECT_EQ(given.Max(), 90);
  EXPECT_FALSE(given.IsOnMain());
}

class DebugMarkTest : public ::testing::Test {
 protected:
  // The bound members act on the component inside the object, so the object is declared first and
  // is destroyed after them.
  DebugMarkTest() : object(std::make_unique<engine::GameObject>("Holder")) {
    marked = &object->AddComponent<Marked>();
    members = marked->BindMarkedMembers();
  }
  // Returns a reference into the fixture's list; an unknown description throws, which fails the
  // test instead of handing back a wrong member.
  const MarkedMember& Member(const std::string& description) const {
    for (const auto& m : members)
      if (m.Description() == description) return m;
    throw std::runtime_error("no member " + description);
  }

  std::unique_ptr<engine::GameObject> object;
  Marked* marked = nullptr;
  std::vector<MarkedMember> members;
};

TEST_F(DebugMarkTest, MembersComeInListOrderNamedByTheirDescriptionOrTheirName) {
  ASSERT_EQ(members.size(), 8u);
  EXPECT_EQ(members[0].Description(), "Reset");  // empty description: the member's name
  EXPECT_EQ(members[0].Member, MemberKind::Method);
  EXPECT_EQ(members[2].Member, MemberKind::Field);
  EXPECT_EQ(members[4].Member, MemberKind::Property);
  // Scale is the mark whose last range argument is false.
  EXPECT_FALSE(members[1].Common().IsOnMain());
}

TEST_F(DebugMarkTest, BoundCallbacksReachTheirMembers) {
  Member("Reset").Button();
  Member("Scale").Range(1.5f);
  Member("Flag").Toggle(true);
  Member("Speed").Range(0.25f);
  EXPECT_EQ(marked->resets, 1);
  EXPECT_EQ(marked->lastScale, 1.5f);
  EXPECT_TRUE(marked->flag);
  EXPECT_EQ(marked->speed, 0.25f);
}

TEST_F(DebugMarkTest, MembersThatDoNotTakeTheControlsValueBindWithAReason) {
  struct Case {
    const char* description;
    const char* error;
  };
  const Case cases[] = {
      {"Count", "a float value cannot be stored as int"},
      {"Flag as range", "a float value cannot be stored as bool"},
      {"Nudge", "a button calls a method without arguments"},
      {"Speed as toggle", "a bool value cannot be stored as float"},
  };
  for (const auto& c : cases) {
    const MarkedMember& m = Member(c.description);
    EXPECT_FALSE(m.IsBound()) << c.description;
    EXPECT_EQ(m.Error, c.error) << c.description;
  }
  // The same float field binds to a range and not to a toggle, so the error belongs to the
  // pairing, not to the field.
  EXPECT_TRUE(Member("Speed").IsBound());
}

}  // namespace
