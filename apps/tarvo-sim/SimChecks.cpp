/*
 * Builds CLI11 validators that parse the option's text with std::from_chars and return an empty
 * string to accept it or a message to refuse it. The number must use up the whole text, so "5s"
 * fails.
 */
#include "SimChecks.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

CLI::Validator FiniteBetween(double min, double max) {
  std::string range = fmt::format("a number from {:g} to {:g}", min, max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        double value = 0;
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, value);
        // isfinite is needed beside the range test: comparisons with NaN are false, so NaN would
        // pass both `value < min` and `value > max`.
        if (error != std::errc() || stop != end || !std::isfinite(value) || value < min || value > max)
          return fmt::format("{} is not {}", text, range);
        return {};
      },
      range);
}

CLI::Validator UnsignedWhole() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        uint64_t value = 0;
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || error != std::errc() || stop != end)
          return fmt::format("{} is not a whole number from 0 to 18446744073709551615", text);
        return {};
      },
      "UINT64");
}
