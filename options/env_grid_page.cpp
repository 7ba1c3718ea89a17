/*
 * Edits the display unit, grid, rotation angle, axes, layer mode and base size, and serves two
 * groups of the form, Grid and Unit. The Grid steps have to run before the Unit steps: loading the
 * grid sets the dialog unit whose format the base size is shown in, and updating it checks the
 * number boxes that the Unit update then reads. m_loadedUnit stays the unit the dialog opened in,
 * while the form's dialog unit follows the options. The change and edit marks, cleared on load,
 * decide which settings are stored.
 */
#include "options/env_grid_page.h"

#include "core/basics/display_units.h"
#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "core/start/environment_values.h"
#include "core/start/working_state.h"
#include "options/env_main_form.h"
#include "options/env_number_box.h"

#include "qvi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sora {

namespace {

// The index is the unit number that the engine and the form use.
constexpr std::array<const char16_t *, 4> UnitCaptions{u"ﾐﾘﾒｰﾄﾙ", u"ｾﾝﾁﾒｰﾄﾙ", u"ﾒｰﾄﾙ", u"ｲﾝﾁ"};
// These are the bits of the engine's grid mode, in the order of the hidden boxes in m_gridMode.
constexpr std::array<int, 3> GridModeBits{1, 2, 4};

/// A number stored as text the way a plain number-to-text conversion writes it.
QString generalNumberText(float value) { return QString::number(double(value), 'g', 7); }

} // namespace

EnvGridPage::EnvGridPage(Env_MainForm &form, QWidget &page)
    : m_form(form)
{
    auto *layout = new QVBoxLayout(&page);
    auto *units = new QGroupBox(QStringLiteral("長さの単位"), &page);
    auto *unitRow = new QHBoxLayout(units);
    for (int unit = 0; unit < 4; ++unit) {
        auto *option = new QRadioButton(QString::fromUtf16(UnitCaptions[std::size_t(unit)]), units);
        // The object names run from UnitOption8 to UnitOption11 for units 0 to 3.
        option->setObjectName(QStringLiteral("UnitOption%1").arg(unit + 8));
        m_unitOptions[std::size_t(unit)] = option;
        unitRow->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this, unit] { UnitOption_Click(unit); });
    }
    layout->addWidget(units);

    // The lengths follow the unit: its smallest length and its format.
    const auto lengthCheck = [this](QLineEdit &box) {
        // The limits are supplied by a callback that asks the form, because smallest length and
        // format change with the dialog unit while the boxes live on.
        RangeLimitedInput *check =
            RangeLimitedInput::real(box, 0, 0, float(env::LengthMax), QString(), m_form.services().messages);
        check->setLimitsFrom([this] {
            return RangeLimitedInput::Limits{m_form.minLength(), float(env::LengthMax), m_form.lengthFormat()};
        });
        return check;
    };
    auto *boxes = new QGridLayout;
    auto *interval = new QLineEdit(&page);
    interval->setObjectName(QStringLiteral("IntervalText"));
    boxes->addWidget(new QLabel(QStringLiteral("グリッド間隔"), &page), 0, 0);
    boxes->addWidget(interval, 0, 1);
    auto *degree = new QLineEdit(&page);
    degree->setObjectName(QStringLiteral("DegreeText"));
    boxes->addWidget(new QLabel(QStringLiteral("最小回転角"), &page), 1, 0);
    boxes->addWidget(degree, 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("°"), &page), 1, 2);
    layout->addLayout(boxes);

    m_axis = new QCheckBox(QStringLiteral("座標軸を表示"), &page);
    m_axis->setObjectName(QStringLiteral("AxisCheck"));
    layout->addWidget(m_axis);
    m_partsLayer =
        new QCheckBox(QStringLiteral("階層リストの動作を簡単なモード（フロア切替モード）にする"), &page);
    m_partsLayer->setObjectName(QStringLiteral("PartsLayerCheck"));
    layout->addWidget(m_partsLayer);
    layout->addStretch();

    // The grid mode's bits and the base size are carried, never shown.
    const std::array<const char *, 3> gridCaptions{"グリッドに吸着", "グリッド表示",
                                                   "グリッド間隔をウィンドウサイズに合わせ自動調整する"};
    // These boxes are in no layout. They only hold the bits between load and update, and the page
    // owns them as their parent.
    for (std::size_t i = 0; i < m_gridMode.size(); ++i) {
        m_gridMode[i] = new QCheckBox(QString::fromUtf8(gridCaptions[i]), &page);
        m_gridMode[i]->hide();
    }
    // The base size page is a child of the form and not of this page, so its visibility does not
    // depend on which tab is in front.
    auto *basePage = new QWidget(&form);
    basePage->setObjectName(QStringLiteral("PagePicture25"));
    basePage->hide();
    auto *baseLayout = new QHBoxLayout(basePage);
    baseLayout->addWidget(new QLabel(QStringLiteral("大きさの基準"), basePage));
    auto *baseSize = new QLineEdit(basePage);
    baseSize->setObjectName(QStringLiteral("UnitLenText"));
    baseLayout->addWidget(baseSize);
    m_baseSizeAlign = new QCheckBox(QStringLiteral("大きさの基準をグリッドに合わせる"), basePage);
    m_baseSizeAlign->setObjectName(QStringLiteral("BaseSizeAlignCheck"));
    baseLayout->addWidget(m_baseSizeAlign);

    QPushButton &ok = form.okCommand();
    m_interval = new EnvNumberBox(*lengthCheck(*interval), ok, EnvNumberBox::Enter::ChecksBox);
    // While the base size is aligned to the grid, an accepted interval is copied into its box. The
    // lambda reads m_baseSize when it runs and not here, so it does not matter that this box is
    // created further down.
    m_interval->setAccepted([this](float value) {
        m_intervalEdited = true;
        if (m_baseSizeAlign->isChecked())
            m_baseSize->show(value, FormatNumber(value, m_form.lengthFormat()));
    });
    m_degree = new EnvNumberBox(*lengthCheck(*degree), ok, EnvNumberBox::Enter::ChecksBox);
    m_degree->setAccepted([this](float) { m_degreeEdited = true; });
    m_baseSize = new EnvNumberBox(*lengthCheck(*baseSize), ok, EnvNumberBox::Enter::ChecksBox);
    m_baseSize->setAccepted([this](float) { m_baseSizeEdited = true; });

    form.setGroupSteps(EnvGroup::Grid, [this] { Env_LoadGrid(); }, [this] { Env_UpdateGrid(); });
    form.setGroupSteps(EnvGroup::Unit, [this] { Env_LoadUnit(); }, [this] { Env_UpdateUnit(); });
}

