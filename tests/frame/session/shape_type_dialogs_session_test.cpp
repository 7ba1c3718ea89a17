// The ring, prism and polyhedron dialogs in the running program: a shape of
// each type, made through the engine (the polyhedron by a script, as a
// wizard hands one over) and selected as a pick selects it, opens its own
// dialog from the Edit menu's property command, and OK leaves its edit on
// the shape.

#include "running_session.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/shape_dialogs_session.h"
#include "panes/selection.h"
#include "shapes/pole_dialog.h"
#include "shapes/polyhedron_dialog.h"
#include "shapes/ring_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

struct MadeShape {
    int group = -1;
    int shape = -1;
};

/// A shape of `type` in the root's own group.
MadeShape makeInRoot(int type)
{
    MadeShape made;
    made.group = Qvi_GetPartsModelIndex(0);
    if (made.group == -1) {
        made.group = Qvi_CreateModel();
        Qvi_AddModel(0, made.group);
    }
    made.shape = Qvi_CreateShape(made.group, type);
    return made;
}

/// A tetrahedron read from a script into a new part below the root.
MadeShape makePolyhedronByScript(const QString &folder)
{
    const QString path = folder + QStringLiteral("/tetra.qrs");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("qrs 1\nunit mm\npart \"四面体\"\nshape polyhedron \"四面体\"\n"
               "vertex 0 0 0\nvertex 1000 0 0\nvertex 0 1000 0\nvertex 0 0 1000\n"
               "face 0 2 1\nface 0 1 3\nface 0 3 2\nface 1 2 3\n");
    file.close();
    if (Qvi_LoadScript(0, path, 0) != 0)
        return {};
    const int part = Qvi_GetChildPartsIndex(0, Qvi_GetChildPartsNum(0) - 1);
    return {Qvi_GetPartsModelIndex(part), 0};
}

struct TypeCase {
    const char *name;
    int shapeType;
    const char *caption;
    /// The user's edit in the open dialog.
    std::function<void(sora::ShapePropertyDialog &)> edit;
    /// True when the shape kept the edit after OK.
    std::function<bool(const MadeShape &)> kept;
};

class ShapeTypeDialogsSession : public RunningSession, public testing::WithParamInterface<TypeCase> {
protected:
    sora::ShapePropertyDialog *dialog() { return session->drawingArea().shapeDialogs().opener().openDialog(); }
};

TEST_P(ShapeTypeDialogsSession, ThePropertyCommandOpensTheTypesDialogAndOkKeepsTheEdit)
{
    const TypeCase &c = GetParam();
    ASSERT_TRUE(start());
    const MadeShape made = c.shapeType == 0 ? makePolyhedronByScript(folder()) : makeInRoot(c.shapeType);
    ASSERT_EQ(Qvi_GetShapeType(made.group, made.shape), c.shapeType);
    session->drawingArea().selection().selectShape(made.group, made.shape, -1, true);
    ASSERT_EQ(context->g_ProgramState, 4);

    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    sora::ShapePropertyDialog *d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->shapeType(), c.shapeType);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(context->g_ProgramState, 5);
    EXPECT_EQ(context->state.g_OpenShapeDialogType, c.shapeType);

    c.edit(*d);
    d->buttons().okButton()->click();
    EXPECT_TRUE(c.kept(made));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(context->g_ProgramState, 4);
    EXPECT_EQ(context->state.g_OpenShapeDialogType, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ShapeTypeDialogsSession,
    testing::Values(
        TypeCase{"Ring", 5, "輪プロパティ",
                 [](sora::ShapePropertyDialog &d) {
                     static_cast<sora::RingDialog &>(d).sectionDivisionsBox().setText(QStringLiteral("12"));
                 },
                 [](const MadeShape &m) {
                     float ratio = 0, s0 = 0, s1 = 0, r0 = 0, r1 = 0;
                     int sDiv = 0, rDiv = 0, section = 0;
                     Qvi_GetRingParameter(m.group, m.shape, ratio, sDiv, rDiv, s0, s1, r0, r1, section);
                     return sDiv == 12;
                 }},
        TypeCase{"Prism", 4, "角柱/角錐プロパティ",
                 [](sora::ShapePropertyDialog &d) {
                     static_cast<sora::PoleDialog &>(d).cornersBox().setText(QStringLiteral("5"));
                 },
                 [](const MadeShape &m) {
                     float ratio = 0;
                     int corners = 0, section = 0;
                     Qvi_GetPoleParameter(m.group, m.shape, ratio, corners, section);
                     return corners == 5;
                 }},
        TypeCase{"Polyhedron", 0, "多面体プロパティ",
                 [](sora::ShapePropertyDialog &d) { static_cast<sora::PolyhedronDialog &>(d).smoothSwitch().click(); },
                 [](const MadeShape &m) {
                     int smoothing = 0, hidden = 0;
                     Qvi_GetPolygonParameter(m.group, m.shape, smoothing, hidden);
                     return smoothing == 1;
                 }}),
    [](const testing::TestParamInfo<TypeCase> &info) { return std::string(info.param.name); });

} // namespace
