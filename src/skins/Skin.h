#pragma once
// A cosmetic item. The catalogue works on copies of the definitions; a copy keeps
// whether the player owns it in the preferences store as "Skin_" + id, a list of
// entries written as key '#' value '|'.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Ref.h"
#include "match/SkinType.h"

namespace Quarnel::SkinSystem {

class Skin {
 public:
  static constexpr const char* SKIN_PREFIX = "Skin_";
  static constexpr char VAL_SEPARATOR = '|';
  static constexpr char PAIR_SEPARATOR = '#';
  static constexpr const char* AVAILABLE_STR = "IsAvailable";

  struct Definition {
    std::string Id;
    std::vector<std::string> Groups;
    bool IsAvailable = false;
    bool IsIgnorePrefs = false;  // the stored state is written but never read
  };

  explicit Skin(Definition definition);
  virtual ~Skin() = default;
  Skin& operator=(const Skin&) = delete;

  virtual std::unique_ptr<Skin> Clone() const = 0;
  virtual SkinType GetSkinType() const = 0;

  const std::string& Id() const { return _id; }
  std::string IdPretty() const;  // the skin's name in analytics: id, "_", kind
  bool IsAvailable() const { return _isAvailable; }
  bool IsIgnorePrefs() const { return _isIgnorePrefs; }
  const std::vector<std::string>& Groups() const { return _groups; }

  void SetAvailable(bool isAvailable);
  void LoadInfo();
  // State of the derived kind stored beside the entries; the catalogue calls it
  // after LoadInfo.
  virtual void LoadExtraInfo() {}

  // Where this copy keeps its state; a definition has no store and saves nothing.
  void BindStore(engine::Prefs& prefs) { _prefs = engine::Ref<engine::Prefs>(prefs); }

 protected:
  using State = std::vector<std::pair<std::string, std::string>>;

  Skin(const Skin&) = default;

  virtual State GetCurrentState() const { return {}; }
  virtual void SetCurrentState(const State&) {}
  engine::Prefs* Store() const { return _prefs.Get(); }
  void Warn(const std::string& message) const;

 private:
  void SaveInfo();
  std::string SerializeInfo() const;
  State DeserializeInfo(const std::string& text) const;
  void ApplyAvailability(const State& entries);
  void SaveSerialized(const std::string& text);
  std::string LoadSerialized() const;
  std::string PrefsKey() const { return SKIN_PREFIX + _id; }

  std::string _id;
  bool _isIgnorePrefs = false;
  bool _isAvailable = false;
  std::vector<std::string> _groups;
  engine::Ref<engine::Prefs> _prefs;
};

}  // namespace Quarnel::SkinSystem
