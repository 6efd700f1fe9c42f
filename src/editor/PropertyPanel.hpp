#pragma once
// The selected object's components and settings, as rows, and the editing of
// one value: the text typed is read as JSON (or, when it is not JSON, as a
// string) through the loader's own settings table, so a value the loader
// would refuse is refused here with the loader's message.
#include <optional>
#include <string>
#include <vector>

#include "editor/StageData.hpp"
#include "platform/core/Math.hpp"

namespace platform {
class World;
class ComponentType;
}  // namespace platform

namespace editor {

class StageEdit;

class PropertyPanel {
public:
    struct Row {
        const platform::ComponentType* type;
        std::size_t component;  ///< index in the object's "components" (not for a prefab copy)
        std::string setting;
        std::string value;  ///< as JSON text
        bool own;           ///< set on this object, not the prefab's or the type's default
        const char* kind;   ///< the setting's kind: "bool", "template", "object", ...
    };

    /// The rows of object `index` of the stage (none when out of range).
    void show(platform::World& world, const json& stage, std::optional<std::size_t> index);
    const std::vector<Row>& rows() const { return rows_; }
    std::optional<std::size_t> object() const { return object_; }

    std::size_t focus = 0;

    /// The row of setting `name` ("sped" or "EnemyCtrlLeft.sped", any case).
    std::optional<std::size_t> named(const std::string& name) const;
    /// The first row whose setting's name starts with `start` (any case).
    std::optional<std::size_t> startingWith(const std::string& start) const;
    /// Sets the focused row to what `typed` reads as, or, for "name=value",
    /// the row of that name. Empty when the change was made, else why not
    /// (the loader's message).
    std::string commit(StageEdit& edit, const std::string& typed);

    /// Left or right on the focused row: a flag flips, a template steps to the
    /// next or previous of `templates`. Empty when it changed, else why not.
    std::string step(StageEdit& edit, int direction, const std::vector<std::string>& templates);
    /// The selected object's polygon outline (its PolygonCollider's points, in
    /// the object's units), if it has one.
    std::optional<std::vector<platform::Vec3>> outline() const;
    /// Sets that outline as the loader would read it: empty when made, else the loader's refusal.
    std::string setOutline(StageEdit& edit, const std::vector<platform::Vec3>& points);

    /// Whether the focused row refers to another object of the stage.
    bool refersToObject() const;
    /// Points the focused row at object `target` of the stage ("#id"),
    /// giving it an id first if it has none; one undoable step.
    std::string refer(StageEdit& edit, std::size_t target);

    /// The panel's text: a title line, then rows around the focused one;
    /// `editing` shows in place of the focused row's value.
    std::string text(const json& stage, const std::string* editing) const;

private:
    std::optional<std::size_t> object_;
    std::vector<Row> rows_;
};

}  // namespace editor
