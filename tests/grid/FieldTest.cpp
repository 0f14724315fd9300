/*
 * Checks the conversions between cell coordinates and world positions that a Field makes from its
 * cell count, cell size and gap, and from its object's transform. MakeField builds such a field in
 * the fixture's scene; the tests then compare positions worked out by hand, or send a cell to the
 * world and back. The later ones cover the options that round and clamp, and the nullable forms,
 * which return nothing for places outside.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "grid/Field.h"

using engine::Quat;
using engine::Vec3;
using Quarnel::Field::Field;
using Quarnel::Field::Vector3Int;
using Option = Field::ReturningOption;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class FieldTest : public ::testing::Test {
 protected:
  // The scene owns the field, so the reference must not outlive the fixture. Its object keeps the
  // default placement until a test moves it.
  Field& MakeField(Vector3Int count, Vec3 size = {1, 1, 1}, Vec3 offset = {0, 0, 0}) {
    auto& object = scene.CreateGameObject("Field");
    auto& field = object.AddComponent<Field>();
    field.SetCount(count);
    field.SetCellSize(size);
    field.SetOffset(offset);
    return field;
  }
  engine::Scene scene;
};

TEST_F(FieldTest, CellsAreCentredAndGrowTowardsTheNegativeAxis) {
  Field& field = MakeField({3, 1, 1});
  // Three cells of width 1 about the origin put the first centre at (3 - 1) / 2 = 1.
  ExpectNear(field.GetWorldFromField(0, 0, 0), {1, 0, 0});
  ExpectNear(field.GetWorldFromField(1, 0, 0), {0, 0, 0});
  ExpectNear(field.GetWorldFromField(2, 0, 0), {-1, 0, 0});
  ExpectNear(field.FieldStartPos(), {1, 0, 0});
}

TEST_F(FieldTest, SizesAndStartWithGaps) {
  Field& field = MakeField({4, 2, 1}, {1, 2, 1}, {0.5f, 0, 0});
  ExpectNear(field.WorldSize(), {6, 4, 1});  // 4 x (1 + 0.5) and 2 x 2
  // Half the way between the first and last centres: 3 x 1.5 / 2 = 2.25 and 1 x 2 / 2 = 1. The
  // world size also counts the gap after the last cell.
  ExpectNear(field.FieldStartPos(), {2.25f, 1, 0});
  ExpectNear(field.GetWorldFromField(3, 1, 0), {2.25f - 4.5f, -1, 0});
  EXPECT_EQ(field.Size(), (Vector3Int{4, 2, 1}));
  ExpectNear(field.CellSize(), {1, 2, 1});
}

TEST_F(FieldTest, FollowsTheObjectsPositionAndRotation) {
  Field& field = MakeField({3, 3, 1});
  // The turn applies before the move: (-1, 1) + (10, 5) is (9, 6), whereas turning after the move
  // would give (-6, 11).
  field.transform().SetPosition({10, 5, 0});
  field.transform().SetLocalRotation(Quat::Euler(0, 0, 90));
  // Local (1, 1) turned a quarter about z is (-1, 1).
  ExpectNear(field.GetWorldFromField(0, 0, 0), {9, 6, 0});
}

struct RoundTripCase {
  // Also becomes the end of the test's name, so it holds letters, digits and underscores alone.
  std::string name;
  Vec3 position;
  float turnDegrees;
  Vec3 scale;
  bool isScaleIgnore;
  Vec3 offset;
};

class FieldRoundTripTest : public FieldTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(FieldRoundTripTest, WorldOfACellMapsBackToTheCell) {
  const RoundTripCase& c = GetParam();
  Field& field = MakeField({5, 4, 1}, {1, 1, 1}, c.offset);
  field.transform().SetPosition(c.position);
  field.transform().SetLocalRotation(Quat::Euler(0, 0, c.turnDegrees));
  field.transform().SetLocalScale(c.scale);
  field.SetIsScaleIgnore(c.isScaleIgnore);
  // The last cell lies between centres, so the way back must not round unless asked to.
  for (Vec3 cell : {Vec3(2, 1, 0), Vec3(0, 0, 0), Vec3(4, 3, 0), Vec3(1.5f, 2.25f, 0)})
    ExpectNear(field.GetFieldFromWorld(field.GetWorldFromField(cell)), cell, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, FieldRoundTripTest,
    ::testing::Values(RoundTripCase{"plain", {0, 0, 0}, 0, {1, 1, 1}, true, {0, 0, 0}},
                      RoundTripCase{"moved_and_turned", {3, -2, 0}, 30, {1, 1, 1}, true, {0.25f, 0.5f, 0}},
                      RoundTripCase{"scaled", {1, 1, 0}, 45, {2, 3, 1}, false, {0, 0, 0}},
                      // The inverse must ignore the scale the forward way ignored.
                      RoundTripCase{"scale_ignored", {1, 1, 0}, 45, {2, 3, 1}, true, {0, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(FieldTest, ScaleCountsOnlyWhenNotIgnored) {
  Field& field = MakeField({3, 1, 1});
  field.transform().SetLocalScale({2, 2, 2});
  // A new field ignores scale, so x stays 1 here and doubles once the flag is off.
  ExpectNear(field.GetWorldFromField(0, 0, 0), {1, 0, 0});
  field.SetIsScaleIgnore(false);
  ExpectNear(field.GetWorldFromField(0, 0, 0), {2, 0, 0});
}

struct OptionCase {
  std::string name;
  Option option;
  Vec3 in;
  Vec3 out;
};

class FieldOptionTest : public FieldTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(FieldOptionTest, RoundsToEvenThenClamps) {
  const OptionCase& c = GetParam();
  Field& field = MakeField({3, 3, 1});
  // With both options, (-0.6, 2.6) rounds to (-1, 3) and then clamps to (0, 2), since the last
  // index is count - 1.
  ExpectNear(field.ApplyOptions(c.in, c.option), c.out);
  // The same options on the way from the world.
  ExpectNear(field.GetFieldFromWorld(field.GetWorldFromField(c.in), c.option), c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Options, FieldOptionTest,
    ::testing::Values(OptionCase{"default", Option::Default, {1.5f, -0.3f, 0}, {1.5f, -0.3f, 0}},
                      OptionCase{"rounded_halves_to_even", Option::Rounded, {1.5f, 2.5f, 0.4f}, {2, 2, 0}},
                      OptionCase{"clamped", Option::Clamped, {-0.3f, 3.7f, 0.5f}, {0, 2, 0}},
                      OptionCase{"both", Option::Rounded | Option::Clamped, {-0.6f, 2.6f, 0}, {0, 2, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(FieldTest, InsideMeansBelowTheCount) {
  Field& field = MakeField({3, 2, 1});
  EXPECT_TRUE(field.GetWorldFromFieldNullable(2.99f, 1.5f, 0));
  EXPECT_FALSE(field.GetWorldFromFieldNullable(3, 0, 0)) << "exactly the count is outside";
  EXPECT_FALSE(field.GetWorldFromFieldNullable(0, 0, 1)) << "depth counts too";
  EXPECT_FALSE(field.GetWorldFromFieldNullable(-0.01f, 0, 0));
  // NaN fails every ordered comparison, so the check has to ask whether the index is in range;
  // asking whether it is out of range would let NaN through.
  EXPECT_FALSE(field.GetWorldFromFieldNullable(NAN, 0, 0));
  // Judged before the options: clamping does not pull an outside cell in.
  EXPECT_FALSE(field.GetWorldFromFieldNullable(Vec3(-0.3f, 0, 0), Option::Clamped));
}

TEST_F(FieldTest, FieldFromWorldNullableIsJudgedAfterTheOptions) {
  Field& field = MakeField({3, 3, 1});
  Vec3 farAway{-40, 0, 0};
  EXPECT_FALSE(field.GetFieldFromWorldNullable(farAway));
  // World x -40 is index 1 + 40 = 41, outside three cells; clamping brings it to 2 before the
  // check, and y stays in the middle row.
  auto clamped = field.GetFieldFromWorldNullable(farAway, Option::Clamped);
  ASSERT_TRUE(clamped);
  ExpectNear(*clamped, {2, 1, 0});
  auto cell = field.GetFieldFromWorldNullable({0, 0, 0});
  ASSERT_TRUE(cell);
  ExpectNear(*cell, {1, 1, 0});
}

TEST_F(FieldTest, AnAxisWithoutSizeMapsToItsFirstCell) {
  Field& field = MakeField({3, 3, 4}, {1, 1, 0}, {0, 0, 0});
  // Size and gap are both 0 along z, so dividing by the step would give infinity or NaN; the index
  // must still come out as 0.
  for (float z : {-5.f, 0.f, 7.5f}) EXPECT_EQ(field.GetFieldFromWorld({0, 0, z}).z, 0) << z;
}

TEST_F(FieldTest, CellNumbersRunAlongXThenYThenDepth) {
  Field& field = MakeField({3, 2, 2});
  ExpectNear(*field.WorldPosFromCellNum(0), field.GetWorldFromField(0, 0, 0));
  // The number is x + 3y + 6z with its fraction dropped: 4.7 counts as 4 = 1 + 3 x 1, while
  // rounding to 5 would give (2, 1, 0). With 12 cells, 0 to 11 are valid.
  ExpectNear(*field.WorldPosFromCellNum(4.7f), field.GetWorldFromField(1, 1, 0));
  ExpectNear(*field.WorldPosFromCellNum(11), field.GetWorldFromField(2, 1, 1));
  EXPECT_FALSE(field.WorldPosFromCellNum(12));
  EXPECT_FALSE(field.WorldPosFromCellNum(-1));
}

}  // namespace
