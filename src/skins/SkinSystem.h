#pragma once
// The skin catalogue: working copies of every skin definition with their owned
// state restored, and the current skin of each kind, stored as "current_skin".
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Prefs.h"
#include "engine/Ref.h"
#include "skins/Filter.h"
#include "skins/Skin.h"

namespace Quarnel::SkinSystem {

// An engine Object so the container can hand it out and handles can tell when it goes.
class SkinSystem : public engine::Object {
 public:
  static constexpr const char* CURRENT_SKIN_PREFS = "current_skin";

  // `skinByDefault` names one default skin per kind, by id.
  SkinSystem(engine::Prefs& prefs, const std::vector<std::unique_ptr<Skin>>& skinReferences,
             std::vector<std::string> skinByDefault);
  SkinSystem(const SkinSystem&) = delete;
  SkinSystem& operator=(const SkinSystem&) = delete;

  engine::Event<Skin&> SkinSelected;

  // One per kind, in the order the kinds were first selected.
  std::vector<Skin*> Current() const;
  std::vector<Skin*> GetSkins() const;
  std::vector<Skin*> GetSkins(const Filter& filter) const;
  // `value` must be one of this catalogue's copies.
  void SelectSkin(Skin& value);
  bool IsSelected(const Skin& skin) const;
  bool IsNewContentAvailable() const;
  std::vector<Skin*> GetDefaultSkins() const;
  // None, with an error line, for an id outside the catalogue.
  Skin* GetSkinById(const std::string& skinId) const;

 private:
  void AddWorkingCopy(const Skin& definition);
  void RestoreSelection();
  bool SelectStored(const std::vector<std::string>& ids);
  void SelectDefaultSkins();
  void SelectAll(const std::vector<Skin*>& skins);
  bool MakeCurrent(Skin& value);
  void SaveSelection();
  Skin* CurrentOf(SkinType type) const;
  static bool Passes(const Skin& skin, const Filter& filter);

  engine::Ref<engine::Prefs> _prefs;
  std::vector<std::string> _skinByDefault;
  std::vector<std::unique_ptr<Skin>> _skins;  // catalogue order
  std::unordered_map<std::string, Skin*> _skinsDict;
  std::vector<std::pair<SkinType, Skin*>> _currentSkins;
};

}  // namespace Quarnel::SkinSystem
