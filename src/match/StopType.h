#pragma once
// How a match ended.
#include <cstdint>

enum class StopType : int32_t { Win = 0, Lose = 1, Break = 2 };
