// tarvo in a browser: the game module behind web/page/index.html.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "WebGame.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "extensions/PrefsExtensions.h"
#include "frontend/sdl/SpriteRecipe.h"
#include "frontend/web/WebApp.h"
#include "frontend/web/WebAudioDevice.h"
#include "frontend/web/WebPrefs.h"
#include "services/UIPrivacyView.h"

namespace {

// The one running game, for the page's debug hook (the page owns a single module).
struct Running {
  WebGame* game = nullptr;
  webfront::WebApp* app = nullptr;
  std::string line;
};
Running& Current() {
  static Running running;
  return running;
}

// "?bench=level_20&stage=2": a bot-only match on that level's stage with a fresh
// in-memory store (stage 2 of level 20 has six sides).
EM_JS(char*, tarvo_page_query, (const char* name), {
  var level = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
  var size = lengthBytesUTF8(level) + 1;
  var out = _malloc(size);
  stringToUTF8(level, out, size);
  return out;
});

std::string PageQuery(const char* name) {
  char* level = tarvo_page_query(name);
  std::string text = level ? level : "";
  free(level);
  // Only a plain template name reaches the content loader.
  bool plain = std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  return plain ? text : "";
}

webfront::SpriteKind KindOf(frontend::SpriteStyle style) {
  switch (style) {
    case frontend::SpriteStyle::Sliced: return webfront::SpriteKind::Sliced;
    case frontend::SpriteStyle::Arrow: return webfront::SpriteKind::Arrow;
    default: return webfront::SpriteKind::Simple;
  }
}

std::vector<webfront::SpriteArt> PaintArt() {
  std::vector<webfront::SpriteArt> art;
  for (const auto& recipe : frontend::AllSpriteRecipes()) {
    frontend::ArtCanvas canvas(recipe.width, recipe.height);
    recipe.paint(canvas);
    art.push_back({recipe.name, recipe.width, recipe.height, canvas.Pixels(), KindOf(recipe.style), recipe.border});
  }
  return art;
}

float Percentile(std::vector<float> values, float p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t index = std::min(values.size() - 1, static_cast<size_t>(std::lround(p / 100.f * (values.size() - 1))));
  return values[index];
}

}  // namespace

extern "C" {

// The headless runner's state line of the running game, for tests.
EMSCRIPTEN_KEEPALIVE const char* tarvo_state() {
  Running& r = Current();
  r.line = r.game ? r.game->StateLine() : "{}";
  return r.line.c_str();
}

EMSCRIPTEN_KEEPALIVE void tarvo_raise(const char* event) {
  if (Current().game && event) Current().game->Raise(event);
}

// A world point, or the button labelled `text`, in CSS pixels of the canvas: "[x,y]"
// or "[x,y,width,height]"; "null" when there is none.
EMSCRIPTEN_KEEPALIVE const char* tarvo_world_to_page(float x, float y) {
  Running& r = Current();
  if (!r.game || !r.app) return "null";
  engine::Vec2 page = r.app->ToPage(r.game->WorldToScreen({x, y}));
  r.line = "[" + std::to_string(page.x) + "," + std::to_string(page.y) + "]";
  return r.line.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tarvo_button_on_page(const char* text) {
  Running& r = Current();
  float rect[4];
  if (!r.game || !r.app || !text || !r.game->TextButtonRect(text, rect)) return "null";
  engine::Vec2 a = r.app->ToPage({rect[0], rect[1]}), b = r.app->ToPage({rect[0] + rect[2], rect[1] + rect[3]});
  r.line = "[" + std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(b.x - a.x) + "," +
           std::to_string(b.y - a.y) + "]";
  return r.line.c_str();
}

// Frame work times (ms) so far, skipping the first `skip` frames: percentiles as JSON.
EMSCRIPTEN_KEEPALIVE const char* tarvo_bench_report(int skip) {
  Running& r = Current();
  if (!r.app) return "{}";
  const auto& times = r.app->Times();
  size_t from = std::min(times.totalMs.size(), static_cast<size_t>(std::max(skip, 0)));
  std::vector<float> total(times.totalMs.begin() + static_cast<long>(from), times.totalMs.end());
  std::vector<float> step(times.stepMs.begin() + static_cast<long>(from), times.stepMs.end());
  // Text textures made over the measured frames, and their cost.
  int uploads = 0;
  float uploadMs = 0;
  if (!total.empty()) {
    size_t last = times.textUploads.size() - 1;
    uploads = times.textUploads[last] - (from > 0 ? times.textUploads[from - 1] : 0);
    uploadMs = times.textMs[last] - (from > 0 ? times.textMs[from - 1] : 0);
  }
  char buffer[384];
  std::snprintf(buffer, sizeof buffer,
                "{\"frames\":%zu,\"work_p50\":%.2f,\"work_p95\":%.2f,\"work_p99\":%.2f,\"work_max\":%.2f,"
                "\"step_p50\":%.2f,\"step_p99\":%.2f,\"step_max\":%.2f,\"text_uploads\":%d,\"text_upload_ms\":%.1f}",
                total.size(), Percentile(total, 50), Percentile(total, 95), Percentile(total, 99),
                Percentile(total, 100), Percentile(step, 50), Percentile(step, 99), Percentile(step, 100), uploads,
                uploadMs);
  r.line = buffer;
  return r.line.c_str();
}
}

int main() {
  GameWorldOptions options;
  options.contentDir = "/content";
  std::string bench = PageQuery("bench");
  if (bench.empty()) {
    options.prefs = std::make_unique<webfront::WebPrefs>();
  } else {
    options.prefs = std::make_unique<engine::MemoryPrefs>();
    // The battle as a returning player sees it: without the first start's consent screen over it.
    Quarnel::Extensions::PrefsExtensions::SetBool(*options.prefs, UIPrivacyView::PRIVACY_ACCEPTED, true);
    std::string stage = PageQuery("stage");
    int stageIndex = stage.empty() || stage.size() > 2 ? 0 : std::atoi(stage.c_str());
    options.prefs->SetInt("current_stage", stageIndex);
    options.forcedLevel = "levels/" + bench + ".json";
    options.firstBot = "auto";
  }
  static webfront::WebApp app;  // lives for the page, as the frame loop does
  if (!app.Open("#canvas", PaintArt(), frontend::ResolveSpriteAlias)) return 1;
  // The speaker plays from the player's first touch on; the settings' switches set its volumes.
  static webfront::WebAudioDevice speaker;
  static QueuedAudioOutput sound(speaker);
  options.platform.sound = sound.Player();
  static WebGame game(std::move(options), &sound);
  if (!game.Ok()) {
    for (const auto& e : game.Errors()) std::cerr << e << '\n';
    return 1;
  }
  Current().game = &game;
  Current().app = &app;
  app.Run(game);
  return 0;
}
