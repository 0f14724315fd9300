/*
 * Registers the battle components by name, most of them with a function that reads their editor
 * fields from a template. Single values go to a setter through Apply or a checked variant. Values
 * that a setter takes together are first gathered in a shared struct by Field, then handed over by
 * a callback given to Then. Some setters are called only if their keys were written, which leaves
 * the component's own defaults in place otherwise.
 */
#include "battle/BattleComponents.h"

#include <memory>
#include <vector>

#include "battle/Building.h"
#include "battle/BuildingPackScaleSetter.h"
#include "battle/BuildingVisual.h"
#include "battle/DestroyMe.h"
#include "battle/EnviromentColorSetter.h"
#include "battle/Fighter.h"
#include "battle/FighterMovementSystem.h"
#include "battle/FighterPool.h"
#include "battle/GrowthInformer.h"
#include "battle/PathHolder.h"
#include "battle/Population.h"
#include "battle/Spawner.h"
#include "battle/Tower.h"
#include "engine/ComponentRegistry.h"

using engine::Ref;
using engine::TemplateFieldReader;

namespace {

// Bounds for values read from templates; the readers below pass them to the range checks.
constexpr float MAX_FIGHTER_RADIUS = 10;
constexpr float MIN_FIGHTER_SPEED = 0.01f;
constexpr float MAX_FIGHTER_SPEED = 1000;
constexpr float MAX_TOWER_RADIUS = 1000;
constexpr float MAX_FIRE_RATE = 1000;  // shots per second; one a frame at most anyway

// The building's editor fields that its setters take together; initial values as authored.
struct BuildingLooks {
  Ref<engine::SpriteRenderer> selection;
  Ref<engine::SpriteRenderer> aim;
  engine::Color aimEnemy{1, 0.3f, 0.3f, 1};
  engine::Color aimAllied{0.3f, 1, 0.3f, 1};
  Ref<engine::TextLabel> debugText;
  bool isDebugEnabled = false;
};

// Tells a key that is present from one left out, which the value alone cannot show: a field may be
// written with the same value as its default.
bool AnyWritten(const TemplateFieldReader& reader, std::initializer_list<const char*> keys) {
  for (const char* key : keys)
    if (reader.Node().Has(key)) return true;
  return false;
}

void ReadBuilding(Building& building, TemplateFieldReader& reader) {
  reader.Apply<PlayerType>("_playerOnStart", [&building](PlayerType owner) { building.SetPlayerOnStart(owner); });
  // Shared with the callback below, so the fields stay alive even when it runs after this function
  // has returned. A local struct captured by reference would dangle.
  auto looks = std::make_shared<BuildingLooks>();
  reader.Field("_selectionSprite", looks->selection).Field("_aimSprite", looks->aim);
  reader.Field("_aimEnemyColor", looks->aimEnemy).Field("_aimAlliedColor", looks->aimAllied);
  reader.Field("_debugText", looks->debugText).Field("_isDebugEnabled", looks->isDebugEnabled);
  // Worked out now and captured as a plain bool, so the callback does not need the reader.
  bool colors = AnyWritten(reader, {"_aimEnemyColor", "_aimAlliedColor"});
  reader.Then([&building, looks, colors] {
    building.SetRings(looks->selection, looks->aim);
    // Skipped when neither color is written, which keeps the building's own. When just one is
    // written, the other comes from the initial value in BuildingLooks.
    if (colors) building.SetRingColors(looks->aimEnemy, looks->aimAllied);
    building.SetDebugText(looks->debugText, looks->isDebugEnabled);
  });
}

void ReadFighter(Fighter& fighter, TemplateFieldReader& reader) {
  reader.ApplyInRange<float>("_radius", 0, MAX_FIGHTER_RADIUS, [&fighter](float radius) { fighter.SetRadius(radius); });
  // Separate from _radius: writing one does not change the other here, though both share the same
  // upper bound.
  reader.ApplyInRange<float>("_colliderRadius", 0, MAX_FIGHTER_RADIUS,
                             [&fighter](float radius) { fighter.SetColliderRadius(radius); });
  // A fighter that does not move never arrives, and the match never ends.
  reader.ApplyInRange<float>("_speed", MIN_FIGHTER_SPEED, MAX_FIGHTER_SPEED,
                             [&fighter](float speed) { fighter.SetSpeed(speed); });
  reader.Apply<Ref<engine::GameObject>>("_deathEffect",
                                        [&fighter](Ref<engine::GameObject> effect) { fighter.SetDeathEffect(effect); });
}

// The first two have no initial value here because ReadTower fills them from the tower itself.
struct TowerShooting {
  float radius;
  float fireRate;
  float shootRayMultiplier = 2;
};

struct TowerNodes {
  Ref<engine::GameObject> gunHolder, gunTriangleVisual, gunPoint, towerRadius;
};

void ReadTower(Tower& tower, TemplateFieldReader& reader) {
  // Configure takes all three numbers at once, so those not written need a sensible value. A
  // template with just _radius 5 passes 5, the tower's present fire rate and the multiplier 2.
  auto shooting = std::make_shared<TowerShooting>(TowerShooting{tower.Radius(), tower.FireRate()});
  reader.Field("_radius", shooting->radius).Field("_fireRate", shooting->fireRate);
  reader.Field("_shootRayMultiplier", shooting->shootRayMultiplier);
  reader.InRange("_radius", shooting->radius, 0.f, MAX_TOWER_RADIUS);
  reader.Check("_fireRate", shooting->fireRate > 0, "must be above 0");  // its inverse is the pause between shots
  reader.InRange("_fireRate", shooting->fireRate, 0.f, MAX_FIRE_RATE);
  reader.InRange("_shootRayMultiplier", shooting->shootRayMultiplier, 0.f, 100.f);
  // With none of the three keys written, Configure is not called and the tower keeps its settings.
  if (AnyWritten(reader, {"_radius", "_fireRate", "_shootRayMultiplier"}))
    reader.Then([&tower, shooting] { tower.Configure(shooting->radius, shooting->fireRate, shooting->shootRayMultiplier); });
  // Layers by number: [8, 9, 10].
  reader.Apply<std::vector<int>>("_layerMask", [&tower](const std::vector<int>& layers) {
    // Starts from 0, so the list replaces the tower's mask and does not add to it; an empty list
    // gives a mask with no layers.
    engine::LayerMask mask = 0;
    for (int layer : layers) mask |= engine::LayerBit(layer);
    tower.SetLayerMask(mask);
  });
  // The four references travel together because SetNodes takes them in one call; the shared struct
  // keeps them until the callback runs.
  auto nodes = std::make_shared<TowerNodes>();
  reader.Field("_gunHolder", nodes->gunHolder).Field("_gunTriangleVisual", nodes->gunTriangleVisual);
  reader.Field("_gunPoint", nodes->gunPoint).Field("_towerRadius", nodes->towerRadius);
  // Unlike Configure above, this is registered whether or not the keys were written. The argument
  // order must match SetNodes: the four have the same type, so the compiler would not notice a
  // swap.
  reader.Then([&tower, nodes] { tower.SetNodes(nodes->gunHolder, nodes->gunTriangleVisual, nodes->gunPoint, nodes->towerRadius); });
}

struct GrowthNodes {
  Ref<engine::GameObject> holder, plus, pause;
};

void ReadGrowthInformer(GrowthInformer& informer, TemplateFieldReader& reader) {
  auto nodes = std::make_shared<GrowthNodes>();
  reader.Field("_holder", nodes->holder).Field("_plusObject", nodes->plus).Field("_pauseObject", nodes->pause);
  // Holder, plus and pause also share one type, so their order matters here too.
  reader.Then([&informer, nodes] { informer.SetNodes(nodes->holder, nodes->plus, nodes->pause); });
  reader.Apply<std::vector<engine::Vec3>>("_levelPositions", [&informer](std::vector<engine::Vec3> positions) {
    informer.SetLevelPositions(std::move(positions));
  });
}

// Reads one float field through a setter, after checking it.
template <typename C, typename Set>
void ReadChecked(TemplateFieldReader& reader, const char* key, float initial, bool (*valid)(float), const char* rule,
                 C& component, Set set) {
  // On the heap for the callback's sake: it reads the value through the shared pointer after this
  // function's locals may be gone. The initial value stays if the key is absent.
  auto value = std::make_shared<float>(initial);
  reader.Field(key, *value);
  reader.Check(key, valid(*value), rule);
  // The setter runs only for a value that was written and passes the rule. A _liveTime of -1 fails
  // the check and never reaches the component; a missing key leaves the component untouched.
  if (reader.Node().Has(key) && valid(*value)) reader.Then([&component, set, value] { (component.*set)(*value); });
}

// A NaN fails both tests, since its comparisons are false. Zero passes this one but not Positive,
// so a duration may be 0 and a scale may not.
bool NotNegative(float v) { return v >= 0; }
bool Positive(float v) { return v > 0; }

// No limits are set here: a negative or zero speed goes to the setter as written.
void ReadSimpleRotator(SimpleRotator& rotator, TemplateFieldReader& reader) {
  reader.Apply<engine::Vec3>("_rotation", [&rotator](engine::Vec3 r) { rotator.SetRotation(r); });
  reader.Apply<float>("_speed", [&rotator](float speed) { rotator.SetSpeed(speed); });
  reader.Apply<SimpleRotator::Space>("_space", [&rotator](SimpleRotator::Space space) { rotator.SetSpace(space); });
}

void RegisterVisuals(engine::ComponentRegistry& registry) {
  registry.Register<GrowthInformer>("GrowthInformer", ReadGrowthInformer);
  registry.Register<BuildingVisual>("BuildingVisual", [](BuildingVisual& visual, TemplateFieldReader& reader) {
    // The component's present value serves as the initial one, so its default is kept in one
    // place, the class itself.
    ReadChecked(reader, "_effectDuration", visual.EffectDuration(), NotNegative, "must not be negative", visual,
                &BuildingVisual::SetEffectDuration);
  });
  registry.Register<BuildingPackScaleSetter>("BuildingPackScaleSetter",
                                             [](BuildingPackScaleSetter& setter, TemplateFieldReader& reader) {
                                               ReadChecked(reader, "_scale", setter.Scale(), Positive, "must be above 0",
                                                           setter, &BuildingPackScaleSetter::SetScaleValue);
                                             });
  registry.Register<DestroyMe>("DestroyMe", [](DestroyMe& destroy, TemplateFieldReader& reader) {
    ReadChecked(reader, "_liveTime", destroy.LiveTime(), NotNegative, "must not be negative", destroy,
                &DestroyMe::SetLiveTime);
  });
  registry.Register<SimpleRotator>("SimpleRotator", ReadSimpleRotator);
  // Registered without a reader function, so no fields are read for it in this code.
  registry.Register<EnviromentColorSetter>("EnviromentColorSetter");
}

}  // namespace

// The strings are the names the types are registered under, so renaming a class must not change
// them while templates still use the old name.
void RegisterBattleComponents(engine::ComponentRegistry& registry) {
  registry.Register<Building>("Building", ReadBuilding);
  registry.Register<Population>("Population", [](Population& population, TemplateFieldReader& reader) {
    reader.Apply<Ref<engine::TextLabel>>("_populationText",
                                         [&population](Ref<engine::TextLabel> label) { population.SetPopulationText(label); });
  });
  registry.Register<Spawner>("Spawner", [](Spawner& spawner, TemplateFieldReader& reader) {
    reader.Apply<Ref<Fighter>>("_fighter", [&spawner](Ref<Fighter> fighter) { spawner.SetFighter(fighter); });
  });
  // This one and the two systems below also come without a reader function.
  registry.Register<PathHolder>("PathHolder");
  registry.Register<Fighter>("Fighter", ReadFighter);
  registry.Register<Tower>("Tower", ReadTower);
  registry.Register<FighterMovementSystem>("FighterMovementSystem");
  registry.Register<FighterPool>("FighterPool");
  RegisterVisuals(registry);
}
