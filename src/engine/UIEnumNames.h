/*
 * Lets template text be turned into three UI enums. Each specialization gives a type name and
 * hands the text to the enum's own parse function, whose optional result is returned as it is, so
 * the accepted names are set there.
 */
#pragma once
// Template names of the UI enums, for the components' ReadFields.
#include "engine/TemplateFieldReader.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

// A specialization has to be declared before the first use that would instantiate the general
// template, so include this header ahead of such reads.
template <>
struct engine::EnumNames<engine::TextAlignment> {
  static constexpr const char* TYPE_NAME = "TextAlignment";
  static std::optional<engine::TextAlignment> Parse(std::string_view name) { return engine::ParseTextAlignment(name); }
};

template <>
struct engine::EnumNames<engine::ImageType> {
  static constexpr const char* TYPE_NAME = "ImageType";
  static std::optional<engine::ImageType> Parse(std::string_view name) { return engine::ParseImageType(name); }
};

template <>
struct engine::EnumNames<engine::FillMethod> {
  static constexpr const char* TYPE_NAME = "FillMethod";
  static std::optional<engine::FillMethod> Parse(std::string_view name) { return engine::ParseFillMethod(name); }
};
