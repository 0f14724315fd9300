// The drawing maths both frontends share (frontend/draw): sprite shapes as quads, fills,
// polylines and where text goes in its box.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "frontend/draw/QuadShapes.h"
#include "frontend/draw/SpriteOutline.h"
#include "frontend/draw/TextPlacement.h"
#include "frontend/draw/UiGeometry.h"

namespace frontendtest {
namespace {

using draw::ScreenRect;
using engine::Vec2;

// Corner 0 is the top left and corner 2 the bottom right of an unturned quad; two opposite corners
// are enough to fix an upright rectangle.
void ExpectCorners(const draw::ShapeQuad& quad, Vec2 topLeft, Vec2 bottomRight) {
  EXPECT_EQ(quad.corners[0], topLeft);
  EXPECT_EQ(quad.corners[2], bottomRight);
}

TEST(QuadShapesTest, SpritesTurnCounterClockwiseOnTheScreenAndArrowsKeepTheirHeadSquare) {
  draw::ShapeQuad upright = draw::SpriteQuad({100, 100}, {20, 10}, 0);
  ExpectCorners(upright, {90, 95}, {110, 105});
  // With y pointing down, a quarter turn counter-clockwise takes the corner offset (-10, -5) to
  // (-5, 10), so it lands on (95, 110).
  draw::ShapeQuad turned = draw::SpriteQuad({100, 100}, {20, 10}, 90);
  EXPECT_NEAR(turned.corners[0].x, 95, 1e-4);  // the top-left corner swings down-left
  EXPECT_NEAR(turned.corners[0].y, 110, 1e-4);

  // The head is a square as wide as the arrow is thick: of a length of 100, the last 20 are head
  // and the first 80 shaft. The shaft samples up to the middle of the texture's width.
  draw::ArrowShape arrow = draw::ArrowQuads({50, 50}, {100, 20}, 0);
  ASSERT_EQ(arrow.count, 2);
  EXPECT_FLOAT_EQ(arrow.head, 20);
  ExpectCorners(arrow.quads[0], {0, 40}, {80, 60});  // the shaft stretches
  ExpectCorners(arrow.quads[1], {80, 40}, {100, 60});
  EXPECT_FLOAT_EQ(arrow.quads[0].uv.u1, 0.5f);
  // A length of 10 is less than the thickness of 20, which leaves no room for a shaft; a length of
  // 0 draws nothing.
  EXPECT_EQ(draw::ArrowQuads({50, 50}, {10, 20}, 0).count, 1);  // all head
  EXPECT_EQ(draw::ArrowQuads({50, 50}, {0, 20}, 0).count, 0);
}

TEST(QuadShapesTest, SlicedPanelsKeepTheirCornersOnWholePixels) {
  // The left edge 10.4 rounds to 10. Quads run row by row, so 0 is the top left corner, 4 the
  // centre and 8 the bottom right. The border of 16 in a texture of 64 puts the centre between
  // 0.25 and 0.75, whatever border size is drawn on the screen.
  draw::SlicedShape shape = draw::SlicedQuads({10.4f, 20, 100, 50}, 8, true, 16, 64, 64);
  ASSERT_EQ(shape.count, 9);
  ExpectCorners(shape.quads[0], {10, 20}, {18, 28});
  ExpectCorners(shape.quads[8], {102, 62}, {110, 70});
  EXPECT_FLOAT_EQ(shape.quads[4].uv.u0, 0.25f);
  EXPECT_FLOAT_EQ(shape.quads[4].uv.v1, 0.75f);
  // The border never takes more than half the panel; none, or a plain sprite: one quad.
  EXPECT_EQ(draw::SlicedQuads({0, 0, 10, 10}, 30, true, 16, 64, 64).count, 4);
  EXPECT_EQ(draw::SlicedQuads({0, 0, 100, 50}, 8, false, 16, 64, 64).count, 1);
  EXPECT_EQ(draw::SlicedQuads({0, 0, 100, 50}, 0, true, 16, 64, 64).count, 1);
}

// The texture part shrinks along with the rectangle, so a fill uncovers the picture and does not
// squeeze it. A quarter of a height of 40 growing from the bottom starts at y = 30 and shows v
// from 0.75 to 1.
TEST(QuadShapesTest, LinearFillsUncoverTheirPartFromTheOrigin) {
  struct Case {
    bool vertical, fromFarSide;
    ScreenRect part;
    draw::UVRect uv;
  };
  const Case cases[] = {
      {false, false, {0, 0, 25, 40}, {0, 0, 0.25f, 1}},
      {false, true, {75, 0, 25, 40}, {0.75f, 0, 1, 1}},
      {true, false, {0, 30, 100, 10}, {0, 0.75f, 1, 1}},  // grows from the bottom
      {true, true, {0, 0, 100, 10}, {0, 0, 1, 0.25f}},
  };
  for (const auto& c : cases) {
    draw::LinearFill fill;
    ASSERT_TRUE(draw::LinearFillPart({0, 0, 100, 40}, 0.25f, c.vertical, c.fromFarSide, fill));
    EXPECT_FLOAT_EQ(fill.part.x, c.part.x);
    EXPECT_FLOAT_EQ(fill.part.y, c.part.y);
    EXPECT_FLOAT_EQ(fill.part.width, c.part.width);
    EXPECT_FLOAT_EQ(fill.part.height, c.part.height);
    EXPECT_FLOAT_EQ(fill.uv.u0, c.uv.u0);
    EXPECT_FLOAT_EQ(fill.uv.v0, c.uv.v0);
    EXPECT_FLOAT_EQ(fill.uv.u1, c.uv.u1);
    EXPECT_FLOAT_EQ(fill.uv.v1, c.uv.v1);
  }
  draw::LinearFill none;
  // A negative amount leaves nothing to draw, which the false result tells the caller.
  EXPECT_FALSE(draw::LinearFillPart({0, 0, 100, 40}, -1, false, false, none));
}

TEST(QuadShapesTest, RadialFillsSweepClockwiseFromTheTop) {
  // Points are fractions of the sprite's box with y down. A quarter turn has 90 / 5 = 18 steps, so
  // 19 rim points, and the centre makes 20.
  auto quarter = draw::RadialFanPoints(0.25f);
  ASSERT_EQ(quarter.size(), 20u);  // the centre and 18 steps of 5 degrees
  EXPECT_EQ(quarter[0], (Vec2{0.5f, 0.5f}));
  EXPECT_NEAR(quarter[1].x, 0.5f, 1e-5);
  EXPECT_NEAR(quarter[1].y, 0, 1e-5);
  EXPECT_NEAR(quarter.back().x, 1, 1e-5);  // a quarter turn ends on the right
  EXPECT_NEAR(quarter.back().y, 0.5f, 1e-5);
  EXPECT_TRUE(draw::RadialFanPoints(0).empty());
  // Scales a fraction to the box: 10 + 0.5 * 100 = 60 and 20 + 1 * 50 = 70.
  EXPECT_EQ(draw::RectPoint({10, 20, 100, 50}, {0.5f, 1}), (Vec2{60, 70}));
}

TEST(QuadShapesTest, PolylinesGetRoundJointsOnlyWhenOpaque) {
  draw::PolylineShape line;
  // The repeated point has no direction to give a segment. With a width of 4, the sides of the
  // first segment lie 2 above and 2 below its line.
  draw::PolylineQuads({{0, 0}, {10, 0}, {10, 0}, {10, 10}}, 4, 1, line);
  ASSERT_EQ(line.segments.size(), 2u);  // the empty segment is left out
  ExpectCorners(line.segments[0], {0, 2}, {10, -2});
  EXPECT_EQ(line.joints.size(), 2u);
  // A joint overlaps its segments, and with a translucent colour the overlap would be blended
  // twice and show. The same shape is passed in again, so each call must also clear what the
  // former one left.
  draw::PolylineQuads({{0, 0}, {10, 0}, {10, 10}}, 4, 0.5f, line);
  EXPECT_TRUE(line.joints.empty());
  draw::PolylineQuads({{0, 0}, {10, 0}}, 0, 1, line);
  EXPECT_TRUE(line.segments.empty());
}

// Only alpha is set, to 255 or 0, since visibility is what the outline is built from.
std::vector<uint8_t> Texels(int size, const std::function<bool(int, int)>& shows) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size) * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) rgba[static_cast<size_t>(y * size + x) * 4 + 3] = shows(x, y) ? 255 : 0;
  return rgba;
}

