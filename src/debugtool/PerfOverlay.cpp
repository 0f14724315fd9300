/*
 * Builds a performance display out of UI objects at run time and keeps its texts, frame graph and
 * layout up to date. Update samples the frame time on every call but rewrites the texts only once
 * REFRESH_SECONDS have passed. The setters store a value and go through RefreshAllParameters,
 * which activates panels, fills in texts and lays out, in that order, because the layout skips
 * inactive panels and sizes the others by their lines of text. Measurements come from an injected
 * probe, with fallbacks where there is none.
 */
#include "debugtool/PerfOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <thread>

#include "engine/Container.h"
#include "engine/TemplateFieldReader.h"
#include "engine/Time.h"

namespace Quarnel::DebugTool {

namespace {

constexpr float FONT = 26;
// 33.8 units a line. StackPanels multiplies this by the number of lines instead of measuring the
// text.
constexpr float LINE = FONT * 1.3f;
constexpr float PAD = 12;
constexpr float GRAPH_HEIGHT = 70;
constexpr double GRAPH_TOP_MS = 50;  // a bar this tall or taller: 20 frames a second or worse
const engine::Color BACK{0, 0, 0, 0.62f};
const engine::Color GOOD{0.45f, 0.95f, 0.5f, 1};
const engine::Color FAIR{1, 0.85f, 0.3f, 1};
const engine::Color POOR{1, 0.42f, 0.35f, 1};

std::string Megabytes(uint64_t bytes) { return fmt::format("{:.1f} MB", static_cast<double>(bytes) / (1024.0 * 1024.0)); }

// Counts line breaks plus one, so "a\nb" gives 2; empty text gives 0.
int Lines(const std::string& text) { return text.empty() ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// 55 and above is GOOD, 30 up to 55 is FAIR, anything lower is POOR.
engine::Color FpsColor(double fps) { return fps >= 55 ? GOOD : fps >= 30 ? FAIR : POOR; }

}  // namespace

// Copies the settings only. The stacks, panels, samples and probe are left out, as the copy builds
// or receives its own.
PerfOverlay::PerfOverlay(const PerfOverlay& other)
    : ComponentT(other),
      _background(other._background),
      _states(other._states),
      _modulePosition(other._modulePosition),
      _advancedPosition(other._advancedPosition),
      _margin(other._margin),
      _topMargin(other._topMargin),
      _width(other._width) {
  SetHooks(engine::HOOK_UPDATE | engine::HOOK_WHILE_HELD);
}

// The probe may be empty; each use below tests it and falls back.
void PerfOverlay::Inject(engine::Container& container) { _probe = container.Resolve<engine::PerformanceProbe>(); }

// Builds two stacks so that the device panel can sit in another corner than the other three. The
// refresh comes last, when the panels exist, and applies the states and positions held so far.
void PerfOverlay::Awake() {
  engine::GameObject& modules = MakeStack("Modules");
  _mainStack = modules.GetComponent<engine::RectTransform>();
  _panels[Index(Module::Fps)] = MakePanel(modules, "Fps", true);
  _panels[Index(Module::Ram)] = MakePanel(modules, "Memory", false);
  _panels[Index(Module::Audio)] = MakePanel(modules, "Audio", false);
  engine::GameObject& device = MakeStack("Device");
  _advancedStack = device.GetComponent<engine::RectTransform>();
  _panels[Index(Module::Advanced)] = MakePanel(device, "Device", false);
  RefreshAllParameters();
}

engine::GameObject& PerfOverlay::MakeStack(const char* name) {
  engine::GameObject& stack = gameObject().CreateChild(name);
  stack.AddComponent<engine::RectTransform>();
  return stack;
}

// Creates the objects with their fixed looks; sizes and positions of the panel and its text are
// left to StackPanels. The text hangs from the top edge and the graph stands on the bottom edge,
// so the two do not depend on each other.
PerfOverlay::Panel PerfOverlay::MakePanel(engine::GameObject& parent, const char* name, bool graph) {
  Panel panel;
  engine::GameObject& object = parent.CreateChild(name);
  panel.object = &object;
  panel.rect = &object.AddComponent<engine::RectTransform>();
  panel.back = &object.AddComponent<engine::UIImage>();
  panel.back->sprite = "ui/panel";
  panel.back->type = engine::ImageType::Sliced;
  panel.back->pixelsPerUnitMultiplier = 3;
  panel.back->color = BACK;
  engine::GameObject& text = object.CreateChild("Text");
  auto& textRect = text.AddComponent<engine::RectTransform>();
  textRect.anchorMin = {0, 1};
  textRect.anchorMax = {1, 1};
  textRect.pivot = {0.5f, 1};
  panel.text = &text.AddComponent<engine::UIText>();
  panel.text->fontSize = FONT;
  panel.text->alignment = engine::TextAlignment::UpperLeft;
  panel.text->outlineWidth = 0.08f;
  if (!graph) return panel;
  engine::GameObject& bars = object.CreateChild("Graph");
  auto& barsRect = bars.AddComponent<engine::RectTransform>();
  barsRect.anchorMin = {0, 0};
  barsRect.anchorMax = {1, 0};
  barsRect.pivot = {0.5f, 0};
  barsRect.anchoredPosition = {0, PAD};
  barsRect.sizeDelta = {-2 * PAD, GRAPH_HEIGHT};
  // The bars are spaced once for the full _width. That fits because the graph is shown only in the
  // FULL state, where StackPanels gives the panel its full width.
  float width = (_width - 2 * PAD) / GRAPH_BARS;
  for (int i = 0; i < GRAPH_BARS; ++i) {
    engine::GameObject& bar = bars.CreateChild("Bar");
    auto& rect = bar.AddComponent<engine::RectTransform>();
    // With the pivot at the bottom left, RefreshTexts only has to change the height for a bar to
    // grow upward.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {static_cast<float>(i) * width, 0};
    // One unit less than the step, which leaves a gap between neighbouring bars.
    rect.sizeDelta = {width - 1, 0};
    bar.AddComponent<engine::UIImage>().color = GOOD;
    panel.bars.push_back(&rect);
  }
  return panel;
}

void PerfOverlay::Enable() {
  _enabled = true;
  // Counts as a full interval already passed, so the next Update samples a frame and refreshes at
  // once.
  _sinceRefresh = REFRESH_SECONDS;
  RefreshAllParameters();
}

// Hides the panels and empties their texts; from then on Update returns before sampling.
void PerfOverlay::Disable() {
  _enabled = false;
  RefreshAllParameters();
}

void PerfOverlay::SetModuleState(Module module, ModuleState state) {
  _states[Index(module)] = state;
  RefreshAllParameters();
}

void PerfOverlay::SetModulePosition(ModulePosition position) {
  _modulePosition = position;
  RefreshAllParameters();
}

void PerfOverlay::SetAdvancedModulePosition(ModulePosition position) {
  _advancedPosition = position;
  RefreshAllParameters();
}

void PerfOverlay::Update() {
  if (!_enabled) return;
  // Sampled before the interval test, so the statistics take in frames between two refreshes too.
  Sample();
  _sinceRefresh += time().unscaledDeltaTime;
  if (_sinceRefresh < REFRESH_SECONDS) return;
  _sinceRefresh = 0;
  RefreshTexts();
  LayOut();
}

void PerfOverlay::Sample() {
  // Without a probe the engine's unscaled frame time is used, which keeps slow motion out of the
  // figures.
  if (Measures(_states[Index(Module::Fps)]))
    _frames.Add(_probe ? _probe->LastFrameSeconds() : static_cast<double>(time().unscaledDeltaTime));
}

void PerfOverlay::RefreshTexts() {
  if (Measures(_states[Index(Module::Ram)])) {
    _resident = _probe ? _probe->ResidentBytes() : engine::ProcessResidentBytes();
    // The peak is the highest value seen at a refresh; a rise and fall between two refreshes goes
    // unnoticed. An unknown reading leaves it alone.
    if (_resident) _peakResident = std::max(_peakResident, *_resident);
  }
  if (Measures(_states[Index(Module::Audio)]))
    _audio = _probe ? _probe->AudioState() : std::string("none (headless run)");
  for (Module m : {Module::Fps, Module::Ram, Module::Audio, Module::Advanced}) {
    Panel& panel = _panels[Index(m)];
    if (panel.text) panel.text->text = ModuleText(m);
  }
  if (auto& text = _panels[Index(Module::Fps)].text) text->color = FpsColor(_frames.FramesPerSecond());
  Panel& fps = _panels[Index(Module::Fps)];
  const auto& recent = _frames.Recent();
  for (size_t i = 0; i < fps.bars.size(); ++i) {
    // With 4 bars and 2 recorded frames, the last bar takes the newest frame, the one before it
    // the older frame, and the first two get height 0.
    size_t back = fps.bars.size() - 1 - i;  // newest frame at the right
    double ms = back < recent.size() ? recent[recent.size() - 1 - back] * 1000 : 0;
    // Heights are clipped at GRAPH_TOP_MS: 25 ms gives 35 of the 70 units, and 50 ms or more gives
    // all 70.
    fps.bars[i]->sizeDelta.y = static_cast<float>(std::min(ms, GRAPH_TOP_MS) / GRAPH_TOP_MS) * GRAPH_HEIGHT;
    // A bar without a frame is coloured as if at 60, which avoids dividing by zero; 25 ms means 40
    // a second and is FAIR.
    if (auto image = fps.bars[i]->GetComponent<engine::UIImage>()) image->color = FpsColor(ms > 0 ? 1000 / ms : 60);
  }
}

std::string PerfOverlay::ModuleText(Module module) const {
  ModuleState state = _states[Index(module)];
  // Empty for a hidden module, so the text formatting is skipped for panels that are not drawn.
  if (!_enabled || !Shows(state)) return "";
  switch (module) {
    case Module::Fps: return FpsText(state);
    case Module::Ram: return RamText(state);
    case Module::Audio: return AudioText(state);
    case Module::Advanced: return DeviceText(state);
  }
  return "";
}

std::string PerfOverlay::FpsText(ModuleState state) const {
  double fps = _frames.FramesPerSecond();
  if (state == ModuleState::BASIC) return fmt::format("{:.0f} FPS", fps);
  // No frame may have been recorded yet, and back() on an empty deque is undefined.
  double last = _frames.Recent().empty() ? 0 : _frames.Recent().back() * 1000;
  return fmt::format("FPS {:.0f}   last frame {:.1f} ms\nmin {:.1f}  avg {:.1f}  max {:.1f} ms", fps, last,
                     _frames.MinMilliseconds(), _frames.AverageMilliseconds(), _frames.MaxMilliseconds());
}

std::string PerfOverlay::RamText(ModuleState state) const {
  // An empty _resident means the size could not be read, which is shown as unknown rather than as
  // zero.
  if (!_resident) return state == ModuleState::BASIC ? "RAM n/a" : "Memory\nresident: not known here";
  if (state == ModuleState::BASIC) return "RAM " + Megabytes(*_resident);
  return fmt::format("Memory\nresident {}   peak {}", Megabytes(*_resident), Megabytes(_peakResident));
}

std::string PerfOverlay::AudioText(ModuleState state) const {
  // Keeps the part before the first comma. Without a comma, find returns npos and substr keeps the
  // whole text.
  if (state == ModuleState::BASIC) return "Audio: " + _audio.substr(0, _audio.find(','));
  return "Audio\n" + _audio;
}

engine::DeviceInfo PerfOverlay::Device() const {
  if (_probe) return _probe->Device();
  engine::DeviceInfo info;
  info.Platform = "headless";
  // The standard lets hardware_concurrency return 0 when the count is unknown, so 0 cores can
  // appear here.
  info.Cores = static_cast<int>(std::thread::hardware_concurrency());
  info.Renderer = "none";
  return info;
}

std::string PerfOverlay::DeviceText(ModuleState state) const {
  engine::DeviceInfo d = Device();
  // 6144 MB is shown as 6.0 GB RAM; zero or less is taken as unknown.
  std::string ram = d.RamMegabytes > 0 ? fmt::format("{:.1f} GB RAM", d.RamMegabytes / 1024.0) : "RAM unknown";
  if (state == ModuleState::BASIC) return fmt::format("{}, {} cores", d.Platform, d.Cores);
  return fmt::format("{}   {} cores   {}\nrenderer {}   {} x {}", d.Platform, d.Cores, ram, d.Renderer, d.Width,
                     d.Height);
}

void PerfOverlay::RefreshAllParameters() {
  for (Module m : {Module::Fps, Module::Ram, Module::Audio, Module::Advanced}) {
    Panel& panel = _panels[Index(m)];
    // Panels do not exist before Awake, so a setter called earlier only stores its value.
    if (!panel.object) continue;
    panel.object->SetActive(_enabled && Shows(_states[Index(m)]));
    if (panel.back) panel.back->SetEnabled(_background);
    ShowGraph(panel, _states[Index(m)] == ModuleState::FULL);
  }
  // Must come after the activation above and before LayOut, which reads both the active flags and
  // the line counts.
  RefreshTexts();
  LayOut();
}

void PerfOverlay::ShowGraph(Panel& panel, bool shown) {
  if (panel.bars.empty()) return;
  // Switches the bars' common parent, reached through the first bar, instead of each bar.
  if (auto* graph = panel.bars.front()->gameObject().parent()) graph->SetActive(shown);
}

void PerfOverlay::LayOut() {
  if (_mainStack) {
    // Sets the pivot that StackPanels is given on the next line, so the order matters.
    PlaceStack(*_mainStack, _modulePosition);
    _mainStack->sizeDelta = {_width, StackPanels({Module::Fps, Module::Ram, Module::Audio}, _mainStack->pivot)};
  }
  if (_advancedStack) {
    PlaceStack(*_advancedStack, _advancedPosition);
    _advancedStack->sizeDelta = {_width, StackPanels({Module::Advanced}, _advancedStack->pivot)};
  }
}

// A corner anchors the stack there; FREE keeps it where it is.
void PerfOverlay::PlaceStack(engine::RectTransform& stack, ModulePosition position) {
  engine::Vec2 corner;
  switch (position) {
    case ModulePosition::TOP_RIGHT: corner = {1, 1}; break;
    case ModulePosition::TOP_LEFT: corner = {0, 1}; break;
    case ModulePosition::BOTTOM_RIGHT: corner = {1, 0}; break;
    case ModulePosition::BOTTOM_LEFT: corner = {0, 0}; break;
    // Leaves the pivot alone too, so the panels keep stacking from the corner used last.
    case ModulePosition::FREE: return;
  }
  stack.anchorMin = stack.anchorMax = stack.pivot = corner;
  // Offsets point into the screen: TOP_RIGHT gives {-_margin, -_topMargin} and BOTTOM_LEFT gives
  // {_margin, _margin}.
  stack.anchoredPosition = {corner.x > 0 ? -_margin : _margin, corner.y > 0 ? -_topMargin : _margin};
}

// Panels one after the other from the stack's corner (its pivot): downward from a top
// corner, upward from a bottom one, flush with its side. Returns their height.
float PerfOverlay::StackPanels(const std::vector<Module>& modules, engine::Vec2 corner) {
  bool growDown = corner.y > 0.5f;
  float offset = 0;
  for (Module m : modules) {
    Panel& panel = _panels[Index(m)];
    // A hidden panel takes no room, so those after it close up.
    if (!panel.object || !panel.object->activeSelf() || !panel.text) continue;
    ModuleState state = _states[Index(m)];
    // At least one line, so a panel with empty text keeps a visible height.
    float textHeight = static_cast<float>(std::max(1, Lines(panel.text->text))) * LINE;
    bool graph = state == ModuleState::FULL && !panel.bars.empty();
    // Two lines with a graph take 67.6 + 24 + 82 = 173.6 units; a single line without one takes
    // 57.8.
    float height = textHeight + 2 * PAD + (graph ? GRAPH_HEIGHT + PAD : 0);
    float width = state == ModuleState::BASIC ? _width * 0.6f : _width;
    panel.rect->anchorMin = panel.rect->anchorMax = panel.rect->pivot = {corner.x > 0.5f ? 1.f : 0.f, growDown ? 1.f : 0.f};
    // Y points up, so stacking downward needs a negative offset.
    panel.rect->anchoredPosition = {0, growDown ? -offset : offset};
    panel.rect->sizeDelta = {width, height};
    if (auto textRect = panel.text->GetComponent<engine::RectTransform>()) {
      textRect->anchoredPosition = {0, -PAD};
      textRect->sizeDelta = {-2 * PAD, textHeight};
    }
    // Adds a gap of 6 after each panel, the last one included, so the returned height contains it
    // as well.
    offset += height + PAD / 2;
  }
  return offset;
}

// Only the measurements are read from the template; module states and positions change through the
// setters.
void PerfOverlay::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_margin", _margin).Field("_topMargin", _topMargin).Field("_width", _width);
}

}  // namespace Quarnel::DebugTool
