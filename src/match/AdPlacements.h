#pragma once
// Where in the game an ad request comes from, as analytics reports it. Callers pass
// these exact strings to IAdvertisement.
namespace AdPlacements {

// Banner.
inline constexpr const char* GAME_LAUNCH = "game_launch";  // once the first level has loaded

// Interstitials, with the level number the caller passes.
inline constexpr const char* WIN_CONTINUE = "win_continue_click";           // AbsoluteLevelNum
inline constexpr const char* LOSE = "lose";                                 // LevelSystem.LevelNum
inline constexpr const char* FILLBOX_CONTINUE = "fillbox-continue-click";   // AbsoluteLevelNum
inline constexpr const char* FILLBOX_NO_THANKS = "fillbox-nothanks-click";  // AbsoluteLevelNum
// After "Break" the InterstitialBlocker asks with its own placement (screen content).

// Rewarded videos.
inline constexpr const char* MULTIPLY_SOFT_ON_WIN = "multiply_soft_on_win";
inline constexpr const char* SAVE_RATING_ON_LOSE = "save_rating_on_lose";
inline constexpr const char* FILLBOX_RECEIVE_SKIN = "fillbox-receive-skin";
inline constexpr const char* ADD_SOFT_IN_STORE = "add_soft_in_store";
inline constexpr const char* UNLOCK_SKIN_IN_STORE = "unlock_skin_in_store";
inline constexpr const char* BUY_SKIN_WITH_REWARDED = "buy_skin_with_rewarded";
inline constexpr const char* OFFLINE_EARNING_MULTIPLY = "offline-earning-multiply";
inline constexpr const char* INCREASE_START_POPULATION = "increase_start_population";
inline constexpr const char* INCREASE_SPAWN_RATE = "increase_spawn_rate";
inline constexpr const char* INCREASE_OFFLINE_EARNING = "increase_offline_earning";

}  // namespace AdPlacements
