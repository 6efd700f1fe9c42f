#pragma once
// The tags the game's code looks for. Which objects carry them is scene data
// (tools/levels writes them); a tag is matched by exact, whole-string equality.
// The engine's own camera tag is platform::MAIN_CAMERA_TAG.
#include <array>
#include <string_view>

namespace state::tags {

/// The craft.
inline constexpr std::string_view PLAYER = "Player";
/// The player's shots and bombs.
inline constexpr std::string_view PLYR_FRE = "PlyrFre";
/// Walls (and closed doors): deadly on contact.
inline constexpr std::string_view BLOCK = "Block";

// Enemy kinds, their projectiles and the turret.
inline constexpr std::string_view ENEMY0 = "Enemy0";
inline constexpr std::string_view ENEMY1 = "Enemy1";
inline constexpr std::string_view ENEMY2 = "Enemy2";
inline constexpr std::string_view ENEMY3 = "Enemy3";
inline constexpr std::string_view ENEMY4 = "Enemy4";
inline constexpr std::string_view ENEMY_FRE = "EnemyFre";
inline constexpr std::string_view TURET = "Turet";

// Bonus-point items, by their points.
inline constexpr std::string_view BNSPT_5 = "Bnspt_5";
inline constexpr std::string_view BNSPT_10 = "Bnspt_10";
inline constexpr std::string_view BNSPT_20 = "Bnspt_20";
inline constexpr std::string_view BNSPT_30 = "Bnspt_30";
inline constexpr std::string_view BNSPT_50 = "Bnspt_50";

// Power-up pick-ups: multi-fire, quick-fire, shield, multi-bomb.
inline constexpr std::string_view SW_MFRE = "SW_MFre";
inline constexpr std::string_view SW_QFRE = "SW_QFre";
inline constexpr std::string_view SW_SHLD = "SW_Shld";
inline constexpr std::string_view SW_MB = "SW_MB";

/// The goal trigger, and the marker the craft glides onto.
inline constexpr std::string_view GOAL_COLL = "GoalColl";
inline constexpr std::string_view GOAL_POSIT = "GoalPosit";
/// Past this trigger the camera stops following the craft.
inline constexpr std::string_view STOP_CAM_FOLLOW = "StopCamFollow";

/// Activation zone: wakes and counts left-flying enemies.
inline constexpr std::string_view ENEMY_SWITCH_ON = "EnemySwitchOn";
/// Sweep zone: counts the left-flying enemies that escaped.
inline constexpr std::string_view ENEMY_SWEEP = "EnemySweep";
// The fences of wandering enemies.
inline constexpr std::string_view ENEMY_ZONE_LEFT = "EnemyZone_Left";
inline constexpr std::string_view ENEMY_ZONE_RIGHT = "EnemyZone_Right";
inline constexpr std::string_view ENEMY_ZONE_TOP = "EnemyZone_Top";
inline constexpr std::string_view ENEMY_ZONE_BOTTOM = "EnemyZone_Bottom";

/// Places a bonus item may be put.
inline constexpr std::string_view BNS_PT_POSI = "BnsPtPosi";
/// The one persistent music object.
inline constexpr std::string_view GAME_MUSIC = "GameMusic";

/// Walls, enemies, enemy projectiles and turrets: what the craft must not meet.
inline constexpr std::array<std::string_view, 8> HAZARDS{BLOCK,  ENEMY0, ENEMY1,    ENEMY2,
                                                         ENEMY3, ENEMY4, ENEMY_FRE, TURET};

}  // namespace state::tags
