#pragma once
// One entry of the level catalogue: an id and the reference of the level's template.
// A plain value, so the catalogue's copies never touch the authored list.
#include <string>

#include "engine/AssetReference.h"

class Level {
 public:
  Level() = default;
  Level(std::string name, std::string id, engine::AssetReference levelObjectRef);

  // The asset's name, used when a level has to be reported.
  const std::string& Name() const { return _name; }
  const std::string& Id() const { return _id; }
  void SetId(std::string id) { _id = std::move(id); }
  const engine::AssetReference& LevelObjectReference() const { return _levelObjectRef; }

 private:
  std::string _name = "Level";
  std::string _id = "empty";
  engine::AssetReference _levelObjectRef;
};
