#pragma once
// A small stage for the stage-flow tests: camera, spawn marker, stage manager,
// life icons, clear text with its bonus label, and the game-over panel.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"

namespace stage_tests {

struct StageOptions {
    bool isFstStg = true;
    bool shwAd = false;
    /// Extra objects appended to the scene.
    nlohmann::json extra = nlohmann::json::array();
};

inline std::string stageScene(const StageOptions& o = {}) {
    using nlohmann::json;
    json objects = json::parse(R"([
      { "id": "cam", "tag": "MainCamera", "position": [0, 1, -27] },
      { "id": "spawn", "position": [-5, 2, 0] },
      { "id": "mgr", "components": [ { "type": "AppManager", "nxtStgNme": "NextStage",
          "prf_Chopper": "craft", "prf_reSpnChopper": "craft_respawn", "spnPos": "#spawn",
          "Tx_Cler": "#clear", "Lfe_0": "#life0", "Lfe_1": "#life1", "Lfe_2": "#life2",
          "GAMEOVERTEXT_presentScore": "#goScore", "GAMEOVERTEXT_bestScore": "#goBest",
          "GmeOvrObj": "#gameOver" } ] },
      { "id": "life0" }, { "id": "life1", "active": false }, { "id": "life2" },
      { "id": "clear", "children": [
          { "id": "bonus", "components": [ { "type": "TextLabel" }, { "type": "StgBns", "Text01": "#bonus" } ] } ] },
      { "id": "gameOver", "children": [
          { "id": "goScore", "components": [ { "type": "TextLabel" } ] },
          { "id": "goBest", "components": [ { "type": "TextLabel" } ] } ] }
    ])");
    objects[2]["components"][0]["isFstStg"] = o.isFstStg;
    objects[2]["components"][0]["shwAd"] = o.shwAd;
    for (auto& e : o.extra) objects.push_back(e);
    return json{{"objects", objects}}.dump();
}

inline platform::SceneObject& byId(testing_support::TestWorld& tw, const std::string& id) {
    platform::SceneObject* o = tw->findByFileId(id);
    if (!o) throw std::runtime_error("no object #" + id);
    return *o;
}

inline bool shown(testing_support::TestWorld& tw, const std::string& id) { return byId(tw, id).activeSelf(); }

inline std::string text(testing_support::TestWorld& tw, const std::string& id) {
    return byId(tw, id).get<platform::TextLabel>()->text;
}

/// Every live object spawned from `prefab` (spawned objects carry its name).
inline int countNamed(testing_support::TestWorld& tw, const std::string& prefab) {
    int n = 0;
    for (auto* o : tw->objects())
        if (o->name() == prefab && !o->removed()) ++n;
    return n;
}

/// What the craft does on a deadly contact: flag the death, leave play, go.
inline void killCraft(testing_support::TestWorld& tw) {
    state::AppManagerState::reSpnChopper = true;
    state::AppManagerState::StgIsActve = false;
    if (auto* craft = tw->findWithTag("Player")) tw->remove(*craft);
}

}  // namespace stage_tests
