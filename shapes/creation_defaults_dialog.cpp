/*
 * Lets the user edit the default sizes that new shapes take, writing straight into the shared
 * settings rather than into a working copy. The constructor builds the controls once; Form_Load
 * then takes the copy for undoing, fills the controls and fixes the unit that the range limits and
 * the final save both use. While the dialog is open, a box that loses the focus goes through
 * eventFilter and checkBox into its setting, whereas the radio buttons and check boxes are read
 * only in accept. m_checking keeps those checks from starting again inside one another, and reject
 * assigns the copy back.
 */
#include "shapes/creation_defaults_dialog.h"

#include "core/basics/display_units.h"
#include "core/dialogs/shown_number_box.h"
#include "core/start/environment_values.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sora {

namespace {

/// Largest heights and thicknesses, in metres.
constexpr double kLargestHeight = 100;
// Both limits equal the upper bounds declared for the stored lengths in creation_settings.h.
// Raising one here alone would let the user save a length that the next load replaces with its
// default.
constexpr double kLargestThickness = 1;

QLabel *newUnitLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("UnitLabel"));
    return label;
}

} // namespace

ModelCreateDefaultForm::ModelCreateDefaultForm(Services services, QWidget *parent)
    : QDialog(parent)
    , m_s(std::move(services))
    , m_saved(m_s.settings)
{
    setObjectName(QStringLiteral("ModelCreateDefaultForm"));
    setWindowTitle(QStringLiteral("新規形状作成方法の設定"));
    setModal(true);
    buildControls();
}

ModelCreateDefaultForm::~ModelCreateDefaultForm() = default;