// Twice the area of a polygon (shoelace).
float Area(const draw::SpriteOutline& o) {
  float twice = 0;
  for (int i = 0; i < o.count; ++i) {
    // The remainder joins the last point to the first and closes the polygon; an outline without
    // points skips the loop and gives 0.
    Vec2 a = o.points[i], b = o.points[(i + 1) % o.count];
    twice += a.x * b.y - b.x * a.y;
  }
  // Halving the absolute sum gives the area itself for either direction of the points, with the
  // whole sprite being 1.
  return std::abs(twice) / 2;
}

TEST(SpriteOutlineTest, TheOctagonHoldsEveryVisibleTexelAndCutsClearCorners) {
  const int size = 64;
  auto disc = Texels(size, [](int x, int y) { return (x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f) < 30 * 30; });
  draw::SpriteOutline outline = draw::TightOutline(disc, size, size);
  ASSERT_EQ(outline.count, 8);
  EXPECT_LT(Area(outline), 0.9f);  // a disc's clear corners stay out
  // The disc alone covers about 3.14 * 30 * 30 / (64 * 64) = 0.69 of the sprite, so an outline
  // that holds it has to be a little larger.
  EXPECT_GT(Area(outline), 0.7f);
  // Every visible texel's centre lies inside (on the inner side of every edge, clockwise).
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (!disc[static_cast<size_t>(y * size + x) * 4 + 3]) continue;
      Vec2 p{(x + 0.5f) / size, (y + 0.5f) / size};
      for (int i = 0; i < 8; ++i) {
        Vec2 a = outline.points[i], b = outline.points[(i + 1) % 8];
        // The cross product is zero or more when the point is on the inner side of a clockwise
        // edge, with y down; the small tolerance allows for float rounding.
        ASSERT_GE((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x), -1e-6f) << x << "," << y << " edge " << i;
      }
    }
  auto corner = Texels(size, [](int x, int y) { return x < 8 && y < 8; });
  // The visible square is 8 * 8 of 64 * 64 texels, about 0.016 of the sprite.
  EXPECT_LT(Area(draw::TightOutline(corner, size, size)), 0.03f);  // padding around art stays out
  // With no visible texel there is no outline at all, while a full sprite keeps its whole area.
  EXPECT_EQ(draw::TightOutline(Texels(size, [](int, int) { return false; }), size, size).count, 0);
  EXPECT_NEAR(Area(draw::TightOutline(Texels(size, [](int, int) { return true; }), size, size)), 1, 1e-6);
}

