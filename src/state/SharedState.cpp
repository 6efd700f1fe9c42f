/*
 * Walks the field table of SharedState.hpp to zero the shared fields, set some of them at a stage
 * start, or dump them by name. A new row there needs no change here unless its type has no write
 * overload.
 */
#include "state/SharedState.hpp"

#include "platform/core/DumpWriter.hpp"

namespace state {

namespace {

enum class Reset { Kept, Every, First };

void write(platform::DumpWriter& out, bool b) { out.boolean(b); }
void write(platform::DumpWriter& out, int32_t i) { out.integer(i); }
void write(platform::DumpWriter& out, float f) { out.number(f); }
void write(platform::DumpWriter& out, const std::string& s) { out.string(s); }
void write(platform::DumpWriter& out, platform::Vec3 v) { out.vec3(v); }

}  // namespace

void resetSharedState() {
    forEachSharedField([](const char*, auto& field) { field = {}; });
}

void resetAtStageStart(bool firstStage) {
// The row's reset word is pasted after Reset::, so each field decides for itself: STA_lfeCnt,
// marked First, becomes 4 when firstStage is true, while EnemyCntr, marked Kept, is left alone.
#define RS_RESET_MEMBER(owner, type, name, reset, value) \
    if (Reset::reset == Reset::Every || (Reset::reset == Reset::First && firstStage)) owner##State::name = value;
#define RS_RESET_OWNER(owner, fields) fields(RS_RESET_MEMBER, owner)
    RS_SHARED_OWNERS(RS_RESET_OWNER)
#undef RS_RESET_OWNER
#undef RS_RESET_MEMBER
}

void writeSharedState(platform::DumpWriter& out) {
    out.beginObject();
    forEachSharedField([&out](const char* name, const auto& field) {
        out.key(name);
        write(out, field);
    });
    out.endObject();
}

}  // namespace state
