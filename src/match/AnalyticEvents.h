#pragma once
// The analytics events the game sends, by their exact names, with the parameters
// each carries (in the order they are added).
namespace AnalyticEvents {

// "level_count", "level_number", "level_name", "level_loop", "location_number",
// "skin_building", "skin_fighter", "skin_color"
inline constexpr const char* LEVEL_START = "level_start";
// "result", "time", "level_count", "level_number", "level_name", "level_loop", "reward_soft",
// "zones", "units", "location_number", "skin_building", "skin_fighter", "skin_color"
inline constexpr const char* LEVEL_FINISH = "level_finish";
// "skin_name", "unlock_type" ("specific_currency", "specific_currency_ads", "unlock_in_store",
// "fillbox"), "skin_type" ("Fighter", "Building", "Color")
inline constexpr const char* SKIN_UNLOCK = "skin_unlock";
// "show_reason", "rate_result"
inline constexpr const char* RATE_US = "rate_us";
// The ad events: "ad_type", "placement", "result", "connection".
inline constexpr const char* VIDEO_ADS_AVAILABLE = "video_ads_available";
inline constexpr const char* VIDEO_ADS_STARTED = "video_ads_started";
inline constexpr const char* VIDEO_ADS_WATCH = "video_ads_watch";

}  // namespace AnalyticEvents