void ModelCreateDefaultForm::buildControls()
{
    auto *layout = new QVBoxLayout(this);

    // Shapes are always dragged: the choice of method stays hidden.
    m_createMethodFrame = new QGroupBox(QStringLiteral("形状作成方法"), this);
    m_createMethodFrame->setObjectName(QStringLiteral("CreateMethodFrame"));
    auto *methods = new QVBoxLayout(m_createMethodFrame);
    const QString methodCaptions[] = {QStringLiteral("３面図の中心位置に作成"), QStringLiteral("マウスドラッグで位置指定")};
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(methodCaptions[i], m_createMethodFrame);
        option->setObjectName(QStringLiteral("CreateMethodOption"));
        option->hide();
        methods->addWidget(option);
        m_methodOptions[std::size_t(i)] = option;
    }
    m_createMethodFrame->hide();
    layout->addWidget(m_createMethodFrame);

    // Makes one line edit and files its wrapper under the Box index, which valueOf and maximumOf
    // use too. The parent widget owns the line edit and m_boxes owns the wrapper, so Form_Load can
    // swap the wrapper and keep the widget. The event filter is what brings the box's focus loss
    // to this dialog.
    const auto newBox = [this](Box which, QWidget *parent, const QString &name) {
        auto *box = new QLineEdit(parent);
        box->setObjectName(name);
        box->installEventFilter(this);
        m_boxes[which] = std::make_unique<ShownNumberBox>(*box, QString());
        return box;
    };

    m_modelDefaultFrame = new QGroupBox(QStringLiteral("３面図ドラッグ時の高さ"), this);
    m_modelDefaultFrame->setObjectName(QStringLiteral("ModelDefaultFrame"));
    auto *heights = new QVBoxLayout(m_modelDefaultFrame);
    auto *rules = new QButtonGroup(m_modelDefaultFrame);
    const QString ruleCaptions[] = {QStringLiteral("高さ固定"), QStringLiteral("壁のデフォルト高さと同じ"),
                                    QStringLiteral("底面の長い辺と同じ"), QStringLiteral("底面の短い辺と同じ"),
                                    QStringLiteral("底面の辺の長さの平均値")};
    for (int i = 0; i < 5; ++i) {
        auto *option = new QRadioButton(ruleCaptions[i], m_modelDefaultFrame);
        option->setObjectName(QStringLiteral("DefaultHeightOption"));
        // The button id is the rule number that gets saved, so the captions must stay in the order
        // of ModelDefaultHeightRule.
        rules->addButton(option, i);
        m_heightOptions[std::size_t(i)] = option;
        if (i != 0) {
            heights->addWidget(option);
            continue;
        }
        // The fixed height's box sits beside its option.
        auto *row = new QHBoxLayout;
        row->addWidget(option);
        row->addWidget(newBox(HeightBox, m_modelDefaultFrame, QStringLiteral("DefaultHeightText")));
        m_unitLabels[HeightBox] = newUnitLabel(m_modelDefaultFrame);
        row->addWidget(m_unitLabels[HeightBox]);
        heights->addLayout(row);
    }
    // idClicked comes from a click, not from setChecked, so Form_Load has to set the box's enabled
    // state itself.
    connect(rules, &QButtonGroup::idClicked, this, [this](int index) { defaultHeightText().setEnabled(index == 0); });
    layout->addWidget(m_modelDefaultFrame);

    auto *wall = new QGroupBox(QStringLiteral("壁の高さ／厚さ"), this);
    wall->setObjectName(QStringLiteral("WallDefaultFrame"));
    auto *wallGrid = new QGridLayout(wall);
    const QString wallCaptions[] = {QStringLiteral("高さ"), QStringLiteral("厚さ")};
    for (int i = 0; i < 2; ++i) {
        const Box which = i == 0 ? WallHeightBox : WallThicknessBox;
        auto *label = new QLabel(wallCaptions[i], wall);
        label->setObjectName(QStringLiteral("WallDefaultLabel"));
        wallGrid->addWidget(label, i, 0);
        wallGrid->addWidget(newBox(which, wall, QStringLiteral("WallDefaultText")), i, 1);
        m_unitLabels[which] = newUnitLabel(wall);
        wallGrid->addWidget(m_unitLabels[which], i, 2);
    }
    m_perseChecks[0] = new QCheckBox(QStringLiteral("パース図でもこの設定を使う"), wall);
    wallGrid->addWidget(m_perseChecks[0], 2, 0, 1, 3);
    layout->addWidget(wall);

    auto *floor = new QGroupBox(QStringLiteral("床／天井の厚さ"), this);
    floor->setObjectName(QStringLiteral("FloorDefaultFrame"));
    auto *floorGrid = new QGridLayout(floor);
    auto *floorLabel = new QLabel(QStringLiteral("厚さ"), floor);
    floorLabel->setObjectName(QStringLiteral("Label1"));
    floorGrid->addWidget(floorLabel, 0, 0);
    floorGrid->addWidget(newBox(FloorBox, floor, QStringLiteral("FloorDefaultText")), 0, 1);
    m_unitLabels[FloorBox] = newUnitLabel(floor);
    floorGrid->addWidget(m_unitLabels[FloorBox], 0, 2);
    m_perseChecks[1] = new QCheckBox(QStringLiteral("パース図でもこの設定を使う"), floor);
    floorGrid->addWidget(m_perseChecks[1], 1, 0, 1, 3);
    layout->addWidget(floor);
    for (QCheckBox *check : m_perseChecks)
        check->setObjectName(QStringLiteral("UseDefaultOnPerseCheck"));

    m_allocBase = new QPushButton(QStringLiteral("配置基準位置の設定..."), this);
    m_allocBase->setObjectName(QStringLiteral("AllocBaseCommand"));
    connect(m_allocBase, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so without a handler the button does nothing.
        if (m_s.openPlacementBase)
            m_s.openPlacementBase(this);
    });
    layout->addWidget(m_allocBase);

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKCommand"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("CancelCommand"));
    connect(m_ok, &QPushButton::clicked, this, &ModelCreateDefaultForm::accept);
    connect(m_cancel, &QPushButton::clicked, this, &ModelCreateDefaultForm::reject);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLineEdit &ModelCreateDefaultForm::defaultHeightText() const { return m_boxes[HeightBox]->box(); }

QLineEdit &ModelCreateDefaultForm::wallDefaultText(int index) const
{
    return m_boxes[index == 0 ? WallHeightBox : WallThicknessBox]->box();
}

QLineEdit &ModelCreateDefaultForm::floorDefaultText() const { return m_boxes[FloorBox]->box(); }

