#pragma once
// Opening an address in the device's browser or store app.
#include <string>

#include "engine/Ref.h"

namespace engine {

class IUrlOpener : public Object {
 public:
  virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace engine
