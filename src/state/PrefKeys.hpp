#pragma once
// Keys of the preferences store the game uses.
#include <string>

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

/// Per stage, by its scene name: 1 once a run has reached it; the most points
/// a run scored in it (its accuracy bonus included); its best accuracy bonus.
inline std::string stageReachedKey(const std::string& scene) { return "stageReached." + scene; }
inline std::string stageBestKey(const std::string& scene) { return "stageBest." + scene; }
inline std::string stageBonusKey(const std::string& scene) { return "stageBonus." + scene; }
/// 1 once the first-flight card has been shown; the options set it back to 0.
inline constexpr const char* FLIGHT_CARD_SEEN = "flightCardSeen";

}  // namespace state
