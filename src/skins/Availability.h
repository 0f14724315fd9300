#pragma once
// Which skins a filter keeps by ownership.
#include <cstdint>

namespace Quarnel::SkinSystem {

enum class Availability : int32_t { NoMatter = 0, Available = 1, NotAvailable = 2 };

}  // namespace Quarnel::SkinSystem