// m_unitCode must be set before any box is checked, because maximumOf converts with it, and accept
// saves with it as well. The lengths in the settings must already be in this unit: nothing here
// converts them.
void ModelCreateDefaultForm::Form_Load(int unitCode)
{
    m_unitCode = unitCode;
    m_saved = m_s.settings;
    const CreationSettings &s = m_s.settings;

    m_methodOptions[s.g_ModelCreateMethod == 0 ? 0 : 1]->setChecked(true);
    const QString unitName = DisplayUnitName(unitCode);
    for (QLabel *label : m_unitLabels)
        label->setText(unitName);

    const int rule = s.g_ModelDefaultHeightRule;
    // A rule outside 0..4 checks no button here; if none is checked at OK either, accept leaves
    // the rule as it is.
    if (rule >= 0 && rule < int(m_heightOptions.size()))
        m_heightOptions[std::size_t(rule)]->setChecked(true);
    for (int box = 0; box < BoxCount; ++box) {
        // The line edit is kept and only its wrapper is rebuilt, so a length format changed since
        // the last showing takes effect. The old wrapper must live until the new one has got the
        // line edit from it, hence the assignment at the end.
        auto shown = std::make_unique<ShownNumberBox>(m_boxes[box]->box(), m_s.environment.g_LengthFormat);
        shown->show(double(valueOf(Box(box))));
        m_boxes[box] = std::move(shown);
    }
    defaultHeightText().setEnabled(rule == HeightFixed);
    for (int i = 0; i < 2; ++i)
        m_perseChecks[std::size_t(i)]->setChecked(s.g_UseDefaultOnPerse[std::size_t(i)] != 0);
}

// Settings are reached through the reference in m_s, so this const method can still hand out a
// writable value. The default branch serves FloorBox.
float &ModelCreateDefaultForm::valueOf(Box box) const
{
    CreationSettings &s = m_s.settings;
    switch (box) {
    case HeightBox: return s.g_ModelDefaultHeight;
    case WallHeightBox: return s.g_WallDefaultHeight;
    case WallThicknessBox: return s.g_WallDefaultThickness;
    default: return s.g_FloorDefaultHeight;
    }
}

// Divides the limit in metres by the length of one unit: if a unit is 0.001 m, a height may go up
// to 100 / 0.001 = 100000 and a thickness up to 1000.
float ModelCreateDefaultForm::maximumOf(Box box) const
{
    const double metres = box == HeightBox || box == WallHeightBox ? kLargestHeight : kLargestThickness;
    return float(metres / MetresPerDisplayUnit(m_unitCode));
}

// When readEdited returns nothing, the setting keeps its value. The minimum comes from the
// environment and is passed on as it stands, while the maximum is converted to the current unit.
void ModelCreateDefaultForm::checkBox(Box box)
{
    float &value = valueOf(box);
    if (const std::optional<float> checked =
            m_boxes[box]->readEdited(value, m_s.environment.g_MinLength, maximumOf(box), m_s.messages))
        value = *checked;
}

void ModelCreateDefaultForm::checkAllBoxes()
{
    // A range message takes the focus from the box; that is not the user leaving it.
    if (m_checking)
        return;
    m_checking = true;
    for (int box = 0; box < BoxCount; ++box)
        checkBox(Box(box));
    m_checking = false;
}

bool ModelCreateDefaultForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window coming to the front is not leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The number boxes share this one filter, so the box is found by its address. With
            // m_checking set, a focus loss caused by a range message is passed over instead of
            // starting a second check.
            for (int box = 0; box < BoxCount; ++box)
                if (&m_boxes[box]->box() == watched && !m_checking) {
                    m_checking = true;
                    // The wall's two boxes are checked together.
                    checkBox(Box(box));
                    if (box == WallHeightBox || box == WallThicknessBox)
                        checkBox(box == WallHeightBox ? WallThicknessBox : WallHeightBox);
                    m_checking = false;
                }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ModelCreateDefaultForm::accept()
{
    // Enter presses OK straight from a box, which never lost the focus:
    // its text is checked here, so no typed value escapes its range.
    checkAllBoxes();
    CreationSettings &s = m_s.settings;
    // Form_Load may show the other option as checked, but it isn't read back: 1 is saved in any
    // case.
    s.g_ModelCreateMethod = 1;
    for (int i = 0; i < int(m_heightOptions.size()); ++i)
        if (m_heightOptions[std::size_t(i)]->isChecked())
            s.g_ModelDefaultHeightRule = i;
    for (int i = 0; i < 2; ++i)
        s.g_UseDefaultOnPerse[std::size_t(i)] = m_perseChecks[std::size_t(i)]->isChecked() ? 1 : 0;
    // Uses the unit from Form_Load, the one the lengths are held in; another unit would scale each
    // stored length wrongly.
    Mdl_SaveCreateSettings(s, m_unitCode);
    QDialog::accept();
}

// Undoes what the boxes wrote on losing the focus. The store needs no undoing, because this dialog
// saves these settings in accept alone.
void ModelCreateDefaultForm::reject()
{
    m_s.settings = m_saved;
    QDialog::reject();
}

} // namespace sora
