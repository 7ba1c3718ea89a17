/*
 * Reads the palettes' start-up settings and keeps the shown state of the palette panel in step
 * across the menu's check mark, the window layout and the settings store. Reading passes the
 * stored values out through the service callbacks; switching stores the new choice, refreshes the
 * list on show and lays the window out again. The position and list callbacks may be left empty,
 * but the program requests are used without a test.
 */
#include "frame/session/palette_placement.h"

#include "core/settings/environment_settings.h"
#include "core/settings/palette_settings.h"
#include "core/settings/registry_key.h"
#include "core/start/palette_requests.h"
#include "panes/drop_payload.h"

namespace sora {

PaletteStartSettings PaletteStartSettings::read()
{
    PaletteStartSettings out;
    {
        RegistryKey environment(QLatin1String(env::Key));
        const int stored = ReadSetting(environment, env::PalettePosition);
        out.palettePosition = stored == 1 ? 1 : 0;
    }
    RegistryKey palette(QLatin1String(pal::Key));
    // The results of this and the other bare reads are dropped on purpose: reading alone puts a
    // missing value into the store with its default.
    ReadSetting(palette, pal::DefaultPaletteType);
    ReadSetting(palette, pal::DefaultPalettePos1);
    out.defaultColourConfig = ReadSetting(palette, pal::DefaultPaletteColCfg0);
    ReadSetting(palette, pal::DefaultPalettePos2);
    // Taken from a constant, not from the store, so the texture drop choices start the same in
    // each run.
    out.textureConfig = pal::StartTextureConfig;
    ReadSetting(palette, pal::DefaultPalettePos3);
    out.defaultPartsConfig = ReadSetting(palette, pal::DefaultPaletteMdlCfg0);
    out.dxf.Pal_Dxf_face = ReadSetting(palette, pal::DefaultDXFFace);
    out.dxf.Pal_Dxf_poly = ReadSetting(palette, pal::DefaultDXFPoly);
    out.dxf.Pal_Dxf_mesh = ReadSetting(palette, pal::DefaultDXFMesh);
    out.dxf.Pal_Dxf_unit = ReadSetting(palette, pal::DefaultDXFUnit);
    return out;
}

PalettePlacement::PalettePlacement(Services services)
    : m_s(std::move(services))
{
}

void PalettePlacement::setChecked(bool checked)
{
    // The flag is kept here as well as in the menu, and the toggle works from this copy.
    m_checked = checked;
    if (m_s.setShowMenuChecked)
        m_s.setShowMenuChecked(checked);
}

void PalettePlacement::Pal_ReadSettings()
{
    m_settings = PaletteStartSettings::read();
    if (m_s.setPalettePosition)
        m_s.setPalettePosition(m_settings.palettePosition);
    setChecked(m_settings.palettePosition == 1);
    if (m_s.selectColourObject)
        m_s.selectColourObject(m_settings.defaultColourConfig);
    if (m_s.initTextureForm)
        m_s.initTextureForm(m_settings.textureConfig);
}

void PalettePlacement::Pal_SetPosition(bool visible)
{
    setChecked(visible);
    m_settings.palettePosition = visible ? 1 : 0;
    // The store is written at once, so the choice does not depend on an orderly exit.
    RegistryKey(QLatin1String(env::Key)).writeInt(QLatin1String(env::PalettePosition.name), m_settings.palettePosition);
    if (m_s.setPalettePosition)
        m_s.setPalettePosition(m_settings.palettePosition);
    const int kind = m_s.program().palette().paletteType();
    // The colour palette's in-use tab is a list of the scene's colours, the
    // others list their current item's folder.
    if (kind == PaletteKind::Colours && m_s.tabPosition && m_s.tabPosition() == 1) {
        if (m_s.Pal_ListUsedColors)
            m_s.Pal_ListUsedColors();
    } else if (kind == PaletteKind::Colours || kind == PaletteKind::Textures) {
        if (m_s.Pal_LoadFileList)
            m_s.Pal_LoadFileList();
    }
    // Layout comes last, once the new position has been handed on.
    m_s.program().Form_Resize();
}

void PalettePlacement::PaletteShowMenu_Click() { Pal_SetPosition(!m_checked); }

void PalettePlacement::SetPaletteVisibleIF(bool visible)
{
    // The test avoids a needless write to the store and a new layout when nothing changes.
    if (m_checked != visible)
        Pal_SetPosition(visible);
}

} // namespace sora
