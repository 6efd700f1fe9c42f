#pragma once
// The scene runtime: owns every scene object, runs the frame in its fixed
// order, and keeps the hook lists, the tag index and the schedules. The
// systems of the frame that live above core (input, physics, tweens) it runs
// through FrameSystems; its scenes and prefabs come from a SceneSource.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/AssetRefs.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/FrameClock.hpp"
#include "platform/core/FrameSystems.hpp"
#include "platform/core/LoadError.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/SceneSource.hpp"
#include "platform/core/Scheduler.hpp"
#include "platform/core/Services.hpp"

namespace platform {

class Assets;

class World {
public:
    /// `systems` runs the steps of the frame that belong to folders above
    /// core, `scenes` reads its scenes and prefabs; the world only keeps the
    /// references.
    World(Services& services, const ComponentRegistry& registry, const Assets& assets, FrameSystems& systems,
          SceneSource& scenes);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// A new empty, active object at the origin; it starts with the next flush.
    SceneObject& create(std::string_view name = {}, SceneObject* parent = nullptr);
    /// Removal takes effect at the end of the frame (after `delaySeconds` of game
    /// time when positive): the object, its children, schedules and tweens go.
    void remove(SceneObject& o, float delaySeconds = 0.f);
    /// Objects marked for removal so far: where it did not move, every
    /// reference still finds what it found.
    uint64_t removals() const { return removals_; }

    /// Spawns past either limit are refused (nullptr), with an error in the
    /// journal for the first refused in a frame.
    static constexpr std::size_t MAX_LIVE_OBJECTS = 20000;
    static constexpr std::size_t MAX_SPAWNS_PER_FRAME = 2000;
    /// Copy of a prefab at a world position, no rotation.
    SceneObject* spawn(const PrefabRef& prefab, Vec3 position);
    /// Copy at a world position, turned `zDegrees` about z.
    SceneObject* spawn(const PrefabRef& prefab, Vec3 position, float zDegrees);
    /// Copy at the prefab's own stored position and rotation.
    SceneObject* spawnInPlace(const PrefabRef& prefab);
    /// The prefab `name`, loaded and validated on first use; errors are appended.
    std::shared_ptr<const Prefab> prefab(const std::string& name, LoadErrors& errors);
    /// A staged copy of a loaded prefab's template tree under `parent`, its
    /// references to its own objects pointing at the copy's; nullptr when the
    /// prefab did not load.
    SceneObject* clone(const Prefab& prefab, SceneObject* parent);

    /// Earliest created active object with exactly this tag, or nullptr.
    SceneObject* findWithTag(std::string_view tag) const;
    /// Every active object with this tag, earliest created first.
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    /// The same into `out` (cleared first), for callers that keep a buffer.
    void findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    /// The object whose scene-file id is `id` (without '#'), or nullptr.
    SceneObject* findByFileId(std::string_view id) const;

    /// Replaces the scene at the end of this frame; if the new scene has
    /// errors, they go to stderr and the running scene stays. The new scene
    /// starts at a time scale of 1.
    void loadScene(const std::string& name);
    /// Stages the scene `name` over the ends of the next frames (from the
    /// next, when this one swaps scenes), ahead of the loadScene(name) that
    /// is to follow (which finishes what is left):
    /// the swap then only puts the ready objects in. Call it while a load
    /// screen shows. A scene with errors is kept as its errors, which its load
    /// reports as it would have; a load of any other scene drops what was made ahead.
    void prepareScene(const std::string& name) { scenes_.prepareScene(name); }
    /// Where the scenes come from, and what is staged ahead.
    SceneSource& scenes() { return scenes_; }
    const SceneSource& scenes() const { return scenes_; }
    /// Loads a scene at once (start-up, tests). On errors nothing changes.
    LoadErrors loadSceneNow(const std::string& name);
    /// Builds objects from a scene description in memory ("objects" list).
    LoadErrors loadSceneJson(const nlohmann::json& scene, const std::string& name, const std::string& file);
    /// Replaces the scene at the end of this frame with one built from a
    /// description in memory (an edited stage); errors go where loadScene's go.
    void loadSceneData(const nlohmann::json& scene, const std::string& name, const std::string& file);
    /// Validates a scene file without touching the running scene.
    LoadErrors checkScene(const std::string& name);
    /// Validates a scene description in memory as a load of `file` would.
    LoadErrors checkSceneJson(const nlohmann::json& scene, const std::string& file);
    const std::string& sceneName() const { return sceneName_; }
    struct SceneLoad {
        uint64_t frame;  ///< frames run before the scene came in
        std::string scene;
        bool prepared = false;  ///< it came in staged ahead
    };
    /// Every scene this world has shown, in order (the dump lists them).
    const std::vector<SceneLoad>& scenesLoaded() const { return scenesLoaded_; }