// Outline points are given in texture coordinates, so they have to be carried onto the quad's
// corners after the turn: (0.5, 0.5) stays at the centre and (0, 0) goes wherever corner 0 went.
TEST(SpriteOutlineTest, TexturePointsFollowTheTurnedQuad) {
  draw::ShapeQuad quad = draw::SpriteQuad({100, 100}, {20, 10}, 90);
  Vec2 centre = draw::CornerPoint(quad.corners, {0.5f, 0.5f});
  EXPECT_NEAR(centre.x, 100, 1e-4);
  EXPECT_NEAR(centre.y, 100, 1e-4);
  Vec2 topLeft = draw::CornerPoint(quad.corners, {0, 0});
  EXPECT_NEAR(topLeft.x, quad.corners[0].x, 1e-4);
  Vec2 bottomRight = draw::CornerPoint(quad.corners, {1, 1});
  EXPECT_NEAR(bottomRight.y, quad.corners[2].y, 1e-4);
}

// Stands in for a real font: a character is half the pixel size wide, so 10 at size 20, and a line
// is as high as the size.
draw::TextPlacer TenPerCharacterPlacer() {
  return draw::TextPlacer(
      [](const std::string& s, int size, bool) { return static_cast<float>(s.size()) * static_cast<float>(size) / 2; },
      [](int size) { return static_cast<float>(size); });
}

