// The services' settings: every bad field named, sections independent, addresses https only.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "services/HttpsAddress.h"
#include "services/ServicesConfig.h"

namespace {

// Reads the real settings file from the source tree, so the tests follow its current content. A
// file that can't be opened gives an empty text, on which the parse in WithChange throws.
std::string ShippedText() {
  std::ifstream in(std::string(TARVO_SOURCE_DIR) + "/content/config/services.json");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Loads the shipped settings with a single field changed, so whatever error appears comes from
// that field. The result is dumped to text again to pass through the same parsing as a real file.
ServicesConfig WithChange(const std::string& section, const std::string& key, const nlohmann::json& value) {
  auto json = nlohmann::json::parse(ShippedText());
  // A null value means that the field is removed, so this helper can't produce a field that is
  // present and null.
  if (value.is_null()) json[section].erase(key);
  else json[section][key] = value;
  return ServicesConfigLoader::LoadText(json.dump(), "services.json");
}

// Looks for a part of the message, which leaves the wording around it free to change.
bool HasError(const ServicesConfig& c, const std::string& fragment) {
  for (const auto& e : c.Errors)
    if (e.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(ServicesConfig, TheShippedSettingsAreComplete) {
  auto c = ServicesConfigLoader::LoadText(ShippedText(), "services.json");
  // GoogleTest evaluates the streamed message only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(c.Errors.empty()) << c.Errors.front();
  EXPECT_TRUE(c.MediationOk);
  EXPECT_FALSE(c.Mediation.SdkKey.empty());
  EXPECT_TRUE(IsHttpsAddress(c.RateUs.StoreUrl));
  EXPECT_TRUE(IsHttpsAddress(c.Privacy.PrivacyUrl));
  EXPECT_TRUE(IsHttpsAddress(c.Privacy.TermUrl));
}

TEST(ServicesConfig, ABadFieldIsNamedAndOnlyItsServiceFallsBack) {
  struct Case {
    const char* section;
    const char* key;
    nlohmann::json value;
    const char* error;
    bool mediationOk;
  };
  // One bad field per row. The last column is false only for the mediation rows: an error in
  // another section must leave mediation usable.
  const Case cases[] = {
      {"mediation", "sdkKey", nullptr, "/mediation: missing field 'sdkKey'", false},
      {"mediation", "sdkKey", "", "/mediation/sdkKey: must not be empty", false},
      {"mediation", "rewardedAdUnitId", "tarvo-interstitial-01", "the three ad unit ids must differ", false},
      {"mediation", "bannerAdUnitId", 7, "/mediation/bannerAdUnitId", false},
      {"privacy", "privacyUrl", "http://tarvo.example/privacy", "is not an https:// address", true},
      {"privacy", "termsUrl", "javascript:alert(1)", "/privacy/termsUrl", true},
      {"rateUs", "storeUrlPattern", "https://store.example/app", "has no {0}", true},
      {"rateUs", "storeUrlPattern", "ftp://store.example/{0}", "is not an https:// address", true},
      {"localAdNetwork", "fill", 1.5, "/localAdNetwork/fill: must be between 0 and 1", true},
      {"localAdNetwork", "loadSeconds", -1, "must not be negative", true},
      {"advertisement", "forceSetupAdapter", "Other", "unknown adapter type 'Other'", true},
      {"advertisement", "showAfterClicks", -2, "/advertisement/showAfterClicks", true},
  };
  for (const auto& c : cases) {
    // Adds the section and key to any failure below, since all rows share the same checks.
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    auto config = WithChange(c.section, c.key, c.value);
    // Here a failed check may mean that there are no errors at all, so the list is tested before
    // front() is used.
    EXPECT_TRUE(HasError(config, c.error)) << (config.Errors.empty() ? "no error" : config.Errors.front());
    EXPECT_TRUE(HasError(config, "services.json")) << "the file is named";
    EXPECT_EQ(config.MediationOk, c.mediationOk);
  }
}

TEST(ServicesConfig, AMissingOrMalformedFileIsAnErrorAndNoMediation) {
  auto missing = ServicesConfigLoader::LoadFile("/nonexistent/services.json");
  EXPECT_TRUE(HasError(missing, "cannot read the file"));
  EXPECT_FALSE(missing.MediationOk);
  // The text breaks off after the colon, which makes it invalid JSON and not just a missing
  // section.
  auto malformed = ServicesConfigLoader::LoadText("{\"mediation\": ", "services.json");
  EXPECT_TRUE(HasError(malformed, "malformed JSON"));
  EXPECT_FALSE(malformed.MediationOk);
  auto unknown = ServicesConfigLoader::LoadText(R"({"advertisment": {}})", "services.json");
  // A misspelt section name must be reported and not silently skipped. The searched word is no
  // part of the correct spelling, so a complaint about that section being absent can't satisfy the
  // check.
  EXPECT_TRUE(HasError(unknown, "advertisment"));
}

TEST(HttpsAddress, OnlyHttpsWithAHostAndNoStrayCharacters) {
  struct Case {
    const char* address;
    bool ok;
  };
  // The refused rows cover another scheme, capitals in the scheme, an empty host, a user name
  // before the host, spaces or a line break, and an empty text. A leading space also counts, so
  // the address is not trimmed first.
  for (const Case& c : {Case{"https://tarvo.example/privacy", true}, Case{"https://a.example/?q=1#x", true},
                        Case{"http://tarvo.example", false}, Case{"HTTPS://tarvo.example", false},
                        Case{"https://", false}, Case{"https:///path", false},
                        Case{"https://user@evil.example", false}, Case{"https://tarvo.example/a b", false},
                        Case{"https://tarvo.example/\n", false}, Case{"file:///etc/passwd", false},
                        Case{" https://tarvo.example", false}, Case{"", false}})
    EXPECT_EQ(IsHttpsAddress(c.address), c.ok) << c.address;
  // Every character here is acceptable and the host is valid, so only the length of 3022
  // characters can be the reason for the refusal.
  EXPECT_FALSE(IsHttpsAddress("https://tarvo.example/" + std::string(3000, 'a')));
}
