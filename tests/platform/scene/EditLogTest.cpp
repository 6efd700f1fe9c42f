// The undo log of edits to a data file held as JSON: every step goes back and
// forth exactly, a step that cannot be made leaves nothing half done, and only
// the newest steps are kept.
#include <gtest/gtest.h>

#include "platform/scene/EditLog.hpp"

using nlohmann::json;
using platform::EditLog;

namespace {

// Two objects, so "/objects/1" is the last element and "/objects/2" is one past the end. The cases
// below copy their before-values from here, which keeps them equal to what the document holds.
const json START = json::parse(R"({"objects": [{"id": "a", "position": [1, 2]}, {"prefab": "flyer"}]})");

}  // namespace

// A fresh document and log per case, so a failure in one case can't spill into the next.
TEST(EditLog, EachKindOfChangeGoesBackAndForthExactly) {
    struct Case {
        const char* name;
        // A change is a path, the value before and the value after. No before-value means an
        // insertion, no after-value a removal. Inserting at "/objects/1" pushes the flyer from
        // index 1 to index 2.
        EditLog::Step step;
        json after;
    };
    const std::vector<Case> cases = {
        {"insert into the middle of a list",
         {{"/objects/1", std::nullopt, json{{"prefab", "turret"}}}},
         json::parse(R"({"objects": [{"id": "a", "position": [1, 2]}, {"prefab": "turret"}, {"prefab": "flyer"}]})")},
        {"append at the end",
         {{"/objects/2", std::nullopt, json{{"prefab", "turret"}}}},
         json::parse(R"({"objects": [{"id": "a", "position": [1, 2]}, {"prefab": "flyer"}, {"prefab": "turret"}]})")},
        {"remove from a list",
         {{"/objects/0", START["objects"][0], std::nullopt}},
         json::parse(R"({"objects": [{"prefab": "flyer"}]})")},
        {"replace a value",
         {{"/objects/0/position", json{1, 2}, json{5, 6}}},
         json::parse(R"({"objects": [{"id": "a", "position": [5, 6]}, {"prefab": "flyer"}]})")},
        {"add a key",
         {{"/objects/1/set", std::nullopt, json{{"EnemyCtrlLeft", {{"sped", 9}}}}}},
         json::parse(
             R"({"objects": [{"id": "a", "position": [1, 2]}, {"prefab": "flyer", "set": {"EnemyCtrlLeft": {"sped": 9}}}]})")},
        {"remove a key",
         {{"/objects/0/id", json("a"), std::nullopt}},
         json::parse(R"({"objects": [{"position": [1, 2]}, {"prefab": "flyer"}]})")},
        // Two removals highest first, as a multi-select delete makes them.
        {"several changes as one step",
         {{"/objects/1", START["objects"][1], std::nullopt}, {"/objects/0", START["objects"][0], std::nullopt}},
         json::parse(R"({"objects": []})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = START;
        EditLog log;
        ASSERT_TRUE(log.apply(doc, c.step));
        EXPECT_EQ(doc, c.after);
        ASSERT_TRUE(log.undo(doc));
        EXPECT_EQ(doc, START);
        // One step was applied, so a second undo has nothing to take back and must return false.
        // The same goes for the second redo below.
        EXPECT_FALSE(log.undo(doc));
        ASSERT_TRUE(log.redo(doc));
        EXPECT_EQ(doc, c.after);
        EXPECT_FALSE(log.redo(doc));
    }
}

// The good change comes first in the step, so position is already due to become [3, 3] when the
// bad path fails. Comparing with START proves it is back at [1, 2].
TEST(EditLog, AStepThatCannotBeMadeLeavesTheDocumentAsItWas) {
    for (const char* bad : {"/objects/7/position", "/nothing/0", "/objects/x", "/objects/0/position/9/z"}) {
        SCOPED_TRACE(bad);
        json doc = START;
        EditLog log;
        EditLog::Step step = {{"/objects/0/position", json{1, 2}, json{3, 3}}, {bad, json(0), json(1)}};
        EXPECT_FALSE(log.apply(doc, step));
        EXPECT_EQ(doc, START);
        EXPECT_EQ(log.undoable(), 0u);
    }
}

TEST(EditLog, KeepsTheNewestStepsAndANewChangeEndsTheRedos) {
    json doc = json::parse(R"({"n": 0})");
    EditLog log(3);
    for (int i = 1; i <= 5; ++i) ASSERT_TRUE(log.apply(doc, {{"/n", json(i - 1), json(i)}}));
    EXPECT_EQ(log.undoable(), 3u);
    // Ends when undo returns false: n goes 5, 4, 3, 2, since the steps to 1 and 2 were dropped.
    while (log.undo(doc)) {}
    EXPECT_EQ(doc["n"], 2) << "the two oldest steps are gone for good";
    ASSERT_TRUE(log.redo(doc));
    // After the redo n is 3, hence the before-value here. The steps to 4 and 5 could still be
    // redone until this change discards them.
    ASSERT_TRUE(log.apply(doc, {{"/n", json(3), json(10)}}));
    EXPECT_EQ(log.redoable(), 0u);
    EXPECT_FALSE(log.redo(doc));
    EXPECT_EQ(doc["n"], 10);
}
