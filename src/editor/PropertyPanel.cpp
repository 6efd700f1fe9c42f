/*
 * Lists the settings of one stage object as rows and turns typed or stepped values into edits of
 * the stage data. show takes a snapshot: values set on the object itself come from its JSON, the
 * others from the prefab's prototype or a freshly made component. commit parses and checks a value
 * and applies it through StageEdit; step and setOutline go through it, while refer builds its own
 * step. None of them rebuilds the rows, so a new value appears in them after the next show.
 */
#include "editor/PropertyPanel.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "editor/StageEdit.hpp"
#include "platform/core/World.hpp"
#include "platform/diag/JsonText.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace editor {

namespace {

// The panel's height in rows; text keeps the focused row near the middle of them.
constexpr std::size_t ROWS_SHOWN = 14;

// Gives a setting's current value as JSON text, the same form as the values dumped from the stage.
// The inner block ends the writer before `out` is returned.
std::string shown(const platform::Setting& s, const platform::Component& c) {
    std::string out;
    {
        platform::JsonText w(out);
        s.write(c, w);
    }
    return out;
}

}  // namespace

void PropertyPanel::show(platform::World& world, const json& stage, std::optional<std::size_t> index) {
    const json& objects = objectsOf(stage);
    if (index && *index >= objects.size()) index.reset();
    // The focus goes back to the top only for a different object, so showing the same one again
    // after an edit keeps the row.
    if (index != object_) focus = 0;
    object_ = index;
    rows_.clear();
    if (!index) return;
    const json& desc = objects[*index];
    if (desc.contains("prefab") && desc["prefab"].is_string()) {
        platform::LoadErrors errors;
        auto prefab = world.prefab(desc["prefab"].get<std::string>(), errors);
        if (!prefab || !prefab->valid || !prefab->prototype) return;
        for (auto& c : prefab->prototype->components()) {
            const platform::ComponentType* type = c->type();
            if (!type) continue;
            // A prefab copy keeps its changes under "set", by component type name, so the
            // component number in these rows is 0 and goes unused.
            const json* set = nullptr;
            if (desc.contains("set") && desc["set"].is_object() && desc["set"].contains(type->name))
                set = &desc["set"][type->name];
            for (const platform::Setting& s : type->settings) {
                bool own = set && set->is_object() && set->contains(s.name);
                rows_.push_back({type, 0, s.name, own ? (*set)[s.name].dump() : shown(s, *c), own, s.kind()});
            }
        }
    } else if (desc.contains("components") && desc["components"].is_array()) {
        // Entries that are no object or of an unknown type get no rows but still count in `k`,
        // which has to stay the index in the stage's list because edits are written there.
        for (std::size_t k = 0; k < desc["components"].size(); ++k) {
            const json& cj = desc["components"][k];
            if (!cj.is_object()) continue;
            const platform::ComponentType* type = world.registry().find(cj.value("type", ""));
            if (!type) continue;
            // A new component of the type supplies the defaults for settings the stage leaves out.
            auto fresh = type->create();
            for (const platform::Setting& s : type->settings) {
                bool own = cj.contains(s.name);
                rows_.push_back({type, k, s.name, own ? cj[s.name].dump() : shown(s, *fresh), own, s.kind()});
            }
        }
    }
    if (focus >= rows_.size()) focus = rows_.empty() ? 0 : rows_.size() - 1;
}

// The first match wins, so a bare name shared by two components finds the earlier one;
// "Type.setting" reaches one of another type.
std::optional<std::size_t> PropertyPanel::named(const std::string& name) const {
    auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (same(rows_[i].setting, name) || same(rows_[i].type->name + "." + rows_[i].setting, name)) return i;
    return std::nullopt;
}

// An empty `start` matches the first row.
std::optional<std::size_t> PropertyPanel::startingWith(const std::string& start) const {
    auto lower = [](std::string t) {
        for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return t;
    };
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (lower(rows_[i].setting).rfind(lower(start), 0) == 0) return i;
    return std::nullopt;
}

// The focus moves to a named row even when its value is then refused. A refused value leaves the
// stage unchanged.
std::string PropertyPanel::commit(StageEdit& edit, const std::string& typed) {
    if (!object_ || rows_.empty()) return "nothing to set";
    // "setting=value" (or "Type.setting=value") sets the row of that name.
    std::string text = typed;
    if (auto eq = typed.find('='); eq != std::string::npos) {
        auto trim = [](std::string t) {
            // For a text of spaces alone both searches find nothing: the first erase then empties
            // it, and the second starts at 0, which is still valid.
            t.erase(0, t.find_first_not_of(' '));
            t.erase(t.find_last_not_of(' ') + 1);
            return t;
        };
        std::string name = trim(typed.substr(0, eq));
        auto row = named(name);
        if (!row) return "no setting \"" + name + "\" here";
        focus = *row;
        text = trim(typed.substr(eq + 1));
    }
    if (focus >= rows_.size()) return "nothing to set";
    const Row& row = rows_[focus];
    // Parsing without exceptions marks bad JSON as discarded, and the text is then taken as a
    // string: 5 is a number, true a flag, Coin the string "Coin", and "5" typed with its quotes a
    // string too.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) value = text;
    const json& desc = objectsOf(edit.stage())[*object_];
    std::string path =
        "/objects/" + std::to_string(*object_) +
        (desc.contains("prefab") ? "/set/" + row.type->name : "/components/" + std::to_string(row.component)) + "/" +
        row.setting;
    platform::LoadErrors errors =
        platform::SceneLoader(edit.world()).checkSetting(*row.type, row.setting, value, edit.shownFile(), path);
    if (!errors.empty()) return errors.front().str();
    edit.apply(settingStep(edit.stage(), *object_, row.type->name, row.component, row.setting, value));
    return {};
}

