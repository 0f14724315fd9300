#pragma once
// Whether the device reports any network reachability right now. Only asked, never
// used to send anything.
#include "engine/Ref.h"

namespace engine {

class IReachability : public Object {
 public:
  virtual bool IsReachable() const = 0;
};

// A fixed answer: headless runs and scenarios ("online").
class FixedReachability : public IReachability {
 public:
  explicit FixedReachability(bool online) : _online(online) {}
  bool IsReachable() const override { return _online; }
  void Set(bool online) { _online = online; }

 private:
  bool _online;
};

}  // namespace engine
