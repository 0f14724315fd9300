/*
 * Turns the services' JSON text into a ServicesConfig, one section at a time. The small helpers
 * read a value and check its range, and Fail leaves by throwing ConfigError, which ReadSection
 * turns into an entry in Errors. The config is returned even when there are errors, so a caller
 * has to look at Errors, or at MediationOk for the mediation section, before relying on the
 * values. LoadFile only fetches the text and hands it to LoadText, which does the parsing and the
 * logging.
 */
#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/ConfigNode.h"
#include "services/HttpsAddress.h"
#include "services/ServicesConfig.h"

namespace {

constexpr const char* SOURCE = "ServicesConfigLoader";

// Both ends are allowed, so 0 and 1 are valid and 1.01 fails.
float Fraction(const ConfigNode& node, const std::string& key, float fallback) {
  float value = node.Float(key, fallback);
  if (value < 0 || value > 1) node[key].Fail("must be between 0 and 1");
  return value;
}

// Zero is accepted here; a setting that needs a positive time has to check that itself, as the
// banner refresh does.
float Seconds(const ConfigNode& node, const std::string& key, float fallback) {
  float value = node.Float(key, fallback);
  if (value < 0) node[key].Fail("must not be negative");
  return value;
}

int NonNegative(const ConfigNode& node, const std::string& key, int fallback) {
  int value = node.Int(key, fallback);
  if (value < 0) node[key].Fail("must not be negative");
  return value;
}

// Read without a fallback, unlike the numeric helpers: there is no sensible default for a key or
// an id, and an empty string is refused too.
std::string RequiredText(const ConfigNode& node, const std::string& key) {
  std::string value = node[key].String();
  if (value.empty()) node[key].Fail("must not be empty");
  return value;
}

std::string Https(const ConfigNode& node, const std::string& key) {
  std::string value = node[key].String();
  if (!IsHttpsAddress(value)) node[key].Fail(fmt::format("'{}' is not an https:// address", value));
  return value;
}

AdvType AdapterType(const ConfigNode& node) {
  auto type = ParseAdvType(node.String());
  if (!type) node.Fail(fmt::format("unknown adapter type '{}' (Mediation, SecondaryNetwork or Empty)", node.String()));
  // Reached only with a value, since Fail does not return.
  return *type;
}

void ReadAdvertisement(const ConfigNode& node, ServicesConfig& c) {
  node.ExpectOnly({"startShowingAfterLevel", "showAfterClicks", "cooldownAfterShowingAnyAd", "enableEmptyAdapter",
                   "isForceSetupAdapter", "forceSetupAdapter", "emptyAdapter", "interstitialBlockerPlacement"});
  // The readers write straight into the config and pass the field's current value as the fallback,
  // so an absent key keeps its default. When a later key fails, the values already read stay in
  // place.
  AdvertisementSettings& a = c.Advertisement;
  a.StartShowingAfterLevel = NonNegative(node, "startShowingAfterLevel", a.StartShowingAfterLevel);
  a.ShowAfterClicks = NonNegative(node, "showAfterClicks", a.ShowAfterClicks);
  a.CooldownAfterShowingAnyAd = Seconds(node, "cooldownAfterShowingAnyAd", a.CooldownAfterShowingAnyAd);
  a.EnableEmptyAdapter = node.Bool("enableEmptyAdapter", a.EnableEmptyAdapter);
  a.IsForceSetupAdapter = node.Bool("isForceSetupAdapter", a.IsForceSetupAdapter);
  if (node.Has("forceSetupAdapter")) a.ForceSetupAdapter = AdapterType(node["forceSetupAdapter"]);
  // The type is refused only when forcing is on; with it off, SecondaryNetwork may stand in the
  // file without effect on this check.
  if (a.IsForceSetupAdapter && a.ForceSetupAdapter == AdvType::SecondaryNetwork)
    node["forceSetupAdapter"].Fail("no adapter of type SecondaryNetwork exists");
  if (node.Has("emptyAdapter")) {
    auto empty = node["emptyAdapter"];
    empty.ExpectOnly({"isDebugEnabled", "isNotWorking"});
    a.EmptyIsDebugEnabled = empty.Bool("isDebugEnabled", a.EmptyIsDebugEnabled);
    a.EmptyIsNotWorking = empty.Bool("isNotWorking", a.EmptyIsNotWorking);
  }
  c.InterstitialBlockerPlacement = node.String("interstitialBlockerPlacement", c.InterstitialBlockerPlacement);
}

void ReadMediation(const ConfigNode& node, ServicesConfig& c) {
  node.ExpectOnly({"sdkKey", "interstitialAdUnitId", "rewardedAdUnitId", "bannerAdUnitId", "bannerBackgroundColor",
                   "isDebugEnabled"});
  MediationSettings& m = c.Mediation;
  m.SdkKey = RequiredText(node, "sdkKey");
  m.InterstitialAdUnitId = RequiredText(node, "interstitialAdUnitId");
  m.RewardedAdUnitId = RequiredText(node, "rewardedAdUnitId");
  m.BannerAdUnitId = RequiredText(node, "bannerAdUnitId");
  // Checks all three pairs, because the adapter filters the SDK's events by these ids.
  if (m.InterstitialAdUnitId == m.RewardedAdUnitId || m.InterstitialAdUnitId == m.BannerAdUnitId ||
      m.RewardedAdUnitId == m.BannerAdUnitId)
    node.Fail("the three ad unit ids must differ");
  if (node.Has("bannerBackgroundColor")) m.BannerBackgroundColor = node["bannerBackgroundColor"].AsColor();
  m.IsDebugEnabled = node.Bool("isDebugEnabled", m.IsDebugEnabled);
  // Set last, so it is true only when every check of the section has passed.
  c.MediationOk = true;
}

// The match is exact, including case. No return follows Fail because it throws.
ConsentDialogState ConsentState(const ConfigNode& node) {
  std::string name = node.String();
  if (name == "Unknown") return ConsentDialogState::Unknown;
  if (name == "Applies") return ConsentDialogState::Applies;
  if (name == "DoesNotApply") return ConsentDialogState::DoesNotApply;
  node.Fail(fmt::format("unknown consent dialog state '{}' (Unknown, Applies or DoesNotApply)", name));
}

void ReadAdNetwork(const ConfigNode& node, ServicesConfig& c) {
  node.ExpectOnly({"fill", "loadSeconds", "failRate", "closeEarly", "seed", "interstitialSeconds", "rewardedSeconds",
                   "closeButtonSeconds", "bannerRefreshSeconds", "consentDialog"});
  LocalAdNetworkSettings& n = c.AdNetwork;
  n.Fill = Fraction(node, "fill", n.Fill);
  n.LoadSeconds = Seconds(node, "loadSeconds", n.LoadSeconds);
  n.FailRate = Fraction(node, "failRate", n.FailRate);
  n.CloseEarly = node.Bool("closeEarly", n.CloseEarly);
  // Read as an int, so the file can give seeds from 0 to the largest int; the default is narrowed
  // for the fallback and the result widened again.
  n.Seed = static_cast<uint64_t>(NonNegative(node, "seed", static_cast<int>(n.Seed)));
  n.InterstitialSeconds = Seconds(node, "interstitialSeconds", n.InterstitialSeconds);
  n.RewardedSeconds = Seconds(node, "rewardedSeconds", n.RewardedSeconds);
  n.CloseButtonSeconds = Seconds(node, "closeButtonSeconds", n.CloseButtonSeconds);
  n.BannerRefreshSeconds = Seconds(node, "bannerRefreshSeconds", n.BannerRefreshSeconds);
  // Seconds has already refused negative values; this also rules out zero.
  if (n.BannerRefreshSeconds <= 0) node["bannerRefreshSeconds"].Fail("must be positive");
  if (node.Has("consentDialog")) n.ConsentDialog = ConsentState(node["consentDialog"]);
}

void ReadRateUs(const ConfigNode& node, ServicesConfig& c) {
  node.ExpectOnly({"storeUrlPattern", "appId", "estimateOnOpen", "positiveEstimateBorder", "isDebug",
                   "cooldownBetweenShowingsInDays", "showAgainAfterApplicationUpdate", "constraints"});
  RateUsSettings& r = c.RateUs;
  r.EstimateOnOpen = NonNegative(node, "estimateOnOpen", r.EstimateOnOpen);
  r.PositiveEstimateBorder = NonNegative(node, "positiveEstimateBorder", r.PositiveEstimateBorder);
  r.IsDebug = node.Bool("isDebug", r.IsDebug);
  r.CooldownBetweenShowingsInDays = NonNegative(node, "cooldownBetweenShowingsInDays", r.CooldownBetweenShowingsInDays);
  r.ShowAgainAfterApplicationUpdate = node.Bool("showAgainAfterApplicationUpdate", r.ShowAgainAfterApplicationUpdate);
  if (node.Has("constraints"))
    for (const auto& row : node["constraints"].Items()) {
      row.ExpectOnly({"id", "targetAmount", "enablePrefs"});
      // Rows are added as they are read, so if the third one is bad the first two remain in the
      // list.
      r.Constraints.push_back({RequiredText(row, "id"), NonNegative(row, "targetAmount", 0), row.Bool("enablePrefs", false)});
    }
  // The store page: the pattern with {0} standing for the app's store id.
  std::string pattern = node["storeUrlPattern"].String();
  std::string appId = RequiredText(node, "appId");
  auto at = pattern.find("{0}");
  if (at == std::string::npos) node["storeUrlPattern"].Fail("has no {0} for the app id");
  // Skips the three characters of the placeholder and replaces only its first occurrence:
  // "id={0}&x" with app id 42 has it at 3 and becomes "id=" + "42" + "&x".
  std::string url = pattern.substr(0, at) + appId + pattern.substr(at + 3);
  // The finished address is checked, not the pattern, since the app id is part of it. StoreUrl is
  // assigned only afterwards, so a refused address leaves it empty and RateUs logs a warning
  // instead of opening a page.
  if (!IsHttpsAddress(url)) node["storeUrlPattern"].Fail(fmt::format("'{}' is not an https:// address", url));
  r.StoreUrl = url;
}

void ReadPrivacy(const ConfigNode& node, ServicesConfig& c) {
  node.ExpectOnly({"privacyUrl", "termsUrl"});
  c.Privacy.PrivacyUrl = Https(node, "privacyUrl");
  c.Privacy.TermUrl = Https(node, "termsUrl");
}

void ReadAttribution(const ConfigNode& node, ServicesConfig& c) {
  node.ExpectOnly({"devKey", "appId", "isDebug"});
  c.Attribution.DevKey = RequiredText(node, "devKey");
  c.Attribution.AppId = RequiredText(node, "appId");
  c.Attribution.IsDebug = node.Bool("isDebug", c.Attribution.IsDebug);
}

void ReadVibration(const ConfigNode& node, ServicesConfig& c) {
  node.ExpectOnly({"peekCooldown"});
  c.VibrationPeekCooldown = Seconds(node, "peekCooldown", c.VibrationPeekCooldown);
}

using SectionReader = void (*)(const ConfigNode&, ServicesConfig&);

// One section's failure leaves the others read; a missing section is an error too.
void ReadSection(const ConfigNode& root, const char* key, SectionReader read, ServicesConfig& c) {
  // The lookup of the section is inside the try as well, which is how a missing one ends up in
  // Errors. A reader stops at its first failure, so one run reports at most one error per section.
  try {
    read(root[key], c);
  } catch (const ConfigError& e) {
    c.Errors.push_back(e.what());
  }
}

}  // namespace

