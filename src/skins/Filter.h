#pragma once
// A selection of the catalogue: by ownership, and by groups that a skin must all be in.
#include <string>
#include <vector>

#include "skins/Availability.h"

namespace Quarnel::SkinSystem {

struct Filter {
  Quarnel::SkinSystem::Availability Availability = Quarnel::SkinSystem::Availability::NoMatter;
  std::vector<std::string> Groups;  // empty keeps every group
};

}  // namespace Quarnel::SkinSystem
