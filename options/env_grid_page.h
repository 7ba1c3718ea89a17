#pragma once
// The options dialog's first page (ｸﾞﾘｯﾄﾞ・単位・階層): the display unit, the
// grid interval, the minimum rotation angle, the coordinate axes and the
// floor-switching mode of the layers; and, never shown, the engine's grid
// mode bits and the base size.
//
// A unit switch changes only the dialog until OK: the numbers in the boxes
// stay numbers of the unit in force when the dialog opened. On OK the grid
// interval and the angle reach the engine before its unit switches; the base
// size is converted into the new unit and given after the switch. The
// program's length format, smallest length and creation defaults follow the
// new unit only on OK.

#include <QObject>

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace sora {

class Env_MainForm;
class EnvNumberBox;

class EnvGridPage : public QObject {
    Q_OBJECT
public:
    /// Builds the page's controls on `page`; registers the Grid and Unit steps.
    EnvGridPage(Env_MainForm &form, QWidget &page);

    /// Env_LoadGrid: unit, grid mode, grid interval, angle, axes and layer mode from the program.
    void Env_LoadGrid();
    /// Env_LoadUnit: the base size and its mode.
    void Env_LoadUnit();
    /// Env_UpdateGrid: the grid to the engine, then its unit; the axes, the
    /// stored values that were edited and the layer mode when it changed.
    void Env_UpdateGrid();
    /// Env_UpdateUnit: the unit again, the base size in it, the status bar,
    /// and on a unit change the program's length format and creation defaults.
    void Env_UpdateUnit();
    /// UnitOption_Click: `unit` 0..3 chosen; nothing when it is the dialog's unit.
    void UnitOption_Click(int unit);

    /// UnitOption(unit + 8): ﾐﾘﾒｰﾄﾙ, ｾﾝﾁﾒｰﾄﾙ, ﾒｰﾄﾙ, ｲﾝﾁ.
    QRadioButton &unitOption(int unit) const { return *m_unitOptions[std::size_t(unit)]; }
    QLineEdit &intervalText() const;
    QLineEdit &degreeText() const;
    /// The base size box of the page no tab shows.
    QLineEdit &unitLenText() const;
    QCheckBox &baseSizeAlignCheck() const { return *m_baseSizeAlign; }
    QCheckBox &axisCheck() const { return *m_axis; }
    QCheckBox &partsLayerCheck() const { return *m_partsLayer; }
    /// The hidden grid-mode boxes: bit 1 snap, bit 2 shown, bit 4 automatic.
    QCheckBox &gridModeCheck(int bit) const;

    bool unitChanged() const { return m_unitChanged; }

private:
    void showLengths();

    Env_MainForm &m_form;
    std::array<QRadioButton *, 4> m_unitOptions{};
    EnvNumberBox *m_interval = nullptr;
    EnvNumberBox *m_degree = nullptr;
    EnvNumberBox *m_baseSize = nullptr;
    QCheckBox *m_baseSizeAlign = nullptr;
    QCheckBox *m_axis = nullptr;
    QCheckBox *m_partsLayer = nullptr;
    std::array<QCheckBox *, 3> m_gridMode{};
    int m_loadedUnit = 0;
    int m_baseSizeMode = 1;
    bool m_unitChanged = false;
    bool m_intervalEdited = false;
    bool m_degreeEdited = false;
    bool m_baseSizeEdited = false;
    bool m_loading = false;
};

} // namespace sora
