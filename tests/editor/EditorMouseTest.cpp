// The editor's mouse on the shipped editor scene with a copy of Stage01:
// right places, left picks and drags what it picked or a box, the wheel
// zooms, the middle button drags the view, a palette icon chooses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "editor/Editor.hpp"
#include "editor/StageEdit.hpp"
#include "platform/input/Input.hpp"
#include "platform/widgets/WidgetLayout.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

class EditorMouse : public ::testing::Test {
protected:
    EditorMouse() {
        tw.assets->setStageFolder(testing_support::tempDir("editor-mouse"));
        EXPECT_TRUE(tw->loadSceneNow("Editor").empty());
        edit = editor::StageEdit::open(tw.world(), "Stage01");
        tw.run(2);
        ed = tw->findByFileId("editor")->get<editor::Editor>();
    }
    MousePointer& mouse() { return tw->input().mouse(); }
    // The input's frame starts with each run, so a press is seen by the frame it was made for.
    void frameWith(const std::function<void(MousePointer&)>& act) {
        tw->input().beginFrame();
        act(mouse());
        tw->runFrame(testing_support::FRAME);
    }
    void click(MousePointer::Button b, Vec2 at) {
        frameWith([&](MousePointer& m) { m.moveTo(at), m.button(b, true); });
        frameWith([&](MousePointer& m) { m.button(b, false); });
    }
    void drag(MousePointer::Button b, Vec2 from, Vec2 to) {
        frameWith([&](MousePointer& m) { m.moveTo(from), m.button(b, true); });
        frameWith([&](MousePointer& m) { m.moveTo(to); });
        frameWith([&](MousePointer& m) { m.button(b, false); });
    }
    const nlohmann::json& last() { return editor::objectsOf(edit->stage()).back(); }
    TestWorld tw;
    editor::StageEdit* edit = nullptr;
    editor::Editor* ed = nullptr;
};

// A screen point `dx`, `dy` reference pixels from the middle, over the map.
Vec2 mid(float dx, float dy) { return {640.f + dx, 360.f + dy}; }

}  // namespace

TEST_F(EditorMouse, PlacesPicksDragsBoxesZoomsPansAndChooses) {
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(ed, nullptr);
    const std::size_t shipped = editor::objectsOf(edit->stage()).size();
    // 14 units a 720-pixel screen at the editor's first zoom; the cursor starts at the spawn (0, -2).
    ASSERT_EQ(edit->zoom, 7.f);
    click(MousePointer::RIGHT, mid(100, 0));
    ASSERT_EQ(editor::objectsOf(edit->stage()).size(), shipped + 1);
    EXPECT_EQ(last(), (nlohmann::json{{"prefab", "flyer"}, {"position", {2, -2, 0}}}));

    drag(MousePointer::LEFT, mid(100, 0), mid(200, 50));
    EXPECT_EQ(last()["position"], (nlohmann::json{4, -1, 0})) << "dragged by what it picked";

    // Behind the flyer lie the stage's own backgrounds: locked, a box on the sky takes only the flyer.
    edit->locked[static_cast<std::size_t>(editor::Layer::Terrain)] = true;
    edit->locked[static_cast<std::size_t>(editor::Layer::Scenery)] = true;
    drag(MousePointer::LEFT, mid(120, -30), mid(200, 60));
    EXPECT_EQ(ed->selected(), std::vector<std::size_t>{shipped});

    // Over the properties panel the wheel is the panel's; over the map it zooms.
    frameWith([](MousePointer& m) { m.moveTo(mid(500, 100)), m.turn(1.f); });
    EXPECT_FLOAT_EQ(edit->zoom, 7.f);
    frameWith([](MousePointer& m) { m.moveTo(mid(0, 0)), m.turn(1.f); });
    EXPECT_FLOAT_EQ(edit->zoom, 7.f / 1.25f);
    const float viewX = edit->view.x;
    drag(MousePointer::MIDDLE, mid(0, 0), mid(72, 0));
    EXPECT_NEAR(edit->view.x, viewX - 72 * 2 * edit->zoom / 720, 1e-4) << "the map follows the mouse";
    EXPECT_EQ(editor::objectsOf(edit->stage()).size(), shipped + 1) << "nothing placed by the wheel or the view";

    for (const WidgetNode& n : layoutWidgets(tw.world(), false))
        if (n.object->fileId() == "icon_turret")
            click(MousePointer::LEFT, {n.rect.x + n.rect.w / 2, n.rect.y + n.rect.h / 2});
    EXPECT_EQ(ed->paletteIndex(), 1u);
    EXPECT_EQ(editor::objectsOf(edit->stage()).size(), shipped + 1) << "a click on the palette is not on the map";
}

TEST_F(EditorMouse, APrefabsStandInIsAsBigAsThePrefabDrawsIt) {
    // The turret's picture is sized in its own scale (0.13 by 0.09): about a unit across on the map.
    for (const WidgetNode& n : layoutWidgets(tw.world(), false))
        if (n.object->fileId() == "icon_turret")
            click(MousePointer::LEFT, {n.rect.x + n.rect.w / 2, n.rect.y + n.rect.h / 2});
    edit->locked[static_cast<std::size_t>(editor::Layer::Terrain)] = true;
    edit->locked[static_cast<std::size_t>(editor::Layer::Scenery)] = true;
    click(MousePointer::RIGHT, mid(100, 0));
    ASSERT_EQ(last()["prefab"], "turret");
    const std::size_t turret = editor::objectsOf(edit->stage()).size() - 1;
    // 14 units a screen: 52 pixels is a unit.
    for (auto [dx, dy, hit] :
         {std::tuple{100.f, 0.f, true}, {100.f, 52.f * 1.5f, false}, {100.f - 52.f * 1.5f, 0.f, false}}) {
        SCOPED_TRACE(::testing::Message() << dx << ", " << dy);
        click(MousePointer::LEFT, mid(dx, dy));
        EXPECT_EQ(ed->selected(), hit ? std::vector<std::size_t>{turret} : std::vector<std::size_t>{});
    }
}
