/*
 * Walks the system's interface list and stops at the first entry that passes the flag and address
 * family checks; a failed query counts as unreachable.
 */
#include "frontend/sdl/InterfaceReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace frontend {

bool InterfaceReachability::IsReachable() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
    // An entry may have no address, so null is ruled out before the family is read.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
      continue;
    int family = a->ifa_addr->sa_family;
    reachable = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return reachable;
}

}  // namespace frontend
