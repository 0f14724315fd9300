#pragma once
// Runs a callable and turns an escaping exception into its message, so that work on a
// pool never takes the process down. The caller decides how to log it.
#include <exception>
#include <optional>
#include <string>

namespace engine {

template <typename F>
std::optional<std::string> GuardedCall(F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return std::string(e.what());
  } catch (...) {
    return std::string("non-standard exception");
  }
  return std::nullopt;
}

}  // namespace engine
