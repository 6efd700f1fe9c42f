/*
 * Applies edits to a JSON document and keeps them for undo and redo. A step is a list of changes,
 * each with a path and the values before and after; it takes effect as a whole or not at all.
 * Steps move between a done and an undone list, and only after the document was changed
 * successfully.
 */
#include "platform/scene/EditLog.hpp"

namespace platform {

using nlohmann::json;

namespace {

// Sets (or, with no value, removes) what `where` points at; an insert into a
// list goes before the index it names, as a removal takes that index out.
bool put(json& doc, const std::string& where, const std::optional<json>& from, const std::optional<json>& to) {
    // A malformed path, a missing parent or an index that is no number throws, and is reported as
    // a failed change.
    try {
        json::json_pointer p(where);
        if (p.empty()) {
            if (!to) return false;
            doc = *to;
            return true;
        }
        json& parent = doc.at(p.parent_pointer());
        const std::string& last = p.back();
        if (parent.is_array()) {
            // "-" means the end of the list: inserting there into a list of two puts the value at
            // index 2.
            std::size_t i = last == "-" ? parent.size() : std::stoul(last);
            if (!from) {
                if (!to || i > parent.size()) return false;
                parent.insert(parent.begin() + static_cast<std::ptrdiff_t>(i), *to);
            } else if (!to) {
                if (i >= parent.size()) return false;
                parent.erase(parent.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                if (i >= parent.size()) return false;
                parent[i] = *to;
            }
            return true;
        }
        if (!parent.is_object()) return false;
        if (to)
            parent[last] = *to;
        else
            parent.erase(last);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// Undo walks the step from its end with before and after swapped, since later changes may rest on
// earlier ones: inserts at 0 and then 1 are removed at 1 and then 0.
bool EditLog::run(json& doc, const Step& step, bool forwards) {
    const std::size_t n = step.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Change& c = step[forwards ? k : n - 1 - k];
        bool ok = forwards ? put(doc, c.where, c.before, c.after) : put(doc, c.where, c.after, c.before);
        if (ok) continue;
        // Leave the document as it was: take back the changes already made.
        for (std::size_t back = k; back-- > 0;) {
            const Change& d = step[forwards ? back : n - 1 - back];
            if (forwards)
                put(doc, d.where, d.after, d.before);
            else
                put(doc, d.where, d.before, d.after);
        }
        return false;
    }
    return true;
}

bool EditLog::apply(json& doc, Step step) {
    if (!run(doc, step, true)) return false;
    // A new edit ends the redo history, whose steps were recorded against a different document.
    undone_.clear();
    done_.push_back(std::move(step));
    while (done_.size() > maxSteps_) done_.pop_front();
    return true;
}

bool EditLog::undo(json& doc) {
    // A step that fails to run stays where it is, so neither list changes.
    if (done_.empty() || !run(doc, done_.back(), false)) return false;
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    return true;
}

bool EditLog::redo(json& doc) {
    if (undone_.empty() || !run(doc, undone_.back(), true)) return false;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return true;
}

}  // namespace platform
