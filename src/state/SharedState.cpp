#include "state/SharedState.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

namespace state {

namespace {

enum class Reset { Kept, Every, First };

nlohmann::json toJson(bool b) { return b; }
nlohmann::json toJson(int32_t i) { return i; }
nlohmann::json toJson(float f) { return std::isfinite(f) ? nlohmann::json(f) : nlohmann::json(nullptr); }
nlohmann::json toJson(platform::Vec3 v) { return {toJson(v.x), toJson(v.y), toJson(v.z)}; }
nlohmann::json toJson(const std::string& s) { return s; }

}  // namespace

void resetSharedState() {
    forEachSharedField([](const char*, auto& field) { field = {}; });
}

void resetAtStageStart(bool firstStage) {
#define RS_RESET_MEMBER(owner, type, name, reset, value) \
    if (Reset::reset == Reset::Every || (Reset::reset == Reset::First && firstStage)) owner##State::name = value;
#define RS_RESET_OWNER(owner, fields) fields(RS_RESET_MEMBER, owner)
    RS_SHARED_OWNERS(RS_RESET_OWNER)
#undef RS_RESET_OWNER
#undef RS_RESET_MEMBER
}

nlohmann::json sharedStateJson() {
    nlohmann::json j = nlohmann::json::object();
    forEachSharedField([&j](const char* name, const auto& field) { j[name] = toJson(field); });
    return j;
}

}  // namespace state
