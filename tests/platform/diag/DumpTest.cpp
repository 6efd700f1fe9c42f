// The state dump: every component's fields, what is pending, what was asked
// of the services, and the errors met while playing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/diag/Dump.hpp"
#include "platform/diag/JsonText.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/tweens/Tweens.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using nlohmann::json;
using testing_support::TestWorld;

namespace {

// Shared by the tests on this fixture. The box has two colliders of one type, the enemy refers to
// its own child by id, and the widgets sit under a canvas, so lists, references and nested objects
// all come up in a dump.
const char* SCENE = R"({"objects": [
    {"id": "cam", "tag": "MainCamera", "components": [{"type": "Camera", "size": 4}]},
    {"id": "box", "position": [0, 5, 0], "components": [
        {"type": "Body", "gravityScale": 2, "freezeRotation": true},
        {"type": "BoxCollider", "size": [1, 2]},
        {"type": "BoxCollider", "isTrigger": true},
        {"type": "SpriteView", "color": "#ff000080", "layer": 3}]},
    {"id": "enemy", "components": [{"type": "Body", "kind": "kinematic"},
                                   {"type": "EnemyCtrlLeft", "freSpnPos": "#gun"}],
     "children": [{"id": "gun"}]},
    {"id": "ui", "components": [{"type": "Canvas"}], "children": [
        {"id": "label", "components": [{"type": "RectTransform"}, {"type": "TextLabel", "text": "hi"}]},
        {"id": "bar", "components": [{"type": "RectTransform"},
                                     {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 4}]},
        {"id": "btn", "components": [{"type": "RectTransform"}, {"type": "Button", "interactable": false}]}]}
]})";

struct Dumped : ::testing::Test {
    TestWorld tw;
    void SetUp() override { tw.loadJson(SCENE); }
    json dump() { return dumpState(tw.world(), {}, tw.log); }
    // Returns a reference into the dump it is given, so callers must keep that dump in a variable
    // for as long as they use the result.
    static const json& object(const json& d, const std::string& id) {
        for (const json& o : d["objects"])
            if (o["id"] == id) return o;
        // Static, so that the reference handed back for an unknown id stays valid after the
        // return.
        static const json none;
        ADD_FAILURE() << "no object #" << id;
        return none;
    }
};

TEST_F(Dumped, EachComponentShowsItsSettingsAndWorkingFieldsUnderTheirNames) {
    // With two colliders on the box, get picks the first, which is entry 0 of the dumped list.
    tw->findByFileId("box")->get<BoxCollider>()->setEnabled(false);
    // Changed after loading, so the dump has to show the live field and not the scene's text.
    tw->findByFileId("label")->get<TextLabel>()->text = "bye";
    tw.run(10);  // 0.1 s: five physics steps
    json d = dump();
    const json& box = object(d, "box")["state"];
    // Gravity of 9.81 doubled by gravityScale, over five steps of 0.02 s: about -1.962.
    EXPECT_NEAR(box["Body"]["velocity"][1].get<double>(), -9.81 * 2 * 5 * 0.02, 1e-3);
    EXPECT_EQ(box["Body"]["gravityScale"], 2);
    EXPECT_EQ(box["Body"]["constraints"], json::array({"freezeRotation"}));
    EXPECT_EQ(box["Body"]["kinematic"], false);
    EXPECT_EQ(object(d, "enemy")["state"]["Body"]["kinematic"], true);
    ASSERT_TRUE(box["BoxCollider"].is_array()) << "two of one type make a list";
    EXPECT_EQ(box["BoxCollider"][0]["enabled"], false);
    // The scene gives two numbers; the third reads back as zero.
    EXPECT_EQ(box["BoxCollider"][0]["size"], json::array({1, 2, 0}));
    EXPECT_EQ(box["BoxCollider"][1]["isTrigger"], true);
    EXPECT_EQ(box["SpriteView"]["layer"], 3);
    // The last two hex digits of the colour, 80, are 128 of 255, about 0.502.
    EXPECT_NEAR(box["SpriteView"]["color"][3].get<double>(), 128 / 255.0, 1e-6);
    EXPECT_EQ(object(d, "label")["state"]["TextLabel"]["text"], "bye");
    const json& bar = object(d, "bar")["state"]["Slider"];
    EXPECT_EQ(bar["value"], 4);
    EXPECT_EQ(bar["maxValue"], 10);
    EXPECT_EQ(object(d, "btn")["state"]["Button"]["interactable"], false);
    EXPECT_EQ(object(d, "cam")["state"]["Camera"]["size"], 4);
    EXPECT_EQ(d["dumpVersion"], 2);
    EXPECT_EQ(d["frameRateTarget"], 0) << "nothing asked for one";
}

