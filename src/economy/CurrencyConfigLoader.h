#pragma once
// Reads the currency assets: an array of currencies, each with its decorator chain.
// An empty or repeated id does not fail the file: the currency manager passes over
// such an asset and the game runs; the result's warnings name them for validation.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "economy/Currency.h"
#include "engine/ConfigNode.h"

class CurrencyConfigLoader {
 public:
  using Currencies = std::vector<std::unique_ptr<Quarnel::Currency::Currency>>;

  static ConfigResult<Currencies> LoadFile(const std::filesystem::path& file);
  static ConfigResult<Currencies> LoadText(const std::string& text, const std::string& fileName);

 private:
  static Currencies Parse(const ConfigNode& root, std::vector<std::string>& warnings);
  static std::unique_ptr<Quarnel::Currency::Currency> ParseCurrency(const ConfigNode& node);
  static std::unique_ptr<Quarnel::Currency::CurrencyDecorator> ParseDecorator(const ConfigNode& node);
  static std::unique_ptr<Quarnel::Currency::CurrencyDecorator> ParseClamp(const ConfigNode& node);
  static std::unique_ptr<Quarnel::Currency::CurrencyDecorator> ParseInteger(const ConfigNode& node);
};
