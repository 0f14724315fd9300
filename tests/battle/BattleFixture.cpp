/*
 * Builds the battle scene the tests share and offers helpers to fill it. The constructor binds the
 * fakes, makes the fighter template, then places the movement system and pool and binds those for
 * the buildings added later. A test adds its buildings, generates paths once they all stand, and
 * steps the scene. SpawnFighter skips the sending and takes a fighter straight from the pool.
 */
#include "BattleFixture.h"

namespace battle_test {

using engine::GameObject;
using engine::Vec3;

BattleFixture::BattleFixture() {
  container.Bind<IMatchState>(match);
  container.Bind<ILevelHost>(levelHost);

  deathEffectTemplate = std::make_unique<GameObject>("DeathEffect");
  fighterTemplate = std::make_unique<GameObject>("Fighter");
  Fighter& prefab = fighterTemplate->AddComponent<Fighter>();
  prefab.SetDeathEffect(engine::Ref<GameObject>(*deathEffectTemplate));

  auto systems = std::make_unique<GameObject>("Systems");
  systems->AddComponent<FighterMovementSystem>();
  systems->AddComponent<FighterPool>();
  // The two systems can be bound only after this call, when they are placed, and must be bound
  // before a building is adopted with the same container.
  GameObject& placed = scene.Adopt(std::move(systems), nullptr, &container);
  movement = placed.GetComponent<FighterMovementSystem>().Get();
  pool = placed.GetComponent<FighterPool>().Get();
  container.Bind<FighterMovementSystem>(*movement);
  container.Bind<FighterPool>(*pool);
}

// Members go in reverse order of declaration, so the scene is torn down while the container,
// templates and fakes still exist.
BattleFixture::~BattleFixture() = default;

Building& BattleFixture::AddBuilding(const std::string& name, Vec3 position, PlayerType owner, float scale) {
  auto tree = std::make_unique<GameObject>(name);
  tree->transform().SetLocalPosition(position);
  tree->transform().SetLocalScale({scale, scale, scale});
  Building& building = tree->AddComponent<Building>();
  building.SetPlayerOnStart(owner);
  tree->AddComponent<Population>();
  tree->AddComponent<Spawner>().SetFighter(fighterTemplate->GetComponent<Fighter>());
  tree->AddComponent<PathHolder>();
  scene.Adopt(std::move(tree), nullptr, &container);
  buildings.emplace_back(building);
  return building;
}

void BattleFixture::GeneratePaths() {
  for (auto& b : buildings) {
    // The caches are made from the list as it stands now, so call this again after adding a
    // building.
    b->GetPathHolder()->ClearAllCache();
    b->GetPathHolder()->GeneratePathCache(buildings);
  }
}

Fighter& BattleFixture::SpawnFighter(PlayerType owner, Vec3 position, Building* target, PathArray path, float speed) {
  Fighter& prefab = *fighterTemplate->GetComponent<Fighter>();
  engine::Ref<Fighter> fighter = pool->Get(prefab, nullptr, position, engine::Quat::Identity());
  // A null target becomes an empty Ref and a null path becomes FarPath.
  fighter->Init(owner, target ? engine::Ref<Building>(*target) : engine::Ref<Building>(), 0.5f,
                path ? path : FarPath(), 1, speed);
  return *fighter;
}

PathArray BattleFixture::FarPath() {
  PathNode far{{1000, 1000, 0}, {1000, 1000, 0}, {}};
  return std::make_shared<const std::vector<PathNode>>(std::vector<PathNode>{far});
}

int BattleFixture::CountRoots(const std::string& name) const {
  int count = 0;
  // The comparison adds 0 or 1. Only roots are looked at, so a child of that name doesn't count.
  for (auto& root : scene.roots()) count += root->name() == name;
  return count;
}

}  // namespace battle_test
