/*
 * Answers the questions a load asks about other assets: whether a sprite, sound or scene name can
 * be used, and which prefab a name stands for. A failed check records an error at the given JSON
 * path and returns false instead of throwing, so a load can go on and gather more errors. An empty
 * sprite, sound or prefab name means none and is no error, while an empty scene name is one. A
 * sound that passes is also handed to the audio service to prepare.
 */
#pragma once
// A scene or prefab file's load context, answered from the world's asset folders.
#include <filesystem>
#include <string>

#include "platform/core/AudioOut.hpp"
#include "platform/core/LoadContext.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/scene/SvgFile.hpp"

namespace platform {

class SceneFileContext final : public LoadContext {
public:
    using LoadContext::LoadContext;
    ~SceneFileContext() = default;

    bool checkSprite(const std::string& path, const std::string& name) override {
        if (name.empty()) return true;
        const SvgFile* svg = world().assets().sprite(name);
        if (!svg) {
            error(path, Assets::isPlainName(name) ? "no sprite \"" + name + "\" in sprites/"
                                                  : "\"" + name + "\" is not a sprite name");
            return false;
        }
        // Being found is not enough: a sprite whose file has a problem is refused, and the error
        // names that file.
        if (svg->ok()) return true;
        error(path, "sprite \"" + name + "\": " + world().assets().display(svg->path) + " " + svg->problem);
        return false;
    }

    bool checkSound(const std::string& path, const std::string& name) override {
        if (name.empty()) return true;
        if (const WavFile* wav = world().assets().sound(name)) {
            // A WAV that was found but is not usable ends the check here; findSound is not tried
            // after it.
            if (!wav->ok()) {
                error(path, "sound \"" + name + "\": " + world().assets().display(wav->path) + " " + wav->problem);
                return false;
            }
            world().services().audio.prepare({name});
            return true;
        }
        if (auto music = world().assets().findSound(name)) {
            // Ogg streams as it plays, so only its file size can run away.
            std::error_code ec;
            // The left side runs first, so ec is set by the time it is tested. A size that cannot
            // be read refuses the sound too.
            if (std::filesystem::file_size(*music, ec) > WavFile::MAX_BYTES || ec) {
                error(path, "sound \"" + name + "\": " + world().assets().display(*music) + " is over " +
                                std::to_string(WavFile::MAX_BYTES >> 20) + " MB");
                return false;
            }
            world().services().audio.prepare({name});
            return true;
        }
        error(path, Assets::isPlainName(name) ? "no sound \"" + name + "\" in sounds/"
                                              : "\"" + name + "\" is not a sound name");
        return false;
    }

    // Looks only for the file and does not open it, so scenes may name each other without loading
    // in a loop.
    bool checkScene(const std::string& path, const std::string& name) override {
        if (name.empty()) {
            error(path, "no scene named: the name is empty");
            return false;
        }
        if (world().assets().find("scenes", name, ".json")) return true;
        error(path, Assets::isPlainName(name) ? "no scene \"" + name + "\" in scenes/"
                                              : "\"" + name + "\" is not a scene name");
        return false;
    }

    PrefabRef prefab(const std::string& path, const std::string& name) override {
        PrefabRef ref;
        ref.name = name;
        if (name.empty()) return ref;
        if (!Assets::isPlainName(name)) {
            error(path, "\"" + name + "\" is not a prefab name");
            return ref;
        }
        // The error count tells two kinds of null apart: if the lookup already said why it failed,
        // nothing is added; if it was silent, the missing prefab is reported here.
        std::size_t before = errors().size();
        // The prefab returned may still be loading, so the caller has to test `valid` before
        // copying it.
        ref.prefab = world().prefab(name, errors());
        if (!ref.prefab && errors().size() == before) error(path, "no prefab \"" + name + "\" in prefabs/");
        return ref;
    }
};

}  // namespace platform
