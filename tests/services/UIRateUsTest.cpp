// The rating prompt's view: shown and hidden by the service, the slider rounded up.
#include "AdsFixture.h"
#include "engine/Container.h"
#include "engine/FixedWallClock.h"
#include "engine/RecordingUrlOpener.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIRectTransform.h"
#include "services/RateUs.h"
#include "services/UIRateUs.h"

using namespace servicestest;

namespace {

// Builds the prompt by hand: a root with the view and UIRateUs, and two children for the slider
// and the rate button. The tests drive the real service and watch how the view and the controls
// follow.
struct PromptScene {
  PromptScene() {
    RateUsSettings settings;
    // An opening estimate of 0 means that the rate button starts disabled until the slider is
    // moved.
    settings.EstimateOnOpen = 0;
    settings.StoreUrl = "https://store.example/app";
    settings.IsDebug = false;
    rateUs = std::make_unique<RateUs>(settings, RateUs::Services{prefs, &clock, &browser, &analytics, "1.0"});
    // The service is bound before Adopt passes the container along with the object tree, so it is
    // there for UIRateUs to find.
    container.Bind(*rateUs);
    auto root = std::make_unique<engine::GameObject>("RateUs");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::CanvasGroup>();
    auto& view = root->AddComponent<engine::UIView>();
    // Hiding the view must leave its object active here, because the same object carries UIRateUs.
    view.deactivateWhenHidden = false;
    auto& sliderObject = root->CreateChild("Rating");
    sliderObject.AddComponent<engine::RectTransform>();
    slider = &sliderObject.AddComponent<engine::UISlider>();
    slider->maxValue = 5;
    auto& buttonObject = root->CreateChild("Rate");
    buttonObject.AddComponent<engine::RectTransform>();
    rate = &buttonObject.AddComponent<engine::UIButton>();
    prompt = &root->AddComponent<UIRateUs>();
    prompt->SetButtons(rate, {});
    this->view = &view;
    scene.Adopt(std::move(root), nullptr, &container);
    // One frame runs before any test looks at the prompt.
    scene.Step(0.02f);
  }

  engine::Scene scene;
  engine::Container container;
  engine::MemoryPrefs prefs;
  engine::FixedWallClock clock{engine::DateTime::FromParts(2026, 1, 1, 0, 0, 0, engine::DateTimeKind::Local)};
  engine::RecordingUrlOpener browser;
  CapturingAnalytics analytics;
  std::unique_ptr<RateUs> rateUs;
  engine::Ref<engine::UISlider> slider;
  engine::Ref<engine::UIButton> rate;
  engine::Ref<UIRateUs> prompt;
  engine::Ref<engine::UIView> view;
};

}  // namespace

TEST(UIRateUs, TheServiceShowsAndHidesThePrompt) {
  PromptScene p;
  EXPECT_FALSE(p.view->IsShown());
  p.rateUs->Request("settings_not_rated");
  EXPECT_TRUE(p.view->IsShown());
  p.rateUs->Close();
  EXPECT_FALSE(p.view->IsShown());
}

TEST(UIRateUs, TheSliderIsRoundedUpAndTheRateButtonNeedsMoreThanZero) {
  PromptScene p;
  EXPECT_FALSE(p.rate->interactable) << "opens at 0";
  // Rounding to the nearest whole number would give 2; the expected 3 shows that 2.3 goes up.
  p.slider->SetValue(2.3f);
  EXPECT_EQ(p.slider->Value(), 3);
  EXPECT_TRUE(p.rate->interactable);
  p.slider->SetValue(0);
  EXPECT_FALSE(p.rate->interactable);
  // Leaves the slider at 5, so that the return to 0 on the next request is a visible change.
  p.slider->SetValue(4.01f);
  p.rateUs->Request("settings_not_rated");
  EXPECT_EQ(p.slider->Value(), 0) << "every prompt opens at the estimate";
  // Moved after the request, because opening the prompt resets the slider. The 4.5 becomes 5, and
  // that is the rating the click sends.
  p.slider->SetValue(4.5f);
  p.rate->Click();
  ASSERT_EQ(p.analytics.sent.size(), 1u);
  EXPECT_EQ(std::get<int>(p.analytics.sent[0].params[1].second), 5);
  EXPECT_EQ(p.browser.Opened().size(), 1u) << "5 is above the border";
}
