#pragma once
// Undo and redo of changes to a data file held as JSON (the stage editor's
// stage). A step is a list of changes made together; each change knows the
// value before and after at one JSON pointer, so a step runs either way
// without keeping copies of the whole file.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class EditLog {
public:
    /// One value at `where`: absent before (an insert into a list or object),
    /// absent after (a removal), or replaced.
    struct Change {
        std::string where;  ///< JSON pointer, e.g. "/objects/12/position"
        std::optional<nlohmann::json> before, after;
    };
    using Step = std::vector<Change>;

    /// Keeps the last `maxSteps` steps; older ones can no longer be undone.
    explicit EditLog(std::size_t maxSteps = 1000) : maxSteps_(maxSteps) {}

    /// Makes `step` in `doc` and keeps it for undo; whatever was undone can no
    /// longer be redone. False (and `doc` unchanged) when a pointer does not
    /// lead into `doc`.
    bool apply(nlohmann::json& doc, Step step);
    /// Takes the last step back; false when there is none.
    bool undo(nlohmann::json& doc);
    /// Makes the last undone step again; false when there is none.
    bool redo(nlohmann::json& doc);

    std::size_t undoable() const { return done_.size(); }
    std::size_t redoable() const { return undone_.size(); }

private:
    /// Runs the changes forwards or backwards; stops (and undoes what it did)
    /// at a pointer that leads nowhere.
    static bool run(nlohmann::json& doc, const Step& step, bool forwards);
    std::size_t maxSteps_;
    std::deque<Step> done_;
    std::vector<Step> undone_;
};

}  // namespace platform
