#pragma once
// Keys of the preferences store the game uses.
namespace state {

/// Best score ever reached on the device.
inline constexpr const char* TOP_SCORE = "TopScore";
/// 0 music on, 1 muted.
inline constexpr const char* MUS_STATUS = "Mus_Status";
/// 0 until the rate button is first pressed, 1 afterwards.
inline constexpr const char* PLAY_COUNTER = "PlayCounter";
/// Any value other than 0 suppresses every ad.
inline constexpr const char* ADS_REMOVED = "AdsRemoved";
/// 1 once the HUD has said what the HEAT gauge is (the first time it filled).
inline constexpr const char* HEAT_EXPLAINED = "heatExplained";

}  // namespace state
