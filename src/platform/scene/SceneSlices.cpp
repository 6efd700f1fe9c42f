#include "platform/scene/SceneSlices.hpp"

#include "platform/scene/JsonRead.hpp"
#include "platform/scene/SceneFiles.hpp"

namespace platform {

SceneSlices::SceneSlices(World& world, SceneFiles& files, const std::string& name)
    : world_(world), files_(files), loader_(world) {
    auto file = loader_.findScene(name, errors_);
    if (!file) {
        done_ = true;
        return;
    }
    shown_ = world_.assets().display(*file);
    parse_ = std::async(std::launch::async, [path = *file, shown = shown_] {
        Parsed p;
        p.ok = readJsonFile(path, shown, p.scene, p.errors);
        return p;
    });
}

bool SceneSlices::takeParse() {
    Parsed p = parse_.get();
    errors_.insert(errors_.end(), p.errors.begin(), p.errors.end());
    ctx_.emplace(world_, shown_, errors_);
    if (!p.ok || !loader_.openScene(p.scene, *ctx_)) {
        done_ = true;
        return false;
    }
    scene_ = std::move(p.scene);
    return true;
}

std::size_t SceneSlices::reads() const { return files_.prefabsRead() + world_.assets().filesRead(); }

bool SceneSlices::step() {
    if (done_) return true;
    // The parse is taken at a set slice, never "when it is there", so the
    // frames a scene takes to stage do not hang on the machine's load.
    if (parse_.valid()) {
        if (++slices_ < PARSE_SLICES) return false;
        if (!takeParse()) return true;
    }
    build(loader_.made() + OBJECTS_PER_SLICE, reads());
    return done_;
}

void SceneSlices::build(std::size_t until, std::size_t readsBefore) {
    const nlohmann::json& objects = scene_["objects"];
    while (next_ < objects.size() && loader_.made() < until && reads() == readsBefore) {
        if (SceneObject* o = loader_.buildRoot(objects, next_, *ctx_)) roots_.push_back(o);
        ++next_;
    }
    if (next_ < objects.size()) return;
    loader_.closeScene(*ctx_, errors_, roots_);
    done_ = true;
}

LoadErrors SceneSlices::finish(std::vector<SceneObject*>& roots) {
    if (parse_.valid() && !takeParse()) done_ = true;
    while (!done_) build(SIZE_MAX, reads());
    roots.swap(roots_);
    return std::move(errors_);
}

}  // namespace platform
