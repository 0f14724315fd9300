#pragma once
// Puts a building balance into the container: the balance (the upgrades' owner) is no
// engine Object itself. Buildings without one in their container use the default.
#include "battle/IBuildingBalance.h"
#include "engine/Ref.h"

class BuildingBalanceService : public engine::Object {
 public:
  // `balance` must outlive this service; the scene builder owns both.
  explicit BuildingBalanceService(const IBuildingBalance& balance) : _balance(balance) {}
  const IBuildingBalance& Balance() const { return _balance; }

 private:
  const IBuildingBalance& _balance;
};