QLineEdit &EnvGridPage::intervalText() const { return m_interval->box(); }
QLineEdit &EnvGridPage::degreeText() const { return m_degree->box(); }
QLineEdit &EnvGridPage::unitLenText() const { return m_baseSize->box(); }
QCheckBox &EnvGridPage::gridModeCheck(int bit) const
{
    // Bits 1 and 2 pick the first two boxes, and any other argument gives the third.
    return *m_gridMode[bit == 1 ? 0 : bit == 2 ? 1 : 2];
}

// The numbers are not converted, only written again in the format of the dialog unit: 100
// millimetres reads as 100 centimetres after a switch. The angle is left as it is.
void EnvGridPage::showLengths()
{
    const QString &format = m_form.lengthFormat();
    m_interval->show(m_interval->value(), FormatNumber(m_interval->value(), format));
    m_baseSize->show(m_baseSize->value(), FormatNumber(m_baseSize->value(), format));
}

void EnvGridPage::Env_LoadGrid()
{
    int unit = DisplayUnitMillimetre;
    Qvi_GetUnit(unit);
    m_loadedUnit = unit;
    // The form has to know the unit before lengthFormat is asked for below, or the boxes would be
    // written in the format of another unit.
    m_form.loadDialogUnit(unit);
    for (int i = 0; i < 4; ++i) {
        QRadioButton &option = unitOption(i);
        // A unit without an option (尺) leaves every option clear.
        option.setAutoExclusive(false);
        // Qt refuses to clear the checked button of an exclusive group, so exclusivity is lifted
        // around this call. Otherwise an old choice would stay visible for a unit without an
        // option.
        option.setChecked(i == unit);
        option.setAutoExclusive(true);
    }
    const int mode = Qvi_GetGridMode();
    // A mode of 3 checks the first two boxes and clears the third.
    for (std::size_t i = 0; i < m_gridMode.size(); ++i)
        m_gridMode[i]->setChecked((mode & GridModeBits[i]) != 0);

    const QString &format = m_form.lengthFormat();
    float interval = 0;
    Qvi_GetGridInterval(interval);
    m_interval->show(interval, FormatNumber(interval, format));
    float degree = 0;
    Qvi_GetUnitDegree(degree);
    m_degree->show(degree, FormatNumber(degree, format));

    const EnvDialogServices &s = m_form.services();
    m_axis->setChecked(s.state.g_ShowAxes == 1);
    m_partsLayer->setChecked(s.state.g_PartsLayerMode == 1);
    m_unitChanged = m_intervalEdited = m_degreeEdited = false;
}

