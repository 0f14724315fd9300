#pragma once
// No ad network: a banner request shows nothing.
#include "match/IAdvertisement.h"

class NullAdvertisement : public IAdvertisement {
 public:
  void ShowBanner(const std::string&) override {}
};
