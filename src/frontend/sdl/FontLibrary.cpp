/*
 * Finds a DejaVu Sans file for each weight, opens both through SDL_ttf and hands them out set to
 * the size and outline asked for. The searching and opening happen once, in the constructor; after
 * that only the open faces are adjusted. Without a regular face an error is logged and IsReady
 * stays false, though a bold face that did open is still served.
 */
#include "frontend/sdl/FontLibrary.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include "engine/Log.h"

namespace frontend {

namespace {

constexpr int INITIAL_SIZE = 24;

// fontconfig's answer for a fixed pattern; no outside input reaches the command.
std::optional<std::string> AskFontconfig(bool bold) {
  const char* command = bold ? "fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null"
                             : "fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null";
  FILE* pipe = popen(command, "r");
  if (!pipe) return std::nullopt;
  std::array<char, 512> buffer{};
  std::string path;
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) path += buffer.data();
  pclose(pipe);
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

}  // namespace

std::vector<std::string> FontLibrary::CandidatePaths(bool bold) {
  if (bold)
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
}

std::optional<std::string> FontLibrary::FindFontFile(bool bold) {
  // The error_code overload makes an unreadable path count as no file instead of throwing.
  std::error_code error;
  for (const auto& path : CandidatePaths(bold))
    if (std::filesystem::is_regular_file(path, error)) return path;
  return AskFontconfig(bold);
}

FontHandle FontLibrary::Open(bool bold) {
  auto path = FindFontFile(bold);
  if (!path) return nullptr;
  FontHandle font(TTF_OpenFont(path->c_str(), INITIAL_SIZE));
  if (!font) engine::Log::Error("FontLibrary", "Cannot open " + *path + ": " + TTF_GetError());
  return font;
}

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) {
    engine::Log::Error("FontLibrary", std::string("SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  _ttfStarted = true;
  _regularFace = {Open(false), INITIAL_SIZE, 0};
  _boldFace = {Open(true), INITIAL_SIZE, 0};
  // Without a bold file the regular one is opened a second time, so each weight still tracks its
  // own size and outline.
  if (!_boldFace.font && _regularFace.font) _boldFace = {Open(false), INITIAL_SIZE, 0};
  _regular = _regularFace.font.get();
  if (!_regular)
    engine::Log::Error("FontLibrary", "No DejaVu Sans font found (looked at " + CandidatePaths(false).front() +
                                          " and asked fc-match); text is not drawn. Install fonts-dejavu-core.");
}

FontLibrary::~FontLibrary() {
  // Fonts must close while SDL_ttf is still running; left to the members' own destruction they
  // would close after TTF_Quit.
  _regularFace.font.reset();
  _boldFace.font.reset();
  if (_ttfStarted) TTF_Quit();
}

// The face is shared and changed in place: a pointer fetched for size 24 draws at 32 once someone
// asks for 32, so use it before the next call. Remembering the last size and outline skips
// needless changes, which make SDL_ttf drop its cached glyphs.
TTF_Font* FontLibrary::Font(bool bold, int pixelSize, int outline) {
  Face& face = bold && _boldFace.font ? _boldFace : _regularFace;
  if (!face.font) return nullptr;
  if (face.size != pixelSize) {
    TTF_SetFontSize(face.font.get(), pixelSize);
    face.size = pixelSize;
  }
  if (face.outline != outline) {
    TTF_SetFontOutline(face.font.get(), outline);
    face.outline = outline;
  }
  return face.font.get();
}

}  // namespace frontend
