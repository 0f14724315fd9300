/*
 * Checks an address by its length and scheme, then its characters, then the host cut out of it.
 */
#include "services/HttpsAddress.h"

#include <string_view>

namespace {
constexpr std::string_view SCHEME = "https://";
constexpr size_t MAX_LENGTH = 2048;

bool IsAllowed(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u <= 0x20 || u >= 0x7f) return false;  // controls, space, non-ASCII (percent-encode those)
  return std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
}
}  // namespace

bool IsHttpsAddress(const std::string& address) {
  // The scheme must be in lower case, and an address of exactly 2048 characters still passes.
  if (address.size() > MAX_LENGTH || address.compare(0, SCHEME.size(), SCHEME) != 0) return false;
  for (char c : address)
    if (!IsAllowed(c)) return false;
  std::string_view rest(address);
  rest.remove_prefix(SCHEME.size());
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, hostEnd);
  return !host.empty() && host.find('@') == std::string_view::npos && host.front() != '.' && host.front() != ':';
}
