#pragma once
// What the match controller needs from the advertising manager.
#include <string>

#include "engine/Ref.h"

class IAdvertisement : public engine::Object {
 public:
  virtual void ShowBanner(const std::string& inGamePlacement) = 0;
};
