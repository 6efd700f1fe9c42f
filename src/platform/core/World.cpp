#include "platform/core/World.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Journal.hpp"

namespace platform {

// Looks the object up anew on each call, so a reference kept past its object's end gives nullptr
// instead of a dangling pointer.
SceneObject* ObjectRef::get() const { return world_ ? world_->resolve(slot_, gen_) : nullptr; }

namespace {

// Every object of these trees, each parent before its children.
// `all` and `stack` are the caller's, so a spawn reuses their room.
void treesOf(SceneObject* const* roots, std::size_t count, std::vector<SceneObject*>& all,
             std::vector<SceneObject*>& stack) {
    all.clear();
    stack.assign(std::make_reverse_iterator(roots + count), std::make_reverse_iterator(roots));
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        all.push_back(o);
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            if (auto* c = it->get()) stack.push_back(c);
    }
}

bool bySerial(const SceneObject* a, const SceneObject* b) { return a->serial() < b->serial(); }

}  // namespace

World::World(Services& services, const ComponentRegistry& registry, const Assets& assets, FrameSystems& systems,
             SceneSource& scenes)
    : services_(services), registry_(registry), assets_(assets), systems_(systems), scenes_(scenes) {}

World::~World() {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        for (auto& c : (*it)->components_) c->onDestroy();
    pendingStarts_.clear();
    frameList_.clear();
    lateList_.clear();
    physicsList_.clear();
    slots_.clear();
    spare_.clear();
}

// A slot's generation goes up when its object leaves. A reference to slot 3, generation 1, finds
// nothing once that object is freed, even when a new object sits in slot 3 with generation 2.
// Staged objects resolve too.
SceneObject* World::resolve(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.object.get() : nullptr;
}

SceneObject& World::createStaged(std::string_view name, SceneObject* parent) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        // Every slot may come free at once; make that room now, not while removing.
        freeSlots_.reserve(slots_.capacity());
        marked_.reserve(slots_.capacity());
        doomed_.reserve(slots_.capacity());
        spare_.reserve(slots_.capacity());
    }
    Slot& s = slots_[slot];
    if (!spare_.empty()) {
        s.object = std::move(spare_.back());
        spare_.pop_back();
        s.object->renew(slot, s.generation, nextSerial_++);
    } else {
        s.object = std::make_unique<SceneObject>(*this, slot, s.generation, nextSerial_++);
        // Room for what most objects carry, so a reused one seldom grows.
        s.object->components_.reserve(SPARE_COMPONENTS);
        s.object->children_.reserve(SPARE_CHILDREN);
    }
    SceneObject& o = *s.object;
    o.name_.assign(name);  // into the room a reused object kept
    o.staged_ = true;
    if (parent) o.setParent(parent);
    return o;
}

SceneObject& World::create(std::string_view name, SceneObject* parent) {
    SceneObject& o = createStaged(name, parent);
    SceneObject* root = &o;
    commitTrees(&root, 1);
    return o;
}

Component& World::addComponent(SceneObject& o, const ComponentType& type) {
    auto c = type.create();
    // Taken before the move below, which leaves `c` empty.
    Component& ref = *c;
    o.attach(std::move(c), type.hooks, &type);
    return ref;
}

void World::attached(SceneObject& o, Component& c) {
    if (!c.type_) c.type_ = registry_.typeOf(c);
    if (o.staged_) return;
    if (c.hooks_ & HOOK_FRAME) frameList_.push_back(&c);
    if (c.hooks_ & HOOK_LATE_FRAME) lateList_.push_back(&c);
    if (c.hooks_ & HOOK_PHYSICS_STEP) physicsList_.push_back(&c);
    c.awake();
    if (o.activeInHierarchy_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(&c);
    }
}

void World::commit(const std::vector<SceneObject*>& roots) { commitTrees(roots.data(), roots.size()); }