TEST_F(Dumped, ReferencesNameTheObjectByIdElseByNameAndGoNullWhenItIsGone) {
    // Made in code and so without a file id, which leaves the dump only its name to show.
    SceneObject& craft = tw->create("craftNoId");
    craft.setTag("Player");
    tw.run(20);  // FindChopper runs 0.1 s after the start
    json d = dump();
    const json& enemy = object(d, "enemy")["state"]["EnemyCtrlLeft"];
    EXPECT_EQ(enemy["freSpnPos"], "gun");
    EXPECT_EQ(enemy["rb"], "enemy");
    EXPECT_EQ(enemy["thisChopper"], "craftNoId");
    // The scene does not set this one: an empty reference is written as null rather than left out.
    EXPECT_EQ(enemy["Prf_Bult"], nullptr);

    tw->remove(*tw->findByFileId("gun"));
    tw->remove(craft);
    tw.run(1);
    // Kept apart from the first dump, because enemy above still refers into that one.
    json later = dump();
    const json& after = object(later, "enemy")["state"]["EnemyCtrlLeft"];
    EXPECT_EQ(after["freSpnPos"], nullptr);
    EXPECT_EQ(after["thisChopper"], nullptr);
}

TEST_F(Dumped, PendingSchedulesAndRunningTweensAreListed) {
    SceneObject& box = *tw->findByFileId("box");
    // A delayed removal is pending work too: it is listed among the schedules as "remove", with no
    // component.
    tw->remove(box, 2.f);
    TweenArgs a;
    a.x = 5.f;
    a.time = 2.f;
    a.ease = Ease::Linear;
    a.loop = Loop::PingPong;
    tw->tweens().moveTo(*tw->findByFileId("label"), a);
    tw.run(3);
    json d = dump();
    ASSERT_EQ(d["schedules"].size(), 2u);
    // The due time is copied from the dump itself, so this compares the exact set of keys and the
    // other values; the time follows with a tolerance.
    EXPECT_EQ(d["schedules"][0], json({{"object", "enemy"},
                                       {"component", "EnemyCtrlLeft"},
                                       {"call", "FindChopper"},
                                       {"due", d["schedules"][0]["due"]}}));
    EXPECT_NEAR(d["schedules"][0]["due"].get<double>(), 0.11, 1e-6) << "made in the first frame, 0.1 s on";
    // Asked for before the first frame, yet listed second, behind the call that is due sooner.
    EXPECT_EQ(d["schedules"][1]["object"], "box");
    EXPECT_EQ(d["schedules"][1]["component"], nullptr);
    EXPECT_EQ(d["schedules"][1]["call"], "remove");
    ASSERT_EQ(d["tweens"].size(), 1u);
    const json& t = d["tweens"][0];
    EXPECT_EQ(t["object"], "label");
    EXPECT_EQ(t["kind"], "moveTo");
    EXPECT_EQ(t["to"][0], 5);
    EXPECT_EQ(t["time"], 2);
    // Three frames of 0.01 s.
    EXPECT_NEAR(t["elapsed"].get<double>(), 0.03, 1e-6);
    EXPECT_EQ(t["easing"], "linear");
    EXPECT_EQ(t["loops"], "pingPong");
}

TEST_F(Dumped, ACameraShakeIsCountedAndItsOffsetShownWhileItLasts) {
    TweenArgs a;
    a.x = 0.5f;
    a.time = 0.5f;
    tw->tweens().shake(*tw->findByFileId("cam"), a);
    // This must leave the count of camera shakes at one.
    tw->tweens().shake(*tw->findByFileId("box"), a);  // not a camera
    // 0.1 s into a shake of 0.5 s, so an offset must still show.
    tw.run(10);
    json d = dump();
    EXPECT_EQ(d["camera"]["shakes"], 1);
    EXPECT_NE(d["camera"]["offset"][0], 0) << "shaking along x";
    // Only x was given an amount, so y stays still.
    EXPECT_EQ(d["camera"]["offset"][1], 0);
    EXPECT_EQ(object(d, "cam")["state"]["Camera"]["shakeOffset"], d["camera"]["offset"]);
    EXPECT_EQ(object(d, "cam")["position"][0], 0) << "the shake is drawn, not moved";
    // 0.6 s in all, past the shake's end; the offset must return to exactly zero.
    tw.run(50);
    EXPECT_EQ(dump()["camera"]["offset"], json::array({0, 0, 0})) << "over after half a second";
}

