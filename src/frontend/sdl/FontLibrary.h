#pragma once
// The two faces the game writes with (DejaVu Sans, regular and bold, from Debian's
// fonts-dejavu-core), found at the usual paths or through fontconfig. One open font
// per face; sizes and outlines are set on it before each use.
#include <optional>
#include <string>
#include <vector>

#include "frontend/sdl/SdlHandles.h"

namespace frontend {

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool IsReady() const { return _regular != nullptr; }
  // The face at this pixel size and outline, or null without fonts.
  TTF_Font* Font(bool bold, int pixelSize, int outline);

  static std::vector<std::string> CandidatePaths(bool bold);
  static std::optional<std::string> FindFontFile(bool bold);

 private:
  struct Face {
    FontHandle font;
    int size = 0;
    int outline = 0;
  };
  static FontHandle Open(bool bold);
  Face _regularFace, _boldFace;
  TTF_Font* _regular = nullptr;
  bool _ttfStarted = false;
};

}  // namespace frontend
