// The frontend's arithmetic without drawing: the window loop's fixed steps, the viewport's bars, line layout of
// rich text, supersampled edges, screenshot names.
#include <gtest/gtest.h>

#include "frontend/sdl/ArtCanvas.h"
#include "frontend/draw/RichTextLayout.h"
#include "frontend/sdl/Screenshot.h"
#include "frontend/sdl/SpriteLibrary.h"
#include "frontend/sdl/StepAccumulator.h"
#include "frontend/sdl/Viewport.h"

namespace frontendtest {
namespace {

using frontend::Viewport;

struct ViewportCase {
  int width, height;
  Viewport expected;
};

TEST(StepAccumulatorTest, PaysOutWholeStepsAndKeepsTheRemainder) {
  frontend::StepAccumulator clock(0.02f, 0.25f);
  struct Case {
    double real;
    int due;
  };
  const Case cases[] = {
      {0.05, 2},    // two steps, 0.01 s banked
      {0.01, 1},    // the remainder completes a third
      {0.005, 0},   // a fast display draws without stepping
      {-1.0, 0},    // a clock that went back banks nothing
      {0.015, 1},
      {10.0, 12},   // a stall: capped at 0.25 s, the rest of the time is dropped
      {0.0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(clock.Add(c.real), c.due) << "after " << c.real << " s";
  EXPECT_EQ(clock.Step(), 0.02f);
}

TEST(StepAccumulatorTest, OverManyDrawnFramesTheGameKeepsPaceWithTheWallClock) {
  for (double display : {1.0 / 30, 1.0 / 60, 1.0 / 75, 1.0 / 144}) {
    frontend::StepAccumulator clock(1.f / 60, 0.25f);
    int steps = 0;
    for (int frame = 0; frame < 1200; ++frame) steps += clock.Add(display);
    EXPECT_NEAR(steps, 1200 * display * 60, 1.0) << "display at " << 1 / display << " Hz";
  }
}

TEST(ViewportTest, FillsTheWindowBetweenPortraitAndLandscapeAndBarsBeyond) {
  const std::vector<ViewportCase> cases = {
      {540, 960, {0, 0, 540, 960}},      // the phone shape
      {1920, 1080, {0, 0, 1920, 1080}},  // 16:9
      {800, 800, {0, 0, 800, 800}},      // anything in between
      {540, 1200, {0, 120, 540, 960}},   // taller than 9:16: bars above and below
      {3000, 1000, {611, 0, 1778, 1000}},  // wider than 16:9: bars at the sides
      {0, 0, {0, 0, 0, 0}},              // a minimised window
  };
  for (const auto& c : cases)
    EXPECT_EQ(Viewport::Fit(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(ViewportTest, OutputPointsBecomeViewportPoints) {
  Viewport v{611, 0, 1778, 1000};
  EXPECT_EQ(v.ToScreen({611, 10}), (engine::Vec2{0, 10}));
}

draw::TextMeasure TenPerCharacter() {
  draw::TextMeasure m;
  m.width = [](const std::string& s, bool bold) { return static_cast<float>(s.size()) * (bold ? 12.f : 10.f); };
  m.iconSize = 20;
  return m;
}

std::vector<std::string> LineTexts(const std::vector<draw::TextLine>& lines) {
  std::vector<std::string> texts;
  for (const auto& line : lines) {
    std::string text;
    for (const auto& piece : line.pieces) text += piece.run.IsSprite() ? "@" : piece.run.text;
    texts.push_back(text);
  }
  return texts;
}

TEST(RichTextLayoutTest, PlacesRunsAndIconsOneAfterAnother) {
  auto runs = engine::ParseRichText("150 <sprite=0> <b>x3</b>", engine::Color::White());
  auto lines = draw::LayoutRichText(runs, TenPerCharacter(), 0);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].pieces.size(), 4u);
  EXPECT_FLOAT_EQ(lines[0].pieces[1].x, 40);      // after "150 "
  EXPECT_FLOAT_EQ(lines[0].pieces[2].x, 60);      // the icon is 20 wide
  EXPECT_FLOAT_EQ(lines[0].width, 60 + 10 + 24);  // " " then bold "x3"
}

TEST(RichTextLayoutTest, WrapsAtWordsAndAtNewlines) {
  auto runs = engine::ParseRichText("WAIT FOR <color=white>PLAYERS</color> NOW\nOK", engine::Color::White());
  auto lines = draw::LayoutRichText(runs, TenPerCharacter(), 100);
  EXPECT_EQ(LineTexts(lines), (std::vector<std::string>{"WAIT FOR ", "PLAYERS ", "NOW", "OK"}));
  EXPECT_EQ(LineTexts(draw::LayoutRichText(runs, TenPerCharacter(), 0)),
            (std::vector<std::string>{"WAIT FOR PLAYERS NOW", "OK"}));
  EXPECT_FLOAT_EQ(draw::WidestLine(draw::LayoutRichText(runs, TenPerCharacter(), 0)), 200);
}

TEST(RichTextLayoutTest, AWordLongerThanTheLineStaysWhole) {
  auto runs = engine::ParseRichText("ANTIDISESTABLISHMENT", engine::Color::White());
  auto lines = draw::LayoutRichText(runs, TenPerCharacter(), 50);
  EXPECT_EQ(LineTexts(lines), (std::vector<std::string>{"ANTIDISESTABLISHMENT"}));
}

TEST(ArtCanvasTest, EdgesAreAntiAliasedAndTheRestIsSolidOrClear) {
  frontend::ArtCanvas canvas(32, 32);
  canvas.Fill(frontend::art::Circle({0, 0}, 0.8f), engine::Color::White());
  auto pixels = canvas.Pixels();
  auto alpha = [&](int x, int y) { return pixels[static_cast<size_t>((y * 32 + x) * 4 + 3)]; };
  EXPECT_EQ(alpha(16, 16), 255);
  EXPECT_EQ(alpha(0, 0), 0);
  int partial = 0;
  for (int x = 0; x < 32; ++x) partial += alpha(x, 16) > 0 && alpha(x, 16) < 255;
  EXPECT_GE(partial, 2) << "both edges of the row are soft";
  EXPECT_EQ(pixels[static_cast<size_t>((16 * 32 + 3) * 4)], 255) << "edge pixels keep the colour, only alpha drops";
}

TEST(ArtCanvasTest, LaterShapesPaintOverEarlierOnes) {
  frontend::ArtCanvas canvas(8, 8);
  canvas.Fill(frontend::art::Box({0, 0}, {2, 2}), {1, 0, 0, 1});
  canvas.Fill(frontend::art::Box({0, 0}, {2, 2}), {0, 0, 1, 0.5f});
  auto pixels = canvas.Pixels();
  EXPECT_NEAR(pixels[0], 128, 1);
  EXPECT_NEAR(pixels[2], 128, 1);
  EXPECT_EQ(pixels[3], 255);
}

TEST(SpriteLibraryTest, SmallerCopiesAverageOnlyWhatIsVisible) {
  // A red opaque pixel next to three clear ones of another colour: the half-size pixel
  // stays red at a quarter alpha, not a muddy mix.
  std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0};
  auto half = frontend::SpriteLibrary::HalfSize(pixels, 2, 2);
  EXPECT_EQ(half, (std::vector<uint8_t>{255, 0, 0, 64}));
}

TEST(ScreenshotNameTest, NamesStayInsideTheFolder) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"battle-01", "battle-01"}, {"../../etc/passwd", "_.._etc_passwd"}, {"/tmp/x", "_tmp_x"},
      {"..", "shot"},             {"", "shot"},                           {"win screen", "win_screen"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(frontend::SafeShotName(name), expected) << name;
}

}  // namespace
}  // namespace frontendtest
