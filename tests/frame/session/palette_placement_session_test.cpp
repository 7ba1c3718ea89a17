// Whether the palette panel shows below the panes: read at start-up from
// "PalettePosition", switched by the 下部パレット command and by the
// navigation panel, which always works with the panel on show.

#include "running_session.h"

#include "core/settings/registry_key.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_combo.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/palette_placement.h"

#include "dxf_square_face.h"
#include "panes/drop_payload.h"
#include "panes/drops.h"
#include "qvi.h"

#include <QFile>
#include <QMimeData>

#include <optional>

namespace {

// The window is made by start(), not by SetUp, so a test writes its settings first and then
// starts. What start() reads is therefore what the test has stored.
class PalettePlacementSession : public RunningSession {
protected:
    sora::PalettePlacement &placement() { return session->drawingArea().palettePlacement(); }
    // isVisibleTo() tells whether the panel would be on show if the window were. It also takes the
    // parents in between into account, which isHidden() would not.
    bool panelShown() { return window().palettePanel().isVisibleTo(&window()); }
    bool menuChecked() { return window().commands().find(QStringLiteral("PaletteShowMenu"))->isChecked(); }
    std::optional<int> storedPosition()
    {
        return sora::RegistryKey(QStringLiteral("Environment")).readInt(QStringLiteral("PalettePosition"));
    }
};

// Only a stored 1, or no entry at all, shows the panel. A missing entry is written as 1, while
// other numbers hide the panel and stay in the store as they are: 5 remains 5 and is not changed
// to 0.
struct StartCase {
    const char *name;
    std::optional<int> stored;
    bool shown;
    int keptInStore;
};

class PalettePlacementAtStart : public PalettePlacementSession, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PalettePlacementAtStart, TheStoredPositionDecidesThePanelAndIsKeptAsStored)
{
    const StartCase &c = GetParam();
    // The Missing case stores nothing, so that start() meets an absent entry and not a 0, which
    // would hide the panel.
    if (c.stored)
        setUserInt("Environment", "PalettePosition", *c.stored);
    ASSERT_TRUE(start());
    EXPECT_EQ(panelShown(), c.shown);
    EXPECT_EQ(menuChecked(), c.shown);
    EXPECT_EQ(storedPosition(), c.keptInStore);
}

INSTANTIATE_TEST_SUITE_P(Cases, PalettePlacementAtStart,
                         ::testing::Values(StartCase{"Missing", std::nullopt, true, 1}, StartCase{"Shown", 1, true, 1},
                                           StartCase{"Hidden", 0, false, 0}, StartCase{"Five", 5, false, 5},
                                           StartCase{"Negative", -1, false, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PalettePlacementSession, TheCommandHidesAndShowsThePanelAndStoresTheChoice)
{
    // The command goes by whether the panel is shown, not by the stored number: from 5 (hidden)
    // the first run shows it and stores 1, the second hides it and stores 0.
    setUserInt("Environment", "PalettePosition", 5);
    ASSERT_TRUE(start());
    ASSERT_FALSE(panelShown());
    window().commands().run(QStringLiteral("PaletteShowMenu"));
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(menuChecked());
    EXPECT_EQ(storedPosition(), 1);
    window().commands().run(QStringLiteral("PaletteShowMenu"));
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(storedPosition(), 0);
}

TEST_F(PalettePlacementSession, TheNavigationPanelBringsTheHiddenPanelBack)
{
    setUserInt("Environment", "PalettePosition", 0);
    ASSERT_TRUE(start());
    ASSERT_FALSE(panelShown());
    window().commands().run(QStringLiteral("ModelCreatePaletteMenu"));
    window().commands().run(QStringLiteral("NaviPaletteMenu"));
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(menuChecked());
    EXPECT_EQ(storedPosition(), 1);
}

TEST_F(PalettePlacementSession, StartUpSettingsReachThePalettesAndMissingOnesAreWritten)
{
    setUserInt("Palette", "DefaultPaletteColCfg0", 1);
    setUserInt("Palette", "DefaultPaletteTexCfg0", 0);
    ASSERT_TRUE(start());
    EXPECT_EQ(window().palettePanel().CmbColObject()->currentIndex(), 1);
    const sora::PaletteStartSettings &s = placement().settings();
    EXPECT_EQ(s.textureConfig, (std::array<int, 4>{2, 0, 3, 2})) << "the drop indexes always start the same";
    const sora::RegistryKey palette(QStringLiteral("Palette"));
    // None of these entries was set above, so their presence shows that the start wrote them.
    for (const char *name : {"DefaultPaletteType", "DefaultPalettePos1", "DefaultPalettePos2", "DefaultPalettePos3",
                             "DefaultPaletteMdlCfg0", "DefaultDXFFace", "DefaultDXFPoly", "DefaultDXFMesh",
                             "DefaultDXFUnit"})
        EXPECT_TRUE(palette.has(QString::fromLatin1(name))) << name;
}

/// The size a DXF square of side 1 drawn in the file's unit takes when
/// dropped on the plan from `source`.
float droppedSquareSide(sora::DrawingAreaSession &area, const int &selectedPart, const QString &path,
                        const char *source)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(DxfSquareFace(0, 0, 1));
    // Closed before the drop, so that the bytes have reached the file when the drop reads it.
    file.close();
    QMimeData data;
    data.setData(QString::fromLatin1(sora::kPaletteItemMimeType),
                 QStringLiteral("source=%1\nkind=part\npath=%2\n").arg(QLatin1String(source), path).toUtf8());
    Vector3 centre{};
    int x = 0, y = 0;
    // Asks where the origin lies in pane 2, in window coordinates, so the drop lands on a point
    // that is known to be in the pane.
    EXPECT_EQ(Qvi_GetPosInWindow(2, centre, x, y), 0);
    // A refused drop gives -1, which no measured side can be, so the caller's comparison fails.
    if (!area.drops().drop(2, QPointF(x, y), data))
        return -1;
    // selectedPart is a reference, so this reads the selection as the drop left it. Passed by
    // value it would still name the part selected before.
    const int part = selectedPart; // the drop selects the part it made
    Vector3 min, max;
    Qvi_GetPartsBoundary(part, 0, min);
    Qvi_GetPartsBoundary(part, 1, max);
    return max.x - min.x;
}

TEST_F(PalettePlacementSession, ADxfFileFromThePaletteIsReadWithTheStoredUnit)
{
    setUserInt("Palette", "DefaultDXFUnit", 2); // metres
    ASSERT_TRUE(start());
    // A side of 1 read in metres is 1000 in the scene's millimetres, give or take 1 for the float
    // arithmetic.
    EXPECT_NEAR(droppedSquareSide(session->drawingArea(), context->state.g_SelectedParts, folder() + QStringLiteral("/plan.dxf"), "palette"), 1000, 1);
}

} // namespace
