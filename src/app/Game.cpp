/*
 * Gathers the game's side of the engine into one set of callbacks. hooks() returns them in a
 * platform::GameHooks: the component registration, the reset and write-out of the shared state,
 * the autopilot switches, the facts about the current run and the frame-rate rule.
 * registerComponents() has to run on a registry before scenes that name game components are read
 * with it, and the fuzz worlds call it directly for that reason. The run facts come from two
 * places, the world for the scene name and the craft, and static shared state for the score.
 * Nothing is stored here, so each answer reflects the moment of the call.
 */
#include "app/Game.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "editor/CustomStages.hpp"
#include "editor/Editor.hpp"
#include "editor/StageEdit.hpp"
#include "effects/BGmve.hpp"
#include "effects/ColorLp.hpp"
#include "effects/Effect_Throb.hpp"
#include "effects/MyDelete.hpp"
#include "effects/MyExplode.hpp"
#include "effects/MyFaScript.hpp"
#include "effects/My_AutoMve.hpp"
#include "effects/ParaScroll.hpp"
#include "effects/PlayerFollow.hpp"
#include "effects/Rotor.hpp"
#include "effects/SeaAnim.hpp"
#include "effects/TEXT_FlyUp.hpp"
#include "effects/Tite_Chopp.hpp"
#include "effects/TitleTxtMve.hpp"
#include "effects/TrailEffect.hpp"
#include "enemies/BnsFly.hpp"
#include "enemies/BnsPtSelec.hpp"
#include "enemies/BnsPtsMagr.hpp"
#include "enemies/DoorObjManager.hpp"
#include "enemies/Enemy3Mve.hpp"
#include "enemies/EnemyCtrlLeft.hpp"
#include "enemies/EnmyCtrler.hpp"
#include "enemies/EnmyFre.hpp"
#include "enemies/EnmyFre_New.hpp"
#include "enemies/EnmyTurrt.hpp"
#include "menus/BindingRow.hpp"
#include "menus/KeysHint.hpp"
#include "menus/LeaveApp.hpp"
#include "menus/LoadScreen.hpp"
#include "menus/MusicSwitchFace.hpp"
#include "menus/MusicTitle.hpp"
#include "menus/NameEntry.hpp"
#include "menus/OpenOptions.hpp"
#include "menus/OptionRow.hpp"
#include "menus/OptionsMenu.hpp"
#include "menus/RateButton.hpp"
#include "menus/ReplayRow.hpp"
#include "menus/ScreenMang.hpp"
#include "menus/SkipScreen.hpp"
#include "menus/StageMusic.hpp"
#include "menus/StagePractice.hpp"
#include "pilot/AttractMode.hpp"
#include "pilot/Autopilot.hpp"
#include "pilot/Pilot.hpp"
#include "pilot/ProofFlight.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/World.hpp"
#include "player/ChopperCtrl.hpp"
#include "player/FreBull.hpp"
#include "player/FreLimt.hpp"
#include "player/NewChop_Ctrl.hpp"
#include "player/SW_Shield.hpp"
#include "stage/AppManager.hpp"
#include "stage/CtrlButtons.hpp"
#include "stage/FlightCard.hpp"
#include "stage/GamePaused.hpp"
#include "stage/HeatCue.hpp"
#include "stage/Leaderboard_Google.hpp"
#include "stage/LifeRefillMgr.hpp"
#include "stage/PowerUpHud.hpp"
#include "stage/PracticeSign.hpp"
#include "stage/ReSpnPoint.hpp"
#include "stage/StageBest.hpp"
#include "stage/StgBns.hpp"
#include "stage/TitleTopScoreText.hpp"
#include "stage/UI_TextManager.hpp"
#include "state/SharedState.hpp"
#include "state/Tags.hpp"