void World::commitTrees(SceneObject* const* roots, std::size_t count) {
    // An awake may spawn, committing again inside this: each depth keeps a list of its own.
    if (committing_.size() <= commitDepth_) committing_.emplace_back();
    std::vector<SceneObject*>& all = committing_[commitDepth_];
    struct Depth {
        std::size_t& depth;
        ~Depth() { --depth; }
    } depth{++commitDepth_};
    // Depth-first, parents before children, so serial order is kept in order_.
    treesOf(roots, count, all, walk_);
    // A spawn's objects are made parents first, so this is already in order.
    if (!std::is_sorted(all.begin(), all.end(), bySerial)) std::sort(all.begin(), all.end(), bySerial);
    // New objects are nearly always newer than every live one: they go at the
    // end; objects staged before a live one was made merge into their place.
    const std::size_t oldCount = order_.size();
    for (SceneObject* o : all) {
        o->staged_ = false;
        SceneObject* p = o->parent();
        o->activeInHierarchy_ = o->activeSelf_ && (!p || p->activeInHierarchy_);
        order_.push_back(o);
        if (!o->tag_.empty()) tagChanged(*o, {});
    }
    if (oldCount > 0 && !all.empty() && bySerial(all.front(), order_[oldCount - 1]))
        std::inplace_merge(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(oldCount), order_.end(),
                           bySerial);
    // Awake every component before any start runs.
    for (SceneObject* o : all) {
        for (auto& c : o->components_) {
            Component& comp = *c;
            if (comp.hooks_ & HOOK_FRAME) frameList_.push_back(&comp);
            if (comp.hooks_ & HOOK_LATE_FRAME) lateList_.push_back(&comp);
            if (comp.hooks_ & HOOK_PHYSICS_STEP) physicsList_.push_back(&comp);
        }
    }
    for (SceneObject* o : all)
        for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->awake();
    for (SceneObject* o : all)
        if (o->activeInHierarchy_) activated(*o);
}

// For staged trees only: it calls no onDestroy() and cleans no list, because a staged object was
// never woken or listed. Children go before the parent, whose child list is read to find them.
void World::discard(const std::vector<SceneObject*>& roots) {
    for (SceneObject* r : roots) {
        for (auto& child : r->children_)
            if (auto* c = child.get()) discard({c});
        Slot& s = slots_[r->slot_];
        ++s.generation;
        freeSlots_.push_back(r->slot_);
        s.object.reset();
    }
}

// Queues only what has not started yet, so switching an object off and on again does not run
// start() twice.
void World::activated(SceneObject& o) {
    for (auto& c : o.components_) {
        if (!c->started_ && !c->startQueued_ && !c->dead_) {
            c->startQueued_ = true;
            pendingStarts_.push_back(c.get());
        }
    }
}

void World::tagChanged(SceneObject& o, const std::string& oldTag) {
    if (o.staged_) return;
    if (!oldTag.empty()) {
        auto& list = tagIndex_[oldTag];
        list.erase(std::remove(list.begin(), list.end(), &o), list.end());
    }
    if (!o.tag_.empty()) {
        auto& list = tagIndex_[o.tag_];
        // Room for a crowd of it (shots, enemies) when a tag is first seen.
        if (list.capacity() == 0) list.reserve(TAG_ROOM);
        auto at =
            std::lower_bound(list.begin(), list.end(), &o, [](auto* a, auto* b) { return a->serial_ < b->serial_; });
        list.insert(at, &o);
    }
}

// Inactive objects stay in the index and are passed over here, so switching an object on or off
// needs no index update.
SceneObject* World::findWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return nullptr;
    for (SceneObject* o : it->second)
        if (o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    findAllWithTag(tag, out);
    return out;
}

void World::findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    out.clear();
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return;
    for (SceneObject* o : it->second)
        if (o->activeInHierarchy_) out.push_back(o);
}

// Walks every live object, inactive ones included; when an id occurs twice, the earliest created
// wins.
SceneObject* World::findByFileId(std::string_view id) const {
    for (SceneObject* o : order_)
        if (o->fileId_ == id) return o;
    return nullptr;
}

