/*
 * Maps the text names of three debug tool enums to their values, one EnumNames specialization per
 * enum. Matching is exact, including case, and an unknown name gives an empty result instead of a
 * default value.
 */
#pragma once
// Template names of the debug tool's enums, for the components' ReadFields.
#include <optional>
#include <string_view>

#include "debugtool/MainView.h"
#include "debugtool/Window.h"
#include "engine/TemplateFieldReader.h"

// Code that reads one of these enums must include this header first, as a specialization has to be
// declared before the use that would instantiate the general template.
template <>
struct engine::EnumNames<Quarnel::DebugTool::Window::ScreenMode> {
  static constexpr const char* TYPE_NAME = "ScreenMode";
  static std::optional<Quarnel::DebugTool::Window::ScreenMode> Parse(std::string_view name) {
    using M = Quarnel::DebugTool::Window::ScreenMode;
    // The spelling is part of the template format: "Hidden" or "hided" would not be recognized.
    if (name == "Hided") return M::Hided;
    if (name == "Minimal") return M::Minimal;
    if (name == "Full") return M::Full;
    return std::nullopt;
  }
};

template <>
struct engine::EnumNames<Quarnel::DebugTool::Window::ScreenPlacing> {
  static constexpr const char* TYPE_NAME = "ScreenPlacing";
  static std::optional<Quarnel::DebugTool::Window::ScreenPlacing> Parse(std::string_view name) {
    using P = Quarnel::DebugTool::Window::ScreenPlacing;
    if (name == "Up") return P::Up;
    if (name == "Down") return P::Down;
    if (name == "Left") return P::Left;
    if (name == "Right") return P::Right;
    return std::nullopt;
  }
};

template <>
struct engine::EnumNames<Quarnel::DebugTool::MainView::OrientationMode> {
  static constexpr const char* TYPE_NAME = "OrientationMode";
  static std::optional<Quarnel::DebugTool::MainView::OrientationMode> Parse(std::string_view name) {
    using O = Quarnel::DebugTool::MainView::OrientationMode;
    // Only the short forms match, so "Horizontal" gives nullopt.
    if (name == "Hor") return O::Hor;
    if (name == "Vert") return O::Vert;
    return std::nullopt;
  }
};