namespace game {

// One list of every game component type, read at this one call: nothing hangs
// on the order in which static objects are built, or on the linker keeping a
// file that nothing refers to. Each type goes under its class name, the name
// scene files use.
void registerComponents(platform::ComponentRegistry& registry) {
// The folder argument is the namespace and #type turns the class name into text, so
// RS_COMPONENT(stage, AppManager) becomes registry.add<stage::AppManager>("AppManager"). Renaming
// a class therefore also changes the name that scene and prefab files must use.
#define RS_COMPONENT(folder, type) registry.add<folder::type>(#type)
    // A new component needs its include above and a line here under its own namespace. The
    // compiler does not notice a line left out, because nothing else in this function refers to
    // the type.
    RS_COMPONENT(stage, AppManager);
    RS_COMPONENT(stage, UI_TextManager);
    RS_COMPONENT(stage, PowerUpHud);
    RS_COMPONENT(stage, HeatCue);
    RS_COMPONENT(stage, TitleTopScoreText);
    RS_COMPONENT(stage, LifeRefillMgr);
    RS_COMPONENT(stage, StgBns);
    RS_COMPONENT(stage, GamePaused);
    RS_COMPONENT(stage, Leaderboard_Google);
    RS_COMPONENT(stage, CtrlButtons);
    RS_COMPONENT(stage, ReSpnPoint);
    RS_COMPONENT(stage, StageBest);
    RS_COMPONENT(stage, PracticeSign);
    RS_COMPONENT(stage, FlightCard);
    RS_COMPONENT(player, NewChop_Ctrl);
    RS_COMPONENT(player, ChopperCtrl);
    RS_COMPONENT(player, FreBull);
    RS_COMPONENT(player, SW_Shield);
    RS_COMPONENT(player, FreLimt);
    RS_COMPONENT(enemies, EnemyCtrlLeft);
    RS_COMPONENT(enemies, EnmyCtrler);
    RS_COMPONENT(enemies, Enemy3Mve);
    RS_COMPONENT(enemies, EnmyTurrt);
    RS_COMPONENT(enemies, EnmyFre);
    RS_COMPONENT(enemies, EnmyFre_New);
    RS_COMPONENT(enemies, DoorObjManager);
    RS_COMPONENT(enemies, BnsFly);
    RS_COMPONENT(enemies, BnsPtSelec);
    RS_COMPONENT(enemies, BnsPtsMagr);
    RS_COMPONENT(effects, PlayerFollow);
    RS_COMPONENT(effects, Rotor);
    RS_COMPONENT(effects, MyExplode);
    RS_COMPONENT(effects, SeaAnim);
    RS_COMPONENT(effects, MyDelete);
    RS_COMPONENT(effects, ColorLp);
    RS_COMPONENT(effects, TrailEffect);
    RS_COMPONENT(effects, ParaScroll);
    RS_COMPONENT(effects, BGmve);
    RS_COMPONENT(effects, Effect_Throb);
    RS_COMPONENT(effects, TEXT_FlyUp);
    RS_COMPONENT(effects, My_AutoMve);
    RS_COMPONENT(effects, MyFaScript);
    RS_COMPONENT(effects, TitleTxtMve);
    RS_COMPONENT(effects, Tite_Chopp);
    RS_COMPONENT(menus, ScreenMang);
    RS_COMPONENT(menus, LoadScreen);
    RS_COMPONENT(menus, StageMusic);
    RS_COMPONENT(menus, MusicTitle);
    RS_COMPONENT(menus, MusicSwitchFace);
    RS_COMPONENT(menus, RateButton);
    RS_COMPONENT(menus, LeaveApp);
    RS_COMPONENT(menus, SkipScreen);
    RS_COMPONENT(menus, OpenOptions);
    RS_COMPONENT(menus, OptionsMenu);
    RS_COMPONENT(menus, OptionRow);
    RS_COMPONENT(menus, BindingRow);
    RS_COMPONENT(menus, KeysHint);
    RS_COMPONENT(menus, StagePractice);
    RS_COMPONENT(menus, NameEntry);
    RS_COMPONENT(menus, ReplayRow);
    RS_COMPONENT(pilot, Pilot);
    RS_COMPONENT(pilot, AttractMode);
    RS_COMPONENT(pilot, ProofFlight);
    RS_COMPONENT(editor, Editor);
    RS_COMPONENT(editor, StageEdit);
    RS_COMPONENT(editor, CustomStages);
#undef RS_COMPONENT
}

// A run is on while a stage scene ("Stage01" ... ) is shown; the demo and the
// ending are not stages.
static platform::RunFacts runFacts(platform::World& world, bool withCraft) {
    // Fields that are not set below keep the defaults of RunFacts, so a caller that passes
    // withCraft as false gets no craft from here.
    platform::RunFacts facts;
    const std::string& scene = world.sceneName();
    // The size test comes first because all_of is true for an empty range, so a scene called just
    // "Stage" would otherwise count. "Stage01" has 7 characters and only digits after the fifth,
    // so it is a stage, while "StageX" fails on the X. A player's stage with another kind of name
    // does not count as a run here.
    facts.inStage = scene.size() > 5 && scene.starts_with("Stage") &&
                    std::all_of(scene.begin() + 5, scene.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The score is a static field and not part of the world, so it is whatever the shared state
    // holds now, whichever world is passed in.
    facts.score = state::UI_TextManagerState::presScre;
    // The tag search is made only on request, which spares callers that need just the scene and
    // the score.
    if (withCraft) facts.craft = world.findWithTag(state::tags::PLAYER);
    return facts;
}

// A stage is play: its frames run at the game's own rate. The splash, the
// title and the ending look the same at the display's.
static bool playsAtFullRate(const platform::World& world) {
    // Play is recognised by an object carrying an AppManager and not by the scene's name as in
    // runFacts, so a scene with any name runs at the full rate if it has one. The scan stops at
    // the first match and goes through all objects only when there is none.
    for (const platform::SceneObject* o : world.objects())
        if (o->peek<stage::AppManager>()) return true;
    // A world without objects also ends here and counts as not playing.
    return false;
}

// Each call builds a fresh value, so main can set afterStart on its own copy without touching what
// the tests or other callers get.
platform::GameHooks hooks() {
    // The values are matched to the members of platform::GameHooks by position, so this order must
    // follow the order of the declaration there. Two callbacks with the same signature, such as a
    // swapped pair, would still compile.
    return {registerComponents,
            state::resetSharedState,
            state::writeSharedState,
            pilot::engageAutopilot,
            pilot::disengageAutopilot,
            runFacts,
            RS_VERSION,
            playsAtFullRate,
            {}};
}

}  // namespace game
