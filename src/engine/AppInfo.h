#pragma once
// What the app knows of itself: its version string.
#include <string>

#include "engine/Ref.h"

namespace engine {

class AppInfo : public Object {
 public:
  explicit AppInfo(std::string version) : Version(std::move(version)) {}
  const std::string Version;
};

}  // namespace engine
