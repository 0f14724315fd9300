#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "bot/BotUtility.h"
#include "bot/ContactPieces.h"
#include "bot/PathTrack.h"

namespace {

using Quarnel::Bot::V3::BotUtility;
using Quarnel::Bot::V3::ContactPieces;
using Quarnel::Bot::V3::GroupModel;
using Quarnel::Bot::V3::PathTrack;

struct Group {
  std::vector<ContactPieces::Piece> Pieces;
  ContactPieces::Box Box;
};

// A train on a bent path of three random points around (cx, cy).
Group RandomGroup(std::mt19937& rng, float cx, float cy) {
  std::uniform_real_distribution<float> offset(-6, 6);
  std::uniform_real_distribution<float> amount(0.5f, 40);
  std::uniform_real_distribution<float> unit(0.3f, 2.5f);
  auto points = std::make_shared<std::vector<engine::Vec3>>();
  for (int i = 0; i < 3; ++i) points->push_back({cx + offset(rng), cy + offset(rng), 0});
  PathTrack track(points);
  GroupModel::TrainShape shape{amount(rng), unit(rng), unit(rng), unit(rng), track.Length() * unit(rng) / 2};
  Group g;
  g.Box = ContactPieces::Cut(shape, track, 5, g.Pieces);
  return g;
}

BotUtility::Polygon PolygonOf(const ContactPieces::Piece& p) { return BotUtility::Polygon(p.Corners); }

// The screens may only rule out what the plain separating-axes test finds apart, and the
// pairs Touches lists are exactly the touching ones, in order. Groups are placed from
// overlapping to far apart, so that the screens both fail and succeed.
TEST(ContactPieces, ScreensRuleOutOnlyPiecesThePlainTestFindsApart) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> spread(0, 9);
  int touching = 0;
  int screened = 0;
  for (int trial = 0; trial < 400; ++trial) {
    Group a = RandomGroup(rng, 100, -50);
    Group b = RandomGroup(rng, 100 + spread(rng), -50 + spread(rng) / 3);
    std::vector<ContactPieces::Touch> expected;
    for (size_t s = 0; s < a.Pieces.size(); ++s)
      for (size_t u = 0; u < b.Pieces.size(); ++u) {
        bool touches = BotUtility::IsRectanglesIntersecting(PolygonOf(a.Pieces[s]), PolygonOf(b.Pieces[u]));
        ASSERT_EQ(ContactPieces::IsTouching(a.Pieces[s], b.Pieces[u]), touches) << trial;
        if (!touches) continue;
        expected.push_back({static_cast<int>(s), static_cast<int>(u)});
        EXPECT_FALSE(ContactPieces::IsCertainlyApart(a.Pieces[s], b.Box)) << trial;
        EXPECT_FALSE(ContactPieces::IsCertainlyApart(b.Pieces[u], a.Box)) << trial;
      }
    bool apart = ContactPieces::AreCertainlyApart(a.Pieces.data(), a.Pieces.size(), b.Box);
    if (apart) ++screened;
    if (!expected.empty()) ++touching;
    EXPECT_FALSE(apart && !expected.empty()) << trial;
    std::vector<ContactPieces::Touch> found;
    ContactPieces::Touches(a.Pieces.data(), a.Pieces.size(), a.Box, b.Pieces.data(), b.Pieces.size(), b.Box, found);
    ASSERT_EQ(found.size(), expected.size()) << trial;
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].First, expected[i].First) << trial;
      EXPECT_EQ(found[i].Second, expected[i].Second) << trial;
    }
  }
  EXPECT_GT(touching, 40) << screened;  // the cases test both ways
  EXPECT_GT(screened, 40) << touching;
}

// A box holding a corner that is not a number bounds nothing: no piece is screened out.
TEST(ContactPieces, AGroupWithANonFiniteCornerIsNeverScreenedOut) {
  std::mt19937 rng(5);
  Group a = RandomGroup(rng, 0, 0);
  auto points = std::make_shared<std::vector<engine::Vec3>>(
      std::vector<engine::Vec3>{{500, 500, 0}, {std::numeric_limits<float>::infinity(), 500, 0}});
  PathTrack track(points);
  std::vector<ContactPieces::Piece> far;
  ContactPieces::Box box = ContactPieces::Cut({10, 1, 1, 1, 1}, track, 5, far);
  ASSERT_FALSE(far.empty());
  EXPECT_FALSE(ContactPieces::AreCertainlyApart(a.Pieces.data(), a.Pieces.size(), box));
}

}  // namespace