std::string PropertyPanel::step(StageEdit& edit, int direction, const std::vector<std::string>& templates) {
    if (!object_ || focus >= rows_.size()) return "nothing to set";
    const Row& row = rows_[focus];
    // Copied into a string so that the comparisons look at the text and not at the pointer.
    const std::string kind = row.kind;
    if (kind == "bool") return commit(edit, row.value == "true" ? "false" : "true");
    if (kind != "template" || templates.empty()) return "type a value: ENTER";
    json now = json::parse(row.value, nullptr, false);
    auto at = std::find(templates.begin(), templates.end(), now.is_string() ? now.get<std::string>() : "");
    std::size_t i = at == templates.end() ? 0 : static_cast<std::size_t>(at - templates.begin());
    // Adding size - 1 steps back without going below zero: from 0 of 3 templates, (0 + 3 + 2) % 3
    // is 2, the last. A direction of 0 counts as back.
    i = (i + templates.size() + (direction > 0 ? 1 : templates.size() - 1)) % templates.size();
    // Dumped with quotes, so that a template named like a number or a flag is still read as a
    // string.
    return commit(edit, json(templates[i]).dump());
}

// An empty list of points gives an empty outline, while a missing setting or one that is no list
// gives none. Entries that do not start with two numbers are dropped, so the result can be shorter
// than the list.
std::optional<std::vector<platform::Vec3>> PropertyPanel::outline() const {
    auto row = named("PolygonCollider.points");
    if (!row) return std::nullopt;
    json points = json::parse(rows_[*row].value, nullptr, false);
    if (!points.is_array()) return std::nullopt;
    std::vector<platform::Vec3> out;
    for (const json& p : points)
        if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
            out.push_back({p[0].get<float>(), p[1].get<float>(), 0.f});
    return out;
}

std::string PropertyPanel::setOutline(StageEdit& edit, const std::vector<platform::Vec3>& points) {
    auto row = named("PolygonCollider.points");
    if (!row) return "no outline here";
    json value = json::array();
    // Rounded as a double to a thousandth, so 1.23456 is written as 1.235 without a float's
    // trailing digits.
    auto r = [](float f) { return std::round(static_cast<double>(f) * 1000.0) / 1000.0; };
    for (const platform::Vec3& p : points) value.push_back({r(p.x), r(p.y)});
    // commit works on the focused row, so the focus is lent to the outline's row and put back
    // whether or not the change was made.
    std::size_t keep = focus;
    focus = *row;
    std::string why = commit(edit, value.dump());
    focus = keep;
    return why;
}

bool PropertyPanel::refersToObject() const {
    if (!object_ || focus >= rows_.size()) return false;
    const std::string kind = rows_[focus].kind;
    return kind == "object" || kind == "widget";
}

std::string PropertyPanel::refer(StageEdit& edit, std::size_t target) {
    if (!refersToObject()) return "this setting names no object";
    const json& objects = objectsOf(edit.stage());
    if (target >= objects.size()) return "nothing there";
    const Row& row = rows_[focus];
    Step step;
    std::string id = objects[target].value("id", std::string());
    if (id.empty()) {
        // A fresh id no object of the stage has, after what the object is.
        std::string base = objects[target].value("prefab", objects[target].value("name", std::string("object")));
        // Counts up until an id is free: for the prefab Coin with Coin1 taken, the id is Coin2.
        for (int n = 1; id.empty(); ++n) {
            std::string tried = base + std::to_string(n);
            if (std::none_of(objects.begin(), objects.end(), [&](const json& o) { return o.value("id", "") == tried; }))
                id = tried;
        }
        step.push_back({"/objects/" + std::to_string(target) + "/id", std::nullopt, id});
    }
    Step set = settingStep(edit.stage(), *object_, row.type->name, row.component, row.setting, "#" + id);
    // The new id and the reference to it go into one step, so undoing takes back both.
    step.insert(step.end(), set.begin(), set.end());
    edit.apply(std::move(step));
    return {};
}

// `stage` has to be the one last given to show, since the stored index is used on it unchecked.
std::string PropertyPanel::text(const json& stage, const std::string* editing) const {
    if (!object_) return "PROPERTIES\n(select an object: SPACE)";
    const json& desc = objectsOf(stage)[*object_];
    std::string out = "PROPERTIES of " +
                      (desc.contains("prefab") ? "a " + desc.value("prefab", std::string())
                                               : desc.value("name", desc.value("id", std::string("object")))) +
                      "\n";
    if (rows_.empty()) return out + "(no settings)";
    // Seven rows come before the focus where there are that many: at focus 10, rows 3 to 16 are
    // shown.
    std::size_t from = focus >= ROWS_SHOWN / 2 ? focus - ROWS_SHOWN / 2 : 0;
    for (std::size_t i = from; i < rows_.size() && i < from + ROWS_SHOWN; ++i) {
        const Row& r = rows_[i];
        std::string value = i == focus && editing ? *editing + "_" : r.value;
        // A long value is cut to 28 characters, dots included. The "~" added below marks a value
        // not set on this object.
        if (value.size() > 28) value = value.substr(0, 25) + "...";
        out +=
            (i == focus ? "> " : "  ") + r.type->name + "." + r.setting + " = " + value + (r.own ? "" : "  ~") + "\n";
    }
    return out;
}

}  // namespace editor