void EnvGridPage::Env_LoadUnit()
{
    float size = 0;
    Qvi_GetBaseSize(size);
    m_baseSize->show(size, FormatNumber(size, m_form.lengthFormat()));
    // Mode 1 ties the base size to the grid interval. Only mode 0 leaves its box enabled for a
    // number of its own. The mode is kept in the member and goes back to the engine unchanged on
    // update.
    m_baseSizeMode = 0;
    Qvi_GetBaseSizeMode(m_baseSizeMode);
    m_baseSizeAlign->setChecked(m_baseSizeMode == 1);
    m_baseSize->box().setEnabled(m_baseSizeMode == 0);
    m_baseSizeEdited = false;
}

void EnvGridPage::UnitOption_Click(int unit)
{
    // A click on the unit in force must not count as a change. Switching away and back does leave
    // the mark set, and the unit is then stored again with its old value.
    if (unit == m_form.dialogUnit())
        return;
    m_unitChanged = true;
    // The switch comes first, because showLengths takes its format from the form.
    m_form.switchDialogUnit(unit);
    showLengths();
}

void EnvGridPage::Env_UpdateGrid()
{
    // The checks come before anything is read. They can take up a number that was typed but not
    // yet accepted, and accepting it sets the edit marks tested further down. The interval goes
    // first because it may rewrite the base size.
    m_interval->checkIfEdited();
    m_degree->checkIfEdited();
    m_baseSize->checkIfEdited();
    EnvDialogServices &s = m_form.services();

    // No box holds bit 8, so it is fetched from the engine again. With that bit set and only the
    // first box checked, the mode is 8 + 1 = 9.
    const int mode = (Qvi_GetGridMode() & 8) + (m_gridMode[0]->isChecked() ? 1 : 0) +
                     (m_gridMode[1]->isChecked() ? 2 : 0);
    Qvi_SetGridMode(mode);
    if (s.showGridModeChecks)
        s.showGridModeChecks(mode);
    float interval = m_interval->value();
    Qvi_SetGridInterval(interval);
    float degree = m_degree->value();
    Qvi_SetUnitDegree(degree);
    s.state.g_ShowAxes = m_axis->isChecked() ? 1 : 0;
    Qvi_SetUnit(m_form.dialogUnit());
    s.program().Mai_PrintGridInterval();

    RegistryKey environment(QLatin1String(env::Key));
    if (m_unitChanged)
        environment.writeInt(QLatin1String(env::Unit.name), m_form.dialogUnit());
    // The box holds a length of the unit in force before OK; it is kept in
    // millimetres, so that it reads the same after a unit switch.
    if (m_intervalEdited)
        environment.writeString(QLatin1String(env::GridInterval.name),
                                generalNumberText(FromDisplayUnit(m_interval->value(), m_loadedUnit)));
    // The angle is no length, so it is stored without conversion, with up to seven significant
    // digits: 22.5 is written as "22.5".
    if (m_degreeEdited)
        environment.writeString(QLatin1String(env::UnitDegree.name), generalNumberText(m_degree->value()));

    const int layerMode = m_partsLayer->isChecked() ? 1 : 0;
    // Parts are deselected while the old layer mode is still in force, and only when the mode
    // really changes. The new mode is applied by the service callback, which may be unset; this
    // method does not assign g_PartsLayerMode itself.
    if (layerMode != s.state.g_PartsLayerMode) {
        s.program().Prt_Deselect();
        if (s.SetPartsLayerMode)
            s.SetPartsLayerMode(layerMode);
    }
}

void EnvGridPage::Env_UpdateUnit()
{
    EnvDialogServices &s = m_form.services();
    const int unit = m_form.dialogUnit();
    Qvi_SetUnit(unit);
    Qvi_SetBaseSizeMode(m_baseSizeMode);
    // The boxes hold numbers of the unit the dialog opened in; the engine now takes the new one.
    const float size = m_baseSizeMode == 1 ? m_interval->value() : m_baseSize->value();
    // An aligned base size takes the number from the interval box. A size of 100 from a dialog
    // opened in millimetres becomes 10 when centimetres are chosen. With the unit unchanged, both
    // unit arguments are equal.
    float converted = ConvertDisplayLength(size, m_loadedUnit, unit);
    Qvi_SetBaseSize(converted);
    s.program().Mai_PrintBaseSize();
    s.program().Mai_PrintGridInterval();
    // The engine and the status bar are refreshed on every OK. The stored unit and the program's
    // length values are touched only after a unit click.
    if (!m_unitChanged)
        return;
    RegistryKey(QLatin1String(env::Key)).writeInt(QLatin1String(env::Unit.name), unit);
    EnvironmentValues &values = s.environment;
    values.unit = unit;
    values.g_LengthFormat = m_form.lengthFormat();
    values.g_MinLength = m_form.minLength();
    // The receiver is told last, when the environment values already describe the new unit, and
    // gets both units so that it can convert what it holds.
    if (s.displayUnitChanged)
        s.displayUnitChanged(m_loadedUnit, unit);
}

} // namespace sora
