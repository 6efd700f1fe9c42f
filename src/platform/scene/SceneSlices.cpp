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
    Known known{files_.prefabNames(), world_.assets().spritesKnown(), world_.assets().soundsKnown()};
    parse_ = std::async(std::launch::async, [&assets = world_.assets(), path = *file, shown = shown_,
                                             known = std::move(known)] { return parse(assets, path, shown, known); });
}

namespace {

// Every string in `j`, each once.
void stringsOf(const nlohmann::json& j, std::unordered_set<std::string>& out) {
    if (j.is_string())
        out.insert(j.get<std::string>());
    else if (j.is_structured())
        for (const nlohmann::json& v : j) stringsOf(v, out);
}

}  // namespace

SceneSlices::Parsed SceneSlices::parse(const Assets& assets, const std::filesystem::path& path,
                                       const std::string& shown, const Known& known) {
    // Only Assets' fixed folders are asked here, never its caches: the frame thread fills those.
    Parsed p;
    p.ok = readJsonFile(path, shown, p.scene, p.errors);
    if (!p.ok) return p;
    auto listed = [&](const char* folder, const char* ext) {
        std::vector<std::string> names = assets.list(folder, ext);
        return std::unordered_set<std::string>(names.begin(), names.end());
    };
    const auto prefabFiles = listed("prefabs", ".json"), spriteFiles = listed("sprites", ".svg"),
               soundFiles = listed("sounds", ".wav");
    std::unordered_set<std::string> seen;
    std::vector<const nlohmann::json*> todo{&p.scene};
    while (!todo.empty()) {
        std::unordered_set<std::string> strings;
        stringsOf(*todo.back(), strings);
        todo.pop_back();
        for (const std::string& name : strings) {
            if (!seen.insert(name).second) continue;
            if (prefabFiles.count(name) && !known.prefabs.count(name)) {
                if (auto file = assets.find("prefabs", name, ".json")) {
                    ParsedFile& f = p.prefabs[name];
                    f.path = *file;
                    f.ok = readJsonFile(*file, assets.display(*file), f.json, f.errors);
                    if (f.ok) todo.push_back(&f.json);
                }
            }
            if (spriteFiles.count(name) && !known.sprites.count(name))
                if (auto file = assets.find("sprites", name, ".svg"))
                    p.sprites.emplace_back(name, SvgFile::read(*file));
            // Music of the same name in an earlier folder wins, as it does for sound().
            if (soundFiles.count(name) && !known.sounds.count(name))
                if (auto file = assets.findSound(name); file && file->extension() == ".wav")
                    p.sounds.emplace_back(name, WavFile::read(*file));
        }
    }
    return p;
}

bool SceneSlices::takeParse() {
    Parsed p = parse_.get();
    errors_.insert(errors_.end(), p.errors.begin(), p.errors.end());
    for (auto& [name, svg] : p.sprites) world_.assets().offer(name, std::move(svg));
    for (auto& [name, wav] : p.sounds) world_.assets().offer(name, std::move(wav));
    prefabs_ = std::move(p.prefabs);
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
    // Only while this scene builds: another scene staged beside it has files of its own.
    struct ReadAhead {
        SceneFiles& files;
        ~ReadAhead() { files.readAheadFrom(nullptr); }
    } readAhead{files_};
    files_.readAheadFrom(&prefabs_);
    nlohmann::json& objects = scene_["objects"];
    while (next_ < objects.size() && loader_.made() < until && reads() == readsBefore) {
        if (SceneObject* o = loader_.buildRoot(objects, next_, *ctx_)) roots_.push_back(o);
        // Done with: freed a root at a time here, not all at once in the frame the staging ends.
        objects[next_] = nullptr;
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
