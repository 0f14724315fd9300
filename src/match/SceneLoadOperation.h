#pragma once
// One scene load or unload under way, shared between the application that does it
// and whoever waits for it. A load whose activation is held back stops at progress
// 0.9 until allowSceneActivation is set; the application then finishes it.
struct SceneLoadOperation {
  float progress = 0;  // 0 to 1
  bool isDone = false;
  bool allowSceneActivation = true;
};
