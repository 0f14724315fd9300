/*
 * Owns the working copies of the skins and tracks at most one current skin per kind. The
 * constructor clones every definition and loads its stored state before it restores the selection,
 * because stored ids are looked up among the copies. Selecting always runs in the same order:
 * MakeCurrent, then SaveSelection, then the SkinSelected event, so listeners find the new choice
 * in place and the write already made.
 */
#include "skins/SkinSystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Log.h"
#include "extensions/PrefsExtensions.h"

namespace Quarnel::SkinSystem {
namespace {
constexpr const char* SOURCE = "SkinSystem";

bool Contains(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}
}  // namespace

SkinSystem::SkinSystem(engine::Prefs& prefs, const std::vector<std::unique_ptr<Skin>>& skinReferences,
                       std::vector<std::string> skinByDefault)
    : _prefs(prefs), _skinByDefault(std::move(skinByDefault)) {
  for (const auto& definition : skinReferences)
    if (definition) AddWorkingCopy(*definition);
  RestoreSelection();
}

void SkinSystem::AddWorkingCopy(const Skin& definition) {
  if (_skinsDict.count(definition.Id())) {
    engine::Log::Warning(SOURCE, fmt::format("Skin '{}' is defined twice; the first one stays", definition.Id()));
    return;
  }
  auto copy = definition.Clone();
  // The store must be bound before the two loads, which would otherwise find no stored state.
  if (_prefs) copy->BindStore(*_prefs);
  copy->LoadInfo();
  copy->LoadExtraInfo();
  // The dictionary holds a plain pointer into the object that _skins owns. Moving the unique_ptr
  // on the next line does not move the skin, so the pointer stays valid, but it has to be taken
  // before the move.
  _skinsDict.emplace(copy->Id(), copy.get());
  _skins.push_back(std::move(copy));
}

// A stored selection is taken only as a whole; anything that no longer matches the
// catalogue gives the defaults for every kind.
void SkinSystem::RestoreSelection() {
  std::vector<std::string> ids;
  if (_prefs) ids = Quarnel::Extensions::PrefsExtensions::GetStringArray(*_prefs, CURRENT_SKIN_PREFS);
  if (!SelectStored(ids)) SelectDefaultSkins();
}

bool SkinSystem::SelectStored(const std::vector<std::string>& ids) {
  // With three defaults, a stored list of two ids is refused. An empty list means that nothing was
  // stored and is refused without a warning.
  if (ids.empty() || ids.size() != _skinByDefault.size()) return false;
  // All ids are checked before any is selected, so a bad one at the end does not leave the earlier
  // ones selected.
  for (const auto& id : ids) {
    if (!_skinsDict.count(id)) {
      engine::Log::Warning(SOURCE, fmt::format("Stored current skin '{}' is not in the catalogue; using the defaults", id));
      return false;
    }
  }
  std::vector<Skin*> skins;
  for (const auto& id : ids) skins.push_back(_skinsDict.at(id));
  SelectAll(skins);
  return true;
}

void SkinSystem::SelectDefaultSkins() {
  std::vector<Skin*> skins;
  // An id missing from the catalogue is logged by GetSkinById and skipped; the other defaults are
  // still selected.
  for (const auto& id : _skinByDefault)
    if (Skin* skin = GetSkinById(id)) skins.push_back(skin);
  SelectAll(skins);
}

void SkinSystem::SelectSkin(Skin& value) {
  if (!MakeCurrent(value)) return;
  SaveSelection();
  SkinSelected.Invoke(value);
}

// Every kind at once, written once: a selection half stored would read back as none.
void SkinSystem::SelectAll(const std::vector<Skin*>& skins) {
  std::vector<Skin*> selected;
  // All skins are made current before the first event, so a listener that reads Current() sees the
  // complete new set and not a mix of old and new.
  for (Skin* skin : skins)
    if (MakeCurrent(*skin)) selected.push_back(skin);
  if (selected.empty()) return;
  SaveSelection();
  for (Skin* skin : selected) SkinSelected.Invoke(*skin);
}

bool SkinSystem::MakeCurrent(Skin& value) {
  auto it = _skinsDict.find(value.Id());
  // A matching id is not enough: the object must be the copy held here. A definition from the
  // assets has the same id but is refused, since _currentSkins keeps pointers to these copies.
  if (it == _skinsDict.end() || it->second != &value) {
    engine::Log::Warning(SOURCE, fmt::format("Skin '{}' is not a copy of this catalogue; not selected", value.Id()));
    return false;
  }
  auto type = value.GetSkinType();
  auto current = std::find_if(_currentSkins.begin(), _currentSkins.end(),
                              [type](const auto& entry) { return entry.first == type; });
  // Replaces the kind's entry where it stands, so the order of Current() and of the stored ids
  // does not change when a skin is swapped.
  if (current != _currentSkins.end()) current->second = &value;
  else _currentSkins.emplace_back(type, &value);
  return true;
}

void SkinSystem::SaveSelection() {
  std::vector<std::string> ids;
  for (const auto& entry : _currentSkins) ids.push_back(entry.second->Id());
  if (_prefs) Quarnel::Extensions::PrefsExtensions::SetStringArray(*_prefs, CURRENT_SKIN_PREFS, ids);
}

std::vector<Skin*> SkinSystem::Current() const {
  std::vector<Skin*> current;
  for (const auto& entry : _currentSkins) current.push_back(entry.second);
  return current;
}

std::vector<Skin*> SkinSystem::GetSkins() const { return GetSkins(Filter{}); }

std::vector<Skin*> SkinSystem::GetSkins(const Filter& filter) const {
  std::vector<Skin*> skins;
  for (const auto& skin : _skins)
    if (Passes(*skin, filter)) skins.push_back(skin.get());
  return skins;
}

bool SkinSystem::Passes(const Skin& skin, const Filter& filter) {
  if (filter.Availability == Availability::Available && !skin.IsAvailable()) return false;
  if (filter.Availability == Availability::NotAvailable && skin.IsAvailable()) return false;
  // A skin must be in every listed group, and an empty list lets all pass: {"color", "start_bot"}
  // keeps only skins that are in both.
  for (const auto& group : filter.Groups)
    if (!Contains(skin.Groups(), group)) return false;
  return true;
}

Skin* SkinSystem::CurrentOf(SkinType type) const {
  for (const auto& entry : _currentSkins)
    if (entry.first == type) return entry.second;
  return nullptr;
}

bool SkinSystem::IsSelected(const Skin& skin) const {
  // Compares objects, so a definition or another copy with the same id does not count as selected.
  Skin* current = CurrentOf(skin.GetSkinType());
  return current && current == &skin;
}

bool SkinSystem::IsNewContentAvailable() const {
  // True while at least one skin is not owned, and false for an empty catalogue.
  return std::any_of(_skins.begin(), _skins.end(), [](const auto& skin) { return !skin->IsAvailable(); });
}

std::vector<Skin*> SkinSystem::GetDefaultSkins() const {
  std::vector<Skin*> defaults;
  for (const auto& id : _skinByDefault)
    if (Skin* skin = GetSkinById(id)) defaults.push_back(skin);
  return defaults;
}

Skin* SkinSystem::GetSkinById(const std::string& skinId) const {
  auto it = _skinsDict.find(skinId);
  if (it != _skinsDict.end()) return it->second;
  // Logged as an error, so code that only wants to test whether an id exists should ask
  // _skinsDict, as SelectStored does.
  engine::Log::Error(SOURCE, fmt::format("Skin '{}' is not in the catalogue", skinId));
  return nullptr;
}

}  // namespace Quarnel::SkinSystem