TEST_F(Dumped, ErrorsMetWhilePlayingAreKeptWithTheirFrameAndTheSceneStays) {
    tw.run(4);
    // Only a request, carried out at the end of the next frame. That is why its error comes
    // second, although it is asked for before the spawn, which fails on the spot.
    tw->loadScene("../Outside");
    tw->spawn(PrefabRef{}, Vec3{});
    tw.run(1);
    json d = dump();
    ASSERT_EQ(d["errors"].size(), 2u);
    EXPECT_EQ(d["errors"][0]["frame"], 4) << "the spawn, between frames 4 and 5";
    EXPECT_EQ(d["errors"][1]["frame"], 5) << "the load, at the end of frame 5";
    EXPECT_NE(d["errors"][0]["message"].get<std::string>().find("Couldn't spawn"), std::string::npos);
    EXPECT_NE(d["errors"][1]["message"].get<std::string>().find("Couldn't load scene \"../Outside\""),
              std::string::npos);
    // The failed load leaves the running scene's name in place.
    EXPECT_EQ(d["scene"], "Test");
}

}  // namespace

namespace {

TEST(JsonText, EveryStringReadsBackAndBytesThatAreNotUtf8BecomeReplacements) {
    struct Case {
        // What goes into the writer, and what a JSON parser must get out of it. The two differ
        // only where the input is not valid UTF-8; there each bad byte becomes one replacement
        // character, so the two bytes of a cut-off sequence give two.
        std::string written, readBack;
    } cases[] = {
        {"plain", "plain"},
        {"quote \" back \\ line\n tab\t bell\x07", "quote \" back \\ line\n tab\t bell\x07"},
        {"h\xc3\xa9lic\xc3\xa8re \xe2\x9c\x88 \xf0\x9f\x9a\x81",
         "h\xc3\xa9lic\xc3\xa8re \xe2\x9c\x88 \xf0\x9f\x9a\x81"},
        {"bad \xff end", "bad \xef\xbf\xbd end"},
        {"cut \xe2\x9c", "cut \xef\xbf\xbd\xef\xbf\xbd"},
        {"overlong \xc0\xaf", "overlong \xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const Case& c : cases) {
        std::string text;
        {
            // The inner scope ends the writer's life before the text is parsed.
            JsonText out(text);
            out.beginObject();
            // The same string serves as key and as value, since both need escaping.
            out.key(c.written);
            out.string(c.written);
            out.endObject();
        }
        // With exceptions off, bad JSON comes back as a discarded value, so the check below can
        // print the text.
        json j = json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << text;
        ASSERT_EQ(j.size(), 1u);
        EXPECT_EQ(j.begin().key(), c.readBack);
        EXPECT_EQ(j.begin().value(), c.readBack);
    }
}

}  // namespace

// A run of hours starts a sound every few frames: the journal keeps a fixed
// number of each kind and counts the rest, as it does errors.
TEST_F(Dumped, TheJournalKeepsAFixedNumberOfEachKind) {
    Journal& journal = tw.world().services().journal;
    // Goes 2500 past the limit for each of the three kinds.
    const std::size_t over = Journal::MAX_ENTRIES + 2500;
    for (std::size_t i = 0; i < over; ++i) {
        journal.sound("shot", "sound", 1.f, 0.f);
        journal.service("ads", "isReady", {true});
        journal.shake({0.1f, 0.1f, 0}, 0.2f);
    }
    json j = dump();
    EXPECT_EQ(j["sounds"].size(), Journal::MAX_ENTRIES);
    EXPECT_EQ(j["services"].size(), Journal::MAX_ENTRIES);
    // The dump gives shakes as a number only, so the entries kept are counted in the journal
    // itself.
    EXPECT_EQ(journal.shakes().size(), Journal::MAX_ENTRIES);
    // One counter serves all three kinds: 3 times 2500 is 7500. The match is exact, so an entry of
    // these kinds from the scene itself would upset it.
    EXPECT_EQ(j["entriesDropped"], 3 * (over - Journal::MAX_ENTRIES));
}
