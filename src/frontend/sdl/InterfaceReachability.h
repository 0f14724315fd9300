#pragma once
// Network reachability as the device reports it: some interface other than the
// loopback is up and has an address. Nothing is sent to find out.
#include "engine/IReachability.h"

namespace frontend {

class InterfaceReachability : public engine::IReachability {
 public:
  bool IsReachable() const override;
};

}  // namespace frontend