void World::remove(SceneObject& o, float delaySeconds) {
    if (delaySeconds > 0.f) {
        ObjectRef r = o.ref();
        scheduler_.add(r,
                       [this, r] {
                           if (auto* p = r.get()) remove(*p);
                       },
                       clock_.clock(), delaySeconds, clock_.frameCount(), {"", "remove"});
        return;
    }
    if (o.removed_) return;
    // Still in the world until the end of the frame: its hooks and the step's
    // remaining contacts go on reaching it.
    o.removed_ = true;
    ++removals_;
    marked_.push_back(&o);
    for (auto& child : o.children_)
        if (auto* c = child.get()) remove(*c);
}

void World::flushStarts() {
    while (!pendingStarts_.empty()) {
        // The two lists trade places, keeping their room from frame to frame.
        std::vector<Component*> batch = std::move(spareStarts_);
        batch.clear();
        batch.swap(pendingStarts_);
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->dead_ || c->started_) continue;
            SceneObject& o = *c->object_;
            if (!o.activeInHierarchy_ || o.removed_) continue;
            c->started_ = true;
            c->runnable_ = true;
            c->start();
        }
        batch.clear();
        spareStarts_ = std::move(batch);
    }
}

// The count is fixed at the start, so components a hook adds wait for the next run, and indexing
// stays valid when the list grows. runnable_ is read at each turn, since an earlier call may have
// changed it.
template <class F>
void World::runHook(std::vector<Component*>& list, F&& call) {
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c->runnable_) call(*c);
    }
}

void World::update(double realSeconds) {
    clock_.advance(realSeconds);
    services_.journal.setFrame(clock_.frameCount());
    systems_.inputStep();
    flushStarts();

    physicsAccumulator_ += clock_.delta();
    constexpr double STEP = FrameClock::FIXED_STEP_SECONDS;
    while (physicsAccumulator_ >= STEP - 1e-9) {
        physicsAccumulator_ -= STEP;
        flushStarts();
        runHook(physicsList_, [](Component& c) { c.physicsStep(); });
        systems_.physicsStep(FrameClock::FIXED_STEP_SECONDS);
    }
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    systems_.interpolate(static_cast<float>(physicsAccumulator_ / STEP));

    flushStarts();
    runHook(frameList_, [](Component& c) { c.frame(); });

    scheduler_.runDue(clock_.clock(), clock_.frameCount());
    systems_.advanceTweens(clock_.delta());

    flushStarts();
    runHook(lateList_, [](Component& c) { c.lateFrame(); });
}

void World::deliverContact(SceneObject& a, SceneObject& b, bool trigger) {
    auto send = [trigger](SceneObject& self, SceneObject& other) {
        uint32_t hook = trigger ? HOOK_TRIGGER_ENTER : HOOK_COLLISION_ENTER;
        for (std::size_t i = 0; i < self.components_.size(); ++i) {
            if (!self.activeInHierarchy_) return;
            Component& c = *self.components_[i];
            if (!(c.hooks_ & hook) || !c.started_ || c.dead_) continue;
            if (trigger)
                c.triggerEnter(other);
            else
                c.collisionEnter(other);
        }
    };
    send(a, b);
    send(b, a);
}

// Ends the components but frees nothing, as the lists still point at them. A child marked with its
// parent is reached twice, through the parent and by its own entry; dead_ keeps onDestroy() to one
// call.
void World::destroyTree(SceneObject& o) {
    for (auto& child : o.children_)
        if (auto* c = child.get()) destroyTree(*c);
    for (auto& c : o.components_) {
        if (c->dead_) continue;
        c->onDestroy();
        c->dead_ = true;
        c->runnable_ = false;
    }
    if (!o.tag_.empty()) {
        auto& list = tagIndex_[o.tag_];
        list.erase(std::remove(list.begin(), list.end(), &o), list.end());
    }
    o.removed_ = true;
}