TEST(TextPlacementTest, LinesAreAlignedInTheBoxOnWholePixels) {
  auto runs = engine::ParseRichText("AB\nABCD", engine::Color::White());
  draw::TextStyle style;
  style.pixelSize = 20;  // 10 pixels a character, lines 20 high
  style.alignment = engine::TextAlignment::MiddleCenter;
  // Two lines are 40 high, so they start at (100.5 - 40) / 2 = 30.25, rounded to 30. "AB" is 20
  // wide and starts at 40, "ABCD" is 40 wide and starts at 30.
  auto placed = TenPerCharacterPlacer().Place(runs, {0, 0, 100, 100.5f}, style);
  ASSERT_EQ(placed.origins.size(), 2u);
  EXPECT_EQ(placed.origins[0], (Vec2{40, 30}));
  EXPECT_EQ(placed.origins[1], (Vec2{30, 50}));
  style.alignment = engine::TextAlignment::LowerRight;
  placed = TenPerCharacterPlacer().Place(runs, {0, 0, 100, 100}, style);
  EXPECT_EQ(placed.origins[1], (Vec2{60, 80}));
}

TEST(TextPlacementTest, AutoSizeShrinksUntilTheTextFitsButNotBelowItsMinimum) {
  auto runs = engine::ParseRichText("ABCDEFGHIJ", engine::Color::White());
  draw::TextStyle style;
  style.pixelSize = 40;  // 200 wide
  style.minPixelSize = 10;
  // Ten characters are 200 wide at size 40 and just fit a width of 100 at size 20.
  EXPECT_LE(TenPerCharacterPlacer().FittingSize(runs, {0, 0, 100, 100}, style), 20);
  // Fitting a width of 10 would need size 2, so the minimum of 10 wins and the text runs over.
  EXPECT_EQ(TenPerCharacterPlacer().FittingSize(runs, {0, 0, 10, 100}, style), 10);
  // A minimum of 0 turns shrinking off, and the full size is kept even though the text does not
  // fit.
  style.minPixelSize = 0;
  EXPECT_EQ(TenPerCharacterPlacer().FittingSize(runs, {0, 0, 10, 100}, style), 40);
}

// The outline multiplies its own alpha, the run's and the style's, 0.8 * 0.5 * 0.5 = 0.2, so it
// fades with the letters. The letters take 0.5 * 0.5 = 0.25, and their red stays 1 because colour
// is not multiplied by alpha here.
TEST(TextPlacementTest, OutlinesTakeThePieceAlphaAndEverythingTheStyleAlpha) {
  draw::TextStyle style;
  style.outlineColor = {0, 0, 0, 0.8f};
  style.alpha = 0.5f;
  engine::TextRun run;
  run.color = {1, 0, 0, 0.5f};
  EXPECT_FLOAT_EQ(draw::PieceColor(style, run, true).a, 0.8f * 0.5f * 0.5f);
  EXPECT_FLOAT_EQ(draw::PieceColor(style, run, false).a, 0.25f);
  EXPECT_FLOAT_EQ(draw::PieceColor(style, run, false).r, 1);
}

// Square art in a 100 by 50 box becomes 50 by 50 with 25 free on each side. Art of 64 by 32 in a
// 50 by 100 box becomes 50 by 25, placed at (100 - 25) / 2 = 37.5.
TEST(UiGeometryTest, PreservedAspectIsCentredInTheBox) {
  ScreenRect wide = draw::FitAspect({0, 0, 100, 50}, 64, 64);
  EXPECT_FLOAT_EQ(wide.x, 25);
  EXPECT_FLOAT_EQ(wide.width, 50);
  ScreenRect tall = draw::FitAspect({0, 0, 50, 100}, 64, 32);
  EXPECT_FLOAT_EQ(tall.y, 37.5f);
  EXPECT_FLOAT_EQ(tall.height, 25);
  // A height of 0 has no aspect ratio to keep, so the box comes back unchanged.
  EXPECT_FLOAT_EQ(draw::FitAspect({1, 2, 3, 4}, 64, 0).width, 3);  // no art: as it was
}

}  // namespace
}  // namespace frontendtest
