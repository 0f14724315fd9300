#pragma once
// Parameters of an analytics event, in the order they were added. A parameter is an
// integer, a text, a flag, or none (std::monostate).
#include <string>
#include <utility>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<std::monostate, int, std::string, bool>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;
