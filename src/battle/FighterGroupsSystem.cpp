/*
 * Keeps a scene's fighter groups in a ring of GROUP_SLOTS slots, where a group's id is its slot
 * index. Finished groups are swept out whenever a new one is created, and ids outside the ring are
 * ignored.
 */
#include "battle/FighterGroupsSystem.h"

#include "battle/Building.h"
#include "engine/Scene.h"
#include "engine/Time.h"

FighterGroupsSystem& FighterGroupsSystem::Of(engine::Scene& scene) { return scene.Local<FighterGroupsSystem>(); }

std::vector<std::shared_ptr<FighterGroup>> FighterGroupsSystem::GetActiveGroups() const {
  std::vector<std::shared_ptr<FighterGroup>> active;
  for (const auto& group : _groups)
    if (group) active.push_back(group);
  return active;
}

int FighterGroupsSystem::CreateNewGroup(PointArray path, float speed, PlayerType owner, engine::Ref<Building> target,
                                        engine::Ref<Building> source) {
  // Read before source is moved into the group below; without a source in a scene the clock reads
  // 0.
  float now = source && source->scene() ? source->time().time : 0.f;
  _lastIndex = (_lastIndex + 1) % GROUP_SLOTS;
  // The next slot is taken even if occupied; its id then means the new group.
  _groups[_lastIndex] =
      std::make_shared<FighterGroup>(_lastIndex, std::move(path), speed, owner, std::move(target), std::move(source), now);
  // GetActiveGroups returns shared copies, so a group that removes itself inside Check stays valid
  // until the loop ends.
  for (const auto& group : GetActiveGroups()) group->Check(now, *this);
  return _lastIndex;
}

void FighterGroupsSystem::AddFighterToGroup(int group, Fighter& fighter) {
  if (IsSlot(group) && _groups[group]) _groups[group]->AddFighter(fighter);
}

void FighterGroupsSystem::RemoveGroup(int id) {
  if (IsSlot(id)) _groups[id].reset();
}

void FighterGroupsSystem::RemoveGroup(const FighterGroup& group) {
  // Comparing addresses keeps an older group from clearing a slot that has since passed to a newer
  // one.
  if (IsSlot(group.Id()) && _groups[group.Id()].get() == &group) _groups[group.Id()].reset();
}

void FighterGroupsSystem::Clear() {
  for (auto& group : _groups) group.reset();
}
