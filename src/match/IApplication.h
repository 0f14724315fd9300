#pragma once
// What the boot loader needs of the application around the game: its version, its
// frame rate, and loading scenes by name on top of the scenes already there.
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "match/SceneLoadOperation.h"

class IApplication : public engine::Object {
 public:
  virtual std::string Version() const = 0;
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;

  virtual bool IsSceneLoaded(const std::string& sceneName) const = 0;
  // Starts loading the scene additively; the operation reports its progress frame by frame.
  virtual std::shared_ptr<SceneLoadOperation> LoadSceneAdditiveAsync(const std::string& sceneName) = 0;
  virtual std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(const std::string& sceneName) = 0;
};
