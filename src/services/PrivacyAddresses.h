#pragma once
// The privacy-policy and terms pages, from the services' settings (https:// only;
// an empty one is not offered).
#include <string>

#include "engine/Ref.h"

class PrivacyAddresses : public engine::Object {
 public:
  PrivacyAddresses(std::string privacyUrl, std::string termUrl)
      : PrivacyUrl(std::move(privacyUrl)), TermUrl(std::move(termUrl)) {}
  const std::string PrivacyUrl;
  const std::string TermUrl;
};
