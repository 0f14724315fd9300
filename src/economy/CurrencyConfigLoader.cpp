/*
 * Turns a JSON array into currencies, each built with its decorators but not yet loaded from the
 * store. Parse walks the array, ParseCurrency reads one entry, and ParseDecorator picks the reader
 * for a link by its "type". Wrong structure or values throw through the node concerned, while
 * empty and repeated ids are only collected as warnings, which the two Load functions put into the
 * result.
 */
#include "economy/CurrencyConfigLoader.h"

#include <set>

#include <fmt/format.h>

#include "economy/ClampCurrencyDecorator.h"
#include "economy/IntegerCurrencyDecorator.h"

using Quarnel::Currency::ClampCurrencyDecorator;
using Quarnel::Currency::Currency;
using Quarnel::Currency::CurrencyDecorator;
using Quarnel::Currency::IntegerCurrencyDecorator;
using Quarnel::Currency::RoundMode;

namespace {
constexpr const char* SOURCE = "CurrencyConfigLoader";

RoundMode ParseRoundMode(const ConfigNode& node) {
  std::string name = node.String();
  if (name == "Round") return RoundMode::Round;
  if (name == "Cut") return RoundMode::Cut;
  if (name == "ToLower") return RoundMode::ToLower;
  if (name == "ToUpper") return RoundMode::ToUpper;
  // Fail throws, so no return is needed after it; ParseDecorator ends the same way.
  node.Fail(fmt::format("unknown round mode '{}'", name));
}
}  // namespace

ConfigResult<CurrencyConfigLoader::Currencies> CurrencyConfigLoader::LoadFile(const std::filesystem::path& file) {
  std::vector<std::string> warnings;
  // The callback returns just the currencies, so the warnings leave it through a captured
  // reference and are moved into the result afterwards.
  auto result = ConfigNode::LoadFile(file, SOURCE, [&warnings](const ConfigNode& root) { return Parse(root, warnings); });
  result.Warnings = std::move(warnings);
  return result;
}

ConfigResult<CurrencyConfigLoader::Currencies> CurrencyConfigLoader::LoadText(const std::string& text,
                                                                              const std::string& fileName) {
  std::vector<std::string> warnings;
  auto result =
      ConfigNode::LoadText(text, fileName, SOURCE, [&warnings](const ConfigNode& root) { return Parse(root, warnings); });
  result.Warnings = std::move(warnings);
  return result;
}

// Every asset is handed on, in file order, so the manager meets the same list the
// designer wrote and keeps the first of a repeated id.
CurrencyConfigLoader::Currencies CurrencyConfigLoader::Parse(const ConfigNode& root, std::vector<std::string>& warnings) {
  Currencies currencies;
  std::set<std::string> ids;
  for (const auto& node : root.Items()) {
    auto currency = ParseCurrency(node);
    const std::string& id = currency->Type();
    // Empty ids never enter the set, so a second empty one is again reported as empty and not as a
    // duplicate. The ids "gold", "" and "gold" give two warnings and three currencies.
    if (id.empty())
      warnings.push_back(fmt::format("{}: empty currency id; the currency is skipped", node["id"].Location()));
    else if (!ids.insert(id).second)
      warnings.push_back(
          fmt::format("{}: duplicate currency id '{}'; the first one is kept", node["id"].Location(), id));
    currencies.push_back(std::move(currency));
  }
  // Counts entries, not usable ids: a file whose sole currency has an empty id still passes here.
  if (currencies.empty()) root.Fail("no currency is defined");
  return currencies;
}

std::unique_ptr<Currency> CurrencyConfigLoader::ParseCurrency(const ConfigNode& node) {
  // Rejecting unknown keys turns a misspelt "defaultAmount" into an error; otherwise the balance
  // would quietly start from 0.
  node.ExpectOnly({"id", "defaultAmount", "prefsStore", "decorators"});
  std::string id = node["id"].String();
  std::vector<std::unique_ptr<CurrencyDecorator>> decorators;
  // The order in the file becomes the order in which Currency::Decorate runs the links, so
  // swapping two entries can change the resulting balance.
  if (node.Has("decorators"))
    for (const auto& item : node["decorators"].Items()) decorators.push_back(ParseDecorator(item));
  return std::make_unique<Currency>(id, node.Float("defaultAmount", 0), std::move(decorators),
                                    node.Bool("prefsStore", true));
}

std::unique_ptr<CurrencyDecorator> CurrencyConfigLoader::ParseDecorator(const ConfigNode& node) {
  std::string type = node["type"].String();
  if (type == "Clamp") return ParseClamp(node);
  if (type == "Integer") return ParseInteger(node);
  // Fails at the "type" field itself, so the message points at the word to correct.
  node["type"].Fail(fmt::format("unknown decorator type '{}'", type));
}

std::unique_ptr<CurrencyDecorator> CurrencyConfigLoader::ParseClamp(const ConfigNode& node) {
  node.ExpectOnly({"type", "useUpLimit", "upLimit", "useDownLimit", "downLimit"});
  ClampCurrencyDecorator::Settings s;
  // Each field serves as its own fallback, so keys left out keep the defaults of Settings.
  s.UseUpLimit = node.Bool("useUpLimit", s.UseUpLimit);
  s.UpLimit = node.Float("upLimit", s.UpLimit);
  s.UseDownLimit = node.Bool("useDownLimit", s.UseDownLimit);
  s.DownLimit = node.Float("downLimit", s.DownLimit);
  // Runs after the defaults are filled in, so one limit from the file is also checked against a
  // default for the other. Limits of 10 below and 5 above fail only when both are in use; equal
  // limits pass.
  if (s.UseUpLimit && s.UseDownLimit && s.DownLimit > s.UpLimit) node.Fail("downLimit is above upLimit");
  return std::make_unique<ClampCurrencyDecorator>(s);
}

std::unique_ptr<CurrencyDecorator> CurrencyConfigLoader::ParseInteger(const ConfigNode& node) {
  node.ExpectOnly({"type", "roundMode"});
  RoundMode mode = node.Has("roundMode") ? ParseRoundMode(node["roundMode"]) : RoundMode::Round;
  return std::make_unique<IntegerCurrencyDecorator>(mode);
}
