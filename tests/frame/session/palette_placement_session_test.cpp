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

#include <optional>

namespace {

class PalettePlacementSession : public RunningSession {
protected:
    sora::PalettePlacement &placement() { return session->drawingArea().palettePlacement(); }
    bool panelShown() { return window().palettePanel().isVisibleTo(&window()); }
    bool menuChecked() { return window().commands().find(QStringLiteral("PaletteShowMenu"))->isChecked(); }
    std::optional<int> storedPosition()
    {
        return sora::RegistryKey(QStringLiteral("Environment")).readInt(QStringLiteral("PalettePosition"));
    }
};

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
    for (const char *name : {"DefaultPaletteType", "DefaultPalettePos1", "DefaultPalettePos2", "DefaultPalettePos3",
                             "DefaultPaletteMdlCfg0", "DefaultDXFFace", "DefaultDXFPoly", "DefaultDXFMesh",
                             "DefaultDXFUnit"})
        EXPECT_TRUE(palette.has(QString::fromLatin1(name))) << name;
}

} // namespace