ServicesConfig ServicesConfigLoader::LoadText(const std::string& text, const std::string& fileName) {
  ServicesConfig c;
  // The last argument turns parse exceptions off: bad text gives a discarded value instead. The
  // object check is still needed, because a bare array or number is valid JSON.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    c.Errors.push_back(fmt::format("{}: malformed JSON (an object of service settings is expected)", fileName));
  } else {
    ConfigNode root(json, fileName);
    // Has its own try so that an unknown top-level key is reported without keeping the known
    // sections from being read.
    try {
      root.ExpectOnly({"advertisement", "mediation", "localAdNetwork", "rateUs", "privacy", "attribution", "vibration"});
    } catch (const ConfigError& e) {
      c.Errors.push_back(e.what());
    }
    ReadSection(root, "advertisement", ReadAdvertisement, c);
    ReadSection(root, "mediation", ReadMediation, c);
    ReadSection(root, "localAdNetwork", ReadAdNetwork, c);
    ReadSection(root, "rateUs", ReadRateUs, c);
    ReadSection(root, "privacy", ReadPrivacy, c);
    ReadSection(root, "attribution", ReadAttribution, c);
    // The one optional section: without it the peek cooldown keeps its default and no error is
    // added.
    if (root.Has("vibration")) ReadSection(root, "vibration", ReadVibration, c);
  }
  for (const auto& e : c.Errors) engine::Log::Error(SOURCE, e);
  return c;
}

ServicesConfig ServicesConfigLoader::LoadFile(const std::string& file) {
  std::ifstream in(file);
  // This path never reaches LoadText, so it logs its own error. Otherwise the file name is passed
  // on to identify the source in messages.
  if (!in) {
    ServicesConfig c;
    c.Errors.push_back(fmt::format("{}: cannot read the file", file));
    engine::Log::Error(SOURCE, c.Errors.back());
    return c;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return LoadText(buffer.str(), file);
}
