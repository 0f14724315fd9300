#pragma once
// One generated path from a building to a target, with the editing aids used while
// authoring (the running game regenerates every path at stage setup).
#include <vector>

#include "battle/PathNode.h"
#include "battle/PathTransform.h"
#include "engine/GameObject.h"

class Building;

struct Way {
  engine::Ref<Building> Target;
  PathArray Path;
  std::vector<PathTransform> ScenePath;  // only while editing
  bool IsEdit = false;

  // Puts a "Container" node under `holder` with a "Left"/"Right" pair per path node.
  void Edit(engine::GameObject& holder);
  // Takes the path from the edited nodes and drops the editing nodes.
  void Save();
  // Moves the edited nodes back to the stored path.
  void Reset();

 private:
  engine::Ref<engine::GameObject> _container;  // holds the editing nodes
};
