// What the quit of the running program keeps for the next run.

#include "running_session.h"

#include "frame/layout/main_window_layout.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_combo.h"

class QuitSession : public RunningSession {
protected:
    int palette(const char *name) { return userInt("Palette", name).value_or(-999); }
};

TEST_F(QuitSession, TheQuitWritesThePaletteChoices)
{
    // Choices of an earlier run that no palette of this one changes.
    setUserInt("Palette", "DefaultPaletteMdlCfg0", 1);
    setUserInt("Palette", "DefaultDXFFace", 0);
    setUserInt("Palette", "DefaultDXFUnit", 2);
    setUserInt("Palette", "DefaultPaletteTexCfg0", 0);
    ASSERT_TRUE(start());
    // What the user chose on the palette panel in this run.
    window().frameLayout().setPaletteType(2);
    sora::PictureCombo *colourObject = window().palettePanel().CmbColObject();
    ASSERT_EQ(colourObject->entryText(1), QStringLiteral("要素"));
    colourObject->setCurrentIndex(1);

    session->quit();

    EXPECT_EQ(palette("DefaultPaletteType"), 2);
    EXPECT_EQ(palette("DefaultPaletteColCfg0"), 1);
    const int texture[] = {2, 0, 3, 2}; // every run starts with these
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(palette(QStringLiteral("DefaultPaletteTexCfg%1").arg(i).toLatin1().constData()), texture[i]) << i;
    EXPECT_EQ(palette("DefaultPaletteMdlCfg0"), 1);
    EXPECT_EQ(palette("DefaultDXFFace"), 0);
    EXPECT_EQ(palette("DefaultDXFPoly"), 1);
    EXPECT_EQ(palette("DefaultDXFMesh"), 1);
    EXPECT_EQ(palette("DefaultDXFUnit"), 2);
}

TEST_F(QuitSession, AFirstRunWritesWhatThePanelShowsAndThePaletteStartUpDefaults)
{
    ASSERT_TRUE(start());
    session->quit();
    EXPECT_EQ(palette("DefaultPaletteType"), window().frameLayout().paletteType());
    EXPECT_EQ(palette("DefaultPaletteColCfg0"), 2) << "the colour object list stands on the default the start-up chose";
    EXPECT_EQ(palette("DefaultPaletteMdlCfg0"), 0);
    for (const char *name : {"DefaultDXFFace", "DefaultDXFPoly", "DefaultDXFMesh", "DefaultDXFUnit"})
        EXPECT_EQ(palette(name), 1) << name;
}
