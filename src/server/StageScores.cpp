#include "server/StageScores.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace server {

static constexpr const char* SCORE_FIELD = "UI_TextManager.presScre";

bool isStageScene(const std::string& scene) {
    return scene.size() > 5 && scene.starts_with("Stage") &&
           std::all_of(scene.begin() + 5, scene.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::map<std::string, int32_t> stageScores(const platform::Replay& replay) {
    std::map<std::string, int32_t> out;
    if (replay.end.runStartFrame == 0) return out;
    std::string stage = isStageScene(replay.startScene) ? replay.startScene : "";
    int32_t score = 0, atStart = 0;
    auto close = [&](int32_t now) {
        if (stage.empty()) return;
        auto [it, fresh] = out.try_emplace(stage, now - atStart);
        if (!fresh) it->second = std::max(it->second, now - atStart);
    };
    for (const platform::ReplayMark& m : replay.marks) {
        if (m.kind == platform::ReplayMark::Kind::Shared) {
            auto fields = nlohmann::json::parse(m.shared, nullptr, false);
            if (fields.is_object())
                if (auto it = fields.find(SCORE_FIELD); it != fields.end() && it->is_number_integer())
                    score = it->get<int32_t>();
        } else if (m.kind == platform::ReplayMark::Kind::Scene) {
            if (m.frame >= replay.end.runStartFrame) close(score);
            stage = isStageScene(m.shared) ? m.shared : "";
            atStart = score;
        }
    }
    close(replay.end.score);
    return out;
}

}  // namespace server
