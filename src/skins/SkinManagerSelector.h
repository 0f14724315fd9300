#pragma once
// The skin manager as level loading sees it. A separate object because the manager
// is a component, and a component that also derived the interface would carry two
// engine Object bases.
#include "match/ISkinSelector.h"

class SkinManager;

class SkinManagerSelector : public ISkinSelector {
 public:
  explicit SkinManagerSelector(SkinManager& manager) : _manager(manager) {}
  void SelectSkins() override;

 private:
  SkinManager& _manager;  // the owner; this object is one of its members
};