    /// The frame from its input step to its late-frame hooks (docs/DESIGN.md):
    /// input, starts, physics, frame hooks, schedules and tweens, late-frame
    /// hooks. Input must be fed before; drawing comes after.
    void update(double realSeconds);
    /// The end of the frame: destroys removed objects, then swaps in a requested scene.
    void endFrame();
    void runFrame(double realSeconds) {
        update(realSeconds);
        endFrame();
    }

    FrameClock& time() { return clock_; }
    const FrameClock& time() const { return clock_; }
    Tweens& tweens() { return systems_.tweens(); }
    Physics& physics() { return systems_.physics(); }
    Input& input() { return systems_.input(); }
    const Input& input() const { return systems_.input(); }
    MenuFocus& focus() { return systems_.focus(); }
    const MenuFocus& focus() const { return systems_.focus(); }
    /// What the painter shows of input: whether the on-screen touch buttons
    /// show, and the widget the menus' focus is on (none while no menu is up).
    bool touchButtonsShown() const { return systems_.touchButtonsShown(); }
    const SceneObject* focusedWidget() const { return systems_.focusedWidget(); }
    Services& services() { return services_; }
    Scheduler& scheduler() { return scheduler_; }
    const Assets& assets() const { return assets_; }
    const ComponentRegistry& registry() const { return registry_; }

    /// Live objects in creation order (staged ones excluded).
    const std::vector<SceneObject*>& objects() const { return order_; }
    SceneObject* resolve(uint32_t slot, uint32_t generation) const;

    /// Engine: a contact began; delivers it to both objects, removed ones
    /// included (they leave at the end of the frame).
    void deliverContact(SceneObject& a, SceneObject& b, bool trigger);

    // Used by the scene loader.
    SceneObject& createStaged(std::string_view name, SceneObject* parent);
    void commit(const std::vector<SceneObject*>& roots);
    void commitTrees(SceneObject* const* roots, std::size_t count);
    void discard(const std::vector<SceneObject*>& roots);
    Component& addComponent(SceneObject& o, const ComponentType& type);

private:
    friend class SceneObject;
    void attached(SceneObject& o, Component& c);
    void activated(SceneObject& o);
    void tagChanged(SceneObject& o, const std::string& oldTag);
    void flushStarts();
    template <class F>
    void runHook(std::vector<Component*>& list, F&& call);
    void destroyMarked();
    void destroyTree(SceneObject& o);
    SceneObject* spawnPrefab(const PrefabRef& prefab, const Vec3* position, const float* zDegrees);
    SceneObject& cloneObject(const SceneObject& from, SceneObject* parent);
    void replaceScene(const std::vector<SceneObject*>& roots, const std::string& name, bool prepared);
    /// The scene staged: taken from what was made ahead, or read now.
    LoadErrors stageForLoad(const std::string& name, std::vector<SceneObject*>& roots, bool& prepared);

    Services& services_;
    const ComponentRegistry& registry_;
    const Assets& assets_;
    FrameSystems& systems_;
    SceneSource& scenes_;
    FrameClock clock_;
    Scheduler scheduler_;

    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    uint64_t spawnFrame_ = 0, refusedFrame_ = UINT64_MAX;
    std::size_t spawnsThisFrame_ = 0;
    std::vector<uint32_t> freeSlots_;
    uint64_t nextSerial_ = 1;
    std::vector<SceneObject*> order_;
    // Looked up by string_view without making a string.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<SceneObject*>, TagHash, std::equal_to<>> tagIndex_;
    std::vector<Component*> pendingStarts_, spareStarts_;
    std::vector<Component*> frameList_, lateList_, physicsList_;
    std::vector<SceneObject*> marked_, doomed_;
    uint64_t removals_ = 0;
    RefMap cloneMap_;  // kept between clones so a spawn reuses its buffers
    std::vector<SceneObject*> cloned_;
    // Objects removed, kept (without components) to be made again: a spawn
    // then finds its names' and lists' room already there.
    std::vector<std::unique_ptr<SceneObject>> spare_;
    static constexpr std::size_t SPARE_COMPONENTS = 8, SPARE_CHILDREN = 4, TAG_ROOM = 64;
    std::deque<std::vector<SceneObject*>> committing_;  // by nesting depth; a deque keeps each in place
    std::size_t commitDepth_ = 0;
    std::vector<SceneObject*> walk_;
    double physicsAccumulator_ = 0.0;
    std::string sceneName_;
    std::vector<SceneLoad> scenesLoaded_;
    std::string pendingScene_;
    struct PendingData;
    std::unique_ptr<PendingData> pendingData_;
};

}  // namespace platform
