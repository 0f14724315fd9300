// The camera's view leaves a bottom strip free (the banner) and keeps its mapping exact.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"

TEST(Camera, ABottomInsetMovesTheViewAboveTheStrip) {
  engine::GameObject object("Camera");
  auto& camera = object.AddComponent<engine::Camera>();
  camera.orthographicSize = 5;
  camera.SetScreenSize({1080, 1920});
  EXPECT_FLOAT_EQ(camera.WorldToScreenPoint({0, 0, 0}).y, 960);
  camera.bottomInset = 0.1f;  // the lowest 192 px are the banner's
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 1728.f / 10);
  EXPECT_FLOAT_EQ(camera.WorldToScreenPoint({0, -5, 0}).y, 1728) << "the view's bottom edge sits on the strip";
  EXPECT_FLOAT_EQ(camera.WorldToScreenPoint({0, 5, 0}).y, 0);
  EXPECT_FLOAT_EQ(camera.Aspect(), 1080.f / 1728);
  for (engine::Vec3 p : {engine::Vec3{1.5f, -2, 0}, engine::Vec3{-3, 4.5f, 0}}) {
    engine::Vec3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
  }
}