void World::destroyMarked() {
    if (marked_.empty()) return;
    // Both lists keep their room from frame to frame: removing allocates nothing.
    std::vector<SceneObject*>& doomed = doomed_;
    doomed.swap(marked_);
    for (SceneObject* o : doomed) destroyTree(*o);
    auto dead = [](Component* c) { return c->dead_; };
    for (auto* list : {&frameList_, &lateList_, &physicsList_, &pendingStarts_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    // The frame order is by creation: only the part from the oldest removed object on moves.
    const SceneObject* oldest =
        *std::min_element(doomed.begin(), doomed.end(), [](auto* a, auto* b) { return a->serial_ < b->serial_; });
    auto from = std::lower_bound(order_.begin(), order_.end(), oldest->serial_,
                                 [](SceneObject* o, uint64_t serial) { return o->serial_ < serial; });
    order_.erase(std::remove_if(from, order_.end(), [](SceneObject* o) { return o->removed_; }), order_.end());
    // Detach from surviving parents, then free the slots.
    for (SceneObject* o : doomed) {
        if (SceneObject* p = o->parent(); p && !p->removed_) {
            auto& ch = p->children_;
            ch.erase(std::remove(ch.begin(), ch.end(), o->ref()), ch.end());
        }
    }
    // Every removed object was marked with its children; free each slot once.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (SceneObject* o : doomed) {
        Slot& s = slots_[o->slot_];
        ++s.generation;
        freeSlots_.push_back(o->slot_);
        // Its components go now, as with the object; the object keeps its
        // room (names, lists) for the next one made.
        o->components_.clear();
        spare_.push_back(std::move(s.object));
    }
    doomed.clear();
}

struct World::PendingData {
    nlohmann::json scene;
    std::string name, file;
};

void World::loadSceneData(const nlohmann::json& scene, const std::string& name, const std::string& file) {
    pendingScene_.clear();
    pendingData_ = std::make_unique<PendingData>(PendingData{scene, name, file});
}

LoadErrors World::checkSceneJson(const nlohmann::json& scene, const std::string& file) {
    std::vector<SceneObject*> roots;
    LoadErrors errors = scenes_.stageJson(scene, file, roots);
    if (errors.empty()) discard(roots);
    return errors;
}

void World::endFrame() {
    destroyMarked();
    if (pendingData_ && pendingScene_.empty()) {
        std::unique_ptr<PendingData> data = std::move(pendingData_);
        std::vector<SceneObject*> roots;
        LoadErrors errors = scenes_.stageJson(data->scene, data->file, roots);
        if (!errors.empty()) {
            services_.journal.error("Couldn't load scene \"" + data->name + "\":\n" + describe(errors));
            return;
        }
        replaceScene(roots, data->name, false);
        return;
    }
    pendingData_.reset();
    if (pendingScene_.empty()) {
        scenes_.stageAhead();
        return;
    }
    std::string name;
    name.swap(pendingScene_);
    std::vector<SceneObject*> roots;
    bool prepared = false;
    LoadErrors errors = stageForLoad(name, roots, prepared);
    if (!errors.empty()) {
        services_.journal.error("Couldn't load scene \"" + name + "\":\n" + describe(errors));
        return;
    }
    replaceScene(roots, name, prepared);
}

void World::loadScene(const std::string& name) { pendingScene_ = name; }

LoadErrors World::stageForLoad(const std::string& name, std::vector<SceneObject*>& roots, bool& prepared) {
    LoadErrors errors = scenes_.takeScene(name, roots, prepared);
    if (!prepared) return errors;
    // Made ahead, so older than what the old scene made since: numbered now, the
    // new scene's objects follow every survivor in the frame order, as a scene read now would.
    std::vector<SceneObject*> all, stack;
    treesOf(roots.data(), roots.size(), all, stack);
    std::sort(all.begin(), all.end(), bySerial);
    for (SceneObject* o : all) o->serial_ = nextSerial_++;
    return errors;
}

// Only roots are checked for persistence, and their children share their fate. remove() just
// marks, so walking order_ is fine; destroyMarked() then ends the old scene before commit() wakes
// the new one.
void World::replaceScene(const std::vector<SceneObject*>& roots, const std::string& name, bool prepared) {
    for (SceneObject* o : order_)
        if (!o->persistent_ && !o->parent()) remove(*o);
    destroyMarked();
    // Every scene runs at normal speed when it starts, whatever paused the
    // one before (a pause, or an exit question the scene left without answering).
    clock_.setTimeScale(1.f);
    commit(roots);
    sceneName_ = name;
    scenesLoaded_.push_back({clock_.frameCount(), name, prepared});
}

// Destroys objects at once, so it must not be called from within a hook, where runHook() is
// walking the lists this shrinks. A failed load still drops the scenes made ahead.
LoadErrors World::loadSceneNow(const std::string& name) {
    std::vector<SceneObject*> roots;
    bool prepared = false;
    LoadErrors errors = stageForLoad(name, roots, prepared);
    if (!errors.empty()) return errors;
    replaceScene(roots, name, prepared);
    return errors;
}

LoadErrors World::loadSceneJson(const nlohmann::json& scene, const std::string& name, const std::string& file) {
    std::vector<SceneObject*> roots;
    LoadErrors errors = scenes_.stageJson(scene, file, roots);
    if (!errors.empty()) return errors;
    replaceScene(roots, name, false);
    return errors;
}

LoadErrors World::checkScene(const std::string& name) {
    std::vector<SceneObject*> roots;
    LoadErrors errors = scenes_.stageScene(name, roots);
    if (errors.empty()) discard(roots);
    return errors;
}

std::shared_ptr<const Prefab> World::prefab(const std::string& name, LoadErrors& errors) {
    return scenes_.prefab(name, errors);
}

SceneObject* World::spawnPrefab(const PrefabRef& ref, const Vec3* position, const float* zDegrees) {
    if (!ref.prefab) {
        services_.journal.error("Couldn't spawn: the template setting is empty");
        return nullptr;
    }
    // A prefab that spawns itself doubles every frame: past a limit the spawn
    // is refused and said, and the scene plays on.
    uint64_t frame = clock_.frameCount();
    if (frame != spawnFrame_) {
        spawnFrame_ = frame;
        spawnsThisFrame_ = 0;
    }
    if (order_.size() >= MAX_LIVE_OBJECTS || spawnsThisFrame_ >= MAX_SPAWNS_PER_FRAME) {
        // Said once a frame: thousands of refusals a frame would cost more than the spawns.
        if (refusedFrame_ == frame) return nullptr;
        refusedFrame_ = frame;
        services_.journal.error(
            "Couldn't spawn \"" + ref.name + "\": " +
            (order_.size() >= MAX_LIVE_OBJECTS
                 ? std::to_string(order_.size()) + " objects live, at most " + std::to_string(MAX_LIVE_OBJECTS)
                 : std::to_string(MAX_SPAWNS_PER_FRAME) + " spawns this frame already, at most that many"));
        return nullptr;
    }
    ++spawnsThisFrame_;
    SceneObject* o = clone(*ref.prefab, nullptr);
    if (!o) {
        services_.journal.error("Couldn't spawn \"" + ref.name + "\": it did not load");
        return nullptr;
    }
    if (o->name().empty()) o->setName(ref.prefab->name);
    if (position) {
        o->setRotation({0.f, 0.f, zDegrees ? *zDegrees : 0.f});
        o->setPosition(*position);
    }
    commitTrees(&o, 1);
    return o;
}

SceneObject* World::spawn(const PrefabRef& prefab, Vec3 position) { return spawnPrefab(prefab, &position, nullptr); }
SceneObject* World::spawn(const PrefabRef& prefab, Vec3 position, float zDegrees) {
    return spawnPrefab(prefab, &position, &zDegrees);
}
SceneObject* World::spawnInPlace(const PrefabRef& prefab) { return spawnPrefab(prefab, nullptr, nullptr); }

}  // namespace platform
