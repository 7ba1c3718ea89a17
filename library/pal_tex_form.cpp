/*
 * Builds the texture palette's drop settings dialog and moves values between its controls and the
 * inherited Pal_ settings. Showing it runs InitForm, which loads the settings into the controls
 * and works out what is enabled. The four choice combos write their index into the settings at
 * once, and the settings take the other controls' values in accept, after the number boxes have
 * passed their checks. Two flags guard against re-entry: m_syncingCombos while the code itself
 * writes the combos, m_checking while a range check may be showing its message. OK and Cancel both
 * have the palette panel refreshed before the dialog closes.
 */
#include "library/pal_tex_form.h"

#include "core/basics/display_units.h"
#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
#include "core/dialogs/ok_cancel_buttons.h"
#include "core/dialogs/shown_number_box.h"
#include "core/start/environment_values.h"
#include "core/start/program_requests.h"
#include "library/current_palette_texture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sora {

namespace {

// Upper limit for the two repeat counts; the range check made in buildControls applies it to
// HDivText and VDivText.
constexpr int kLargestCount = 30;
constexpr float kLargestLength = 1e10f;
// Degrees by RotateCombo index: index 2 is 180. InitForm searches this table and accept indexes
// it, so it must keep the order of the combo's items.
constexpr std::array<int, 4> kRotations{0, 90, 180, 270};

/// Passes the messages on and counts them: a check that showed one refused the text.
class CountingMessages : public MessagePresenter {
public:
    explicit CountingMessages(MessagePresenter &inner) : m_inner(inner) {}
    Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons) override
    {
        ++shown;
        return m_inner.show(title, text, icon, buttons);
    }
    int shown = 0;

private:
    // Held by reference, so the wrapped presenter must outlive this object; checkLengthBox creates
    // one on the stack for a single check.
    MessagePresenter &m_inner;
};

// Filling an empty combo already selects its first item, so handlers that store the index have to
// be connected after this call, as buildControls does.
QComboBox *newCombo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    return combo;
}

} // namespace

// Leaves the controls without the settings' values; they arrive with InitForm, which the first
// show runs and which may also be called on the hidden dialog.
Pal_TexForm::Pal_TexForm(Services services, QWidget *parent)
    : QDialog(parent)
    , m_s(std::move(services))
{
    setObjectName(QStringLiteral("Pal_TexForm"));
    setWindowTitle(QStringLiteral("パレット設定－テクスチャ"));
    setModal(true);
    buildControls();
}

// Defined in this file because the header only forward-declares ShownNumberBox, and the unique_ptr
// members need the complete type to delete it.
Pal_TexForm::~Pal_TexForm()
{
    // Closing the window takes the focus from a count box: no check then.
    qDeleteAll(m_countChecks);
}

// Both boxes are reached through their ShownNumberBox, so these two may be called only once
// buildControls has filled m_lengthBoxes.
QLineEdit &Pal_TexForm::WidthText() const { return m_lengthBoxes[0]->box(); }
QLineEdit &Pal_TexForm::HeightText() const { return m_lengthBoxes[1]->box(); }

// Runs once, from the constructor. The handlers of the four choice combos are connected last, so
// that creating and filling the controls changes no setting.
void Pal_TexForm::buildControls()
{
    auto *layout = new QVBoxLayout(this);

    auto *choices = new QGridLayout;
    // The buddy makes the letter after "&" in the caption move the focus to the combo, as a label
    // cannot take the focus itself.
    const auto addChoice = [&](int row, const char *caption, QComboBox *combo) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(combo);
        choices->addWidget(label, row, 0);
        choices->addWidget(combo, row, 1);
    };
    m_cmbSize = newCombo(this, "CmbSize", TextureSizeItems());
    m_cmbObject = newCombo(this, "CmbObjectLv", TextureObjectItems());
    m_cmbMethod = newCombo(this, "CmbMethod", TextureMethodItems());
    m_cmbDirection = newCombo(this, "CmbDirection", TextureDirectionItems());
    addChoice(0, "倍率(&A)：", m_cmbSize);
    addChoice(1, "対象(&O)：", m_cmbObject);
    addChoice(2, "方法(&M)：", m_cmbMethod);
    addChoice(3, "方向(&D)：", m_cmbDirection);
    layout->addLayout(choices);

    auto *sizeFrame = new QGroupBox(this);
    auto *sizeGrid = new QGridLayout(sizeFrame);
    auto *sizeModes = new QButtonGroup(this);
    const QString optionCaptions[] = {QStringLiteral("反復回数指定(&P)"), QStringLiteral("サイズ指定(&S)")};
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(optionCaptions[i], sizeFrame);
        option->setObjectName(QStringLiteral("SizeModeOption"));
        sizeModes->addButton(option, i);
        m_sizeModeOptions[std::size_t(i)] = option;
    }
    // idClicked comes from a user's click, not from setChecked. InitForm therefore has to call
    // onSizeModeClicked itself after choosing a button. The ids 0 and 1 are the values of
    // m_sizeModeIndex.
    connect(sizeModes, &QButtonGroup::idClicked, this, &Pal_TexForm::onSizeModeClicked);

    const QString captions[] = {QStringLiteral("横(&X)："), QStringLiteral("縦(&Y)："), QStringLiteral("幅(&W)："),
                                QStringLiteral("高さ(&L)：")};
    const char *boxNames[] = {"HDivText", "VDivText", "WidthText", "HeightText"};
    // captions, boxNames, boxes and m_captionLabels share one order: 0 and 1 are the repeat
    // counts, 2 and 3 the width and height. A new box in between would shift the "i + 2" below and
    // the index arithmetic of CaptionLabel.
    std::array<QLineEdit *, 4> boxes{};
    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit(sizeFrame);
        box->setObjectName(QLatin1String(boxNames[i]));
        if (i >= 2) // the counts are bound to their range check below
            box->installEventFilter(this);
        boxes[std::size_t(i)] = box;
        auto *label = new QLabel(captions[i], sizeFrame);
        label->setObjectName(QStringLiteral("CaptionLabel"));
        label->setBuddy(box);
        m_captionLabels[std::size_t(i)] = label;
    }
    m_hDivText = boxes[0];
    m_vDivText = boxes[1];
    for (int i = 0; i < 2; ++i) {
        // Checked on leaving the box; OK checks the boxes itself.
        RangeLimitedInput *check =
            RangeLimitedInput::integer(*boxes[std::size_t(i)], 1, 1, kLargestCount, m_s.messages);
        check->setFinish(RangeLimitedInput::Finish::LeavingWithinWindow);
        // The condition is false while accept or eventFilter is in the middle of a check, so that
        // a focus change caused by a range message does not start another one.
        check->setAppliesWhen([this] { return !m_checking; });
        m_countChecks[std::size_t(i)] = check;
    }
    for (int i = 0; i < 2; ++i) {
        // Created here so that WidthText and HeightText work from now on; InitForm makes both
        // objects anew with the current g_LengthFormat before it shows a value.
        m_lengthBoxes[std::size_t(i)] = std::make_unique<ShownNumberBox>(*boxes[std::size_t(i + 2)], QString());
        m_unitLabels[std::size_t(i)] = new QLabel(sizeFrame);
        m_unitLabels[std::size_t(i)]->setObjectName(QStringLiteral("UnitLabel"));
    }
    sizeGrid->addWidget(m_sizeModeOptions[0], 0, 0, 1, 3);
    sizeGrid->addWidget(m_captionLabels[0], 1, 0);
    sizeGrid->addWidget(m_hDivText, 1, 1);
    sizeGrid->addWidget(m_captionLabels[1], 2, 0);
    sizeGrid->addWidget(m_vDivText, 2, 1);
    sizeGrid->addWidget(m_sizeModeOptions[1], 3, 0, 1, 3);
    sizeGrid->addWidget(m_captionLabels[2], 4, 0);
    sizeGrid->addWidget(boxes[2], 4, 1);
    sizeGrid->addWidget(m_unitLabels[0], 4, 2);
    sizeGrid->addWidget(m_captionLabels[3], 5, 0);
    sizeGrid->addWidget(boxes[3], 5, 1);
    sizeGrid->addWidget(m_unitLabels[1], 5, 2);
    layout->addWidget(sizeFrame);

    m_modulationCheck = new QCheckBox(QStringLiteral("テクスチャに陰影を付ける(&H)"), this);
    m_modulationCheck->setObjectName(QStringLiteral("ModulationCheck"));
    m_transparencyCheck = new QCheckBox(QStringLiteral("黒色を透明にする(&B)"), this);
    m_transparencyCheck->setObjectName(QStringLiteral("TransparencyCheck"));
    m_sealCheck = new QCheckBox(QStringLiteral("ｼｰﾙ貼付け(&E)"), this);
    m_sealCheck->setObjectName(QStringLiteral("SealCheck"));
    // Hidden but still in use: InitForm loads bit 4 of Pal_modulation into it and accept writes it
    // back, so a stored 4 lasts through an OK unless the user unticks the transparency box.
    m_sealCheck->setVisible(false);
    m_defaultChk = new QCheckBox(QStringLiteral("貼りつけてある設定を使用"), this);
    m_defaultChk->setObjectName(QStringLiteral("DefaultChk"));
    layout->addWidget(m_modulationCheck);
    layout->addWidget(m_transparencyCheck);
    layout->addWidget(m_sealCheck);
    layout->addWidget(m_defaultChk);
    // The seal depends on the transparency, so unticking the latter clears it too. The signal is
    // clicked and not toggled: setChecked does not raise it, and InitForm can load the bits one by
    // one without losing the seal bit.
    connect(m_transparencyCheck, &QCheckBox::clicked, this, [this](bool ticked) {
        if (!ticked)
            m_sealCheck->setChecked(false);
        m_sealCheck->setEnabled(ticked);
    });

    auto *turns = new QGridLayout;
    m_rotateCombo = newCombo(this, "RotateCombo",
                             {QStringLiteral("なし"), QStringLiteral("90°"), QStringLiteral("180°"), QStringLiteral("270°")});
    // Pal_reverse is this combo's index itself, so the order of the items is part of the value's
    // meaning.
    m_reverseCombo = newCombo(this, "ReverseCombo",
                              {QStringLiteral("なし"), QStringLiteral("水平"), QStringLiteral("垂直"), QStringLiteral("水平・垂直")});
    auto *rotateLabel = new QLabel(QStringLiteral("回転(&T)："), this);
    rotateLabel->setBuddy(m_rotateCombo);
    auto *reverseLabel = new QLabel(QStringLiteral("反転(&R)："), this);
    reverseLabel->setBuddy(m_reverseCombo);
    turns->addWidget(rotateLabel, 0, 0);
    turns->addWidget(m_rotateCombo, 0, 1);
    turns->addWidget(reverseLabel, 1, 0);
    turns->addWidget(m_reverseCombo, 1, 1);
    layout->addLayout(turns);

    addOkCancelButtons(*this, *layout);
    // The two buttons are found by object name, so addOkCancelButtons must keep these names: with
    // another name the pointer would be null, and OKCmd and CancelCmd dereference it.
    m_ok = findChild<QPushButton *>(QStringLiteral("OKCmd"));
    m_cancel = findChild<QPushButton *>(QStringLiteral("CancelCmd"));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The four choices: skipped while SyncTextureCombos writes them.
    connect(m_cmbObject, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means that no item is chosen, for example after the list was cleared; the
        // setting then keeps its last value.
        if (m_syncingCombos || index < 0)
            return;
        Pal_ObjectIndex = qint16(index);
        // The new index has to be stored before the flags are recomputed, and the combos are
        // written last so that they show whatever the recomputation changed.
        recomputeFlags();
        SyncTextureCombos();
    });
    connect(m_cmbMethod, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_syncingCombos || index < 0)
            return;
        Pal_MethodIndex = qint16(index);
        recomputeFlags();
        SyncTextureCombos();
    });
    connect(m_cmbDirection, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_syncingCombos || index < 0)
            return;
        // A new direction recomputes no flags; it is stored and the combos are written again.
        Pal_DirectionIndex = qint16(index);
        SyncTextureCombos();
    });
    connect(m_cmbSize, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_syncingCombos || index < 0)
            return;
        Pal_SizeIndex = qint16(index);
        recomputeFlags();
        // Of the four choices only the magnification decides whether the number boxes can be
        // edited, so only this handler updates them.
        enableNumberBoxes();
        SyncTextureCombos();
    });
}

// The two-argument forms here hide the base class's versions that also take the texture, hence the
// qualified calls.
void Pal_TexForm::SetComboStatus(bool bSelected, bool bIsFirstDrop)
{
    TextureDropSettings::SetComboStatus(bSelected, bIsFirstDrop, m_s.texture);
}

void Pal_TexForm::SetMtbParam(bool bSelected, bool bIsFirstDrop)
{
    TextureDropSettings::SetMtbParam(bSelected, bIsFirstDrop, m_s.texture);
}

// The one place that decides who recomputes the flags, so that the combo handlers, OK and Cancel
// all take the same way.
void Pal_TexForm::recomputeFlags()
{
    if (m_s.Mai_SetTextureComboStatus)
        m_s.Mai_SetTextureComboStatus();
    else
        SetComboStatus(false, false);
}

// The flags come first, so that the panel's combos are updated from the recomputed state.
void Pal_TexForm::panelRefresh()
{
    recomputeFlags();
    if (m_s.Mai_UpdateTexComboList)
        m_s.Mai_UpdateTexComboList();
}

// Loads the settings in a fixed order: size mode and numbers, check boxes and turns, then the
// enabled flags, and only then the combos and the number boxes that depend on them. It asks
// nothing of the dialog's visibility.
void Pal_TexForm::InitForm()
{
    const QString &lengthFormat = m_s.environment.g_LengthFormat;
    // The new object takes over the old one's line edit before the old one is destroyed. The line
    // edit belongs to the group box, so it survives the exchange.
    for (auto &box : m_lengthBoxes)
        box = std::make_unique<ShownNumberBox>(box->box(), lengthFormat);

    m_sealCheck->setEnabled(false);
    m_sizeModeIndex = 0;
    m_hDivText->setText(QStringLiteral("1"));
    m_vDivText->setText(QStringLiteral("1"));
    m_lengths = {1, 1};
    // Pal_HDiv and Pal_VDiv hold counts or lengths depending on Pal_method. With method 0 and the
    // values 3 and 2 the count boxes show 3 and 2 and the lengths stay 1; with method 4 and 250
    // and 100 the lengths are 250 and 100 and the counts stay 1.
    if (Pal_method < 4) {
        m_hDivText->setText(DropNumberText(Pal_HDiv));
        m_vDivText->setText(DropNumberText(Pal_VDiv));
    } else {
        m_sizeModeIndex = 1;
        m_lengths = {Pal_HDiv, Pal_VDiv};
    }
    for (std::size_t i = 0; i < 2; ++i)
        m_lengthBoxes[i]->show(double(m_lengths[i]));
    m_sizeModeOptions[std::size_t(m_sizeModeIndex)]->setChecked(true);
    // setChecked raises no idClicked, so the captions and boxes are switched by this direct call.
    // It still sees the old magnification in the combo; enableNumberBoxes at the end sets the
    // boxes by the new one.
    onSizeModeClicked(m_sizeModeIndex);

    const QString unitName = DisplayUnitName(CurrentDisplayUnit());
    for (QLabel *label : m_unitLabels)
        label->setText(unitName);

    // A value outside the item list leaves the combo on its previous choice.
    if (Pal_reverse >= 0 && Pal_reverse < m_reverseCombo->count())
        m_reverseCombo->setCurrentIndex(Pal_reverse);
    // 270 selects index 3. An angle that is not in the table also leaves the combo as it was.
    for (int i = 0; i < int(kRotations.size()); ++i)
        if (Pal_rotate == kRotations[std::size_t(i)])
            m_rotateCombo->setCurrentIndex(i);

    // The controls live as long as the values, so each box shows its bit.
    m_modulationCheck->setChecked(Pal_modulation & 1);
    // Pal_modulation is a sum of bits: 1 shading, 2 black made transparent, 4 seal. A value of 5
    // ticks shading and seal; accept adds the bits up again in the same way.
    m_transparencyCheck->setChecked(Pal_modulation & 2);
    m_sealCheck->setChecked(Pal_modulation & 4);
    m_defaultChk->setChecked(Pal_UseDefalut != 0);

    Pal_SizeEnabled = true;
    if (!IsAutoSize()) {
        enableByMethod();
    } else {
        // With an automatic magnification the user can change none of the three; the
        // exterior-material answer below decides which of the indexes are set.
        Pal_ObjectEnabled = Pal_MethodEnabled = Pal_DirectionEnabled = false;
        int exterior = m_s.CheckPalTexCheckBox ? m_s.CheckPalTexCheckBox() : 0;
        // A plain tick sets the target to 1 and then goes on as 0: the method keeps its index and
        // both CantChange flags are cleared.
        if (exterior == 1) {
            Pal_ObjectIndex = 1;
            exterior = 0;
        }
        switch (exterior) {
        case 0:
            Pal_ObjectCantChange = Pal_MethodCantChange = false;
            break;
        // Exterior wall: the target is fixed at 0, while the method starts as kMethodBox and stays
        // changeable.
        case 2:
            Pal_ObjectIndex = 0;
            Pal_MethodIndex = kMethodBox;
            Pal_ObjectCantChange = true;
            Pal_MethodCantChange = false;
            break;
        // Roof: target and method are both fixed.
        case 3:
            Pal_ObjectIndex = 0;
            Pal_MethodIndex = kMethodReplace;
            Pal_ObjectCantChange = Pal_MethodCantChange = true;
            break;
        default:
            break;
        }
    }
    // Must come before enableNumberBoxes, which reads the magnification from the combo and not
    // from Pal_SizeIndex.
    SyncTextureCombos();
    enableNumberBoxes();
}

// setCurrentIndex raises currentIndexChanged, and without the flag each handler would store its
// index and call this method again while the other combos still show old values. The flag makes
// the handlers return at once.
void Pal_TexForm::SyncTextureCombos()
{
    m_syncingCombos = true;
    m_cmbSize->setCurrentIndex(Pal_SizeIndex);
    m_cmbObject->setCurrentIndex(Pal_ObjectIndex);
    m_cmbMethod->setCurrentIndex(Pal_MethodIndex);
    m_cmbDirection->setCurrentIndex(Pal_DirectionIndex);
    m_cmbSize->setEnabled(Pal_SizeEnabled);
    m_cmbObject->setEnabled(Pal_ObjectEnabled);
    m_cmbMethod->setEnabled(Pal_MethodEnabled);
    m_cmbDirection->setEnabled(Pal_DirectionEnabled);
    m_syncingCombos = false;
}

// The radio buttons need a manual magnification; a number box also needs its own mode to be
// chosen. With manual chosen and the second button checked, only width and height can be edited.
void Pal_TexForm::enableNumberBoxes()
{
    const bool manual = m_cmbSize->currentIndex() == kManualSize;
    for (QRadioButton *option : m_sizeModeOptions)
        option->setEnabled(manual);
    m_hDivText->setEnabled(m_sizeModeOptions[0]->isChecked() && manual);
    m_vDivText->setEnabled(m_hDivText->isEnabled());
    WidthText().setEnabled(m_sizeModeOptions[1]->isChecked() && manual);
    HeightText().setEnabled(WidthText().isEnabled());
}

// Captions and unit names follow the size mode alone, while the boxes also need the manual
// magnification. In size mode with an automatic magnification the width caption is enabled but its
// box is not.
void Pal_TexForm::onSizeModeClicked(int index)
{
    m_sizeModeIndex = index;
    const bool size = index == 1;
    const bool manual = m_cmbSize->currentIndex() == kManualSize;
    m_captionLabels[0]->setEnabled(!size);
    m_captionLabels[1]->setEnabled(!size);
    m_captionLabels[2]->setEnabled(size);
    m_captionLabels[3]->setEnabled(size);
    for (QLabel *label : m_unitLabels)
        label->setEnabled(size);
    m_hDivText->setEnabled(!size && manual);
    m_vDivText->setEnabled(!size && manual);
    WidthText().setEnabled(size && manual);
    HeightText().setEnabled(size && manual);
}

bool Pal_TexForm::checkCountBox(int which)
{
    RangeLimitedInput &check = *m_countChecks[std::size_t(which)];
    check.check();
    return !check.warned();
}

// Whether the text was refused is judged by the messages shown, not by the returned value: an
// empty answer without a message counts as accepted, and m_lengths keeps the exact number it had.
// A refused text leaves m_lengths alone unless a value comes back.
bool Pal_TexForm::checkLengthBox(int which)
{
    CountingMessages messages(m_s.messages);
    float &value = m_lengths[std::size_t(which)];
    if (const std::optional<float> checked =
            m_lengthBoxes[std::size_t(which)]->readEdited(1, m_s.environment.g_MinLength, kLargestLength, messages))
        value = *checked;
    return messages.shown == 0;
}

// Checks the width or height when its box loses the focus. The event is passed on in every case,
// so the box still handles the loss itself.
bool Pal_TexForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_checking) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window coming to the front (a message box) is not leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // A range message takes the focus away again; the flag keeps that from starting a
            // second check inside the first.
            m_checking = true;
            if (watched == &WidthText())
                checkLengthBox(0);
            else if (watched == &HeightText())
                checkLengthBox(1);
            m_checking = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Pal_TexForm::accept()
{
    // An OK that arrives while a check is still running is ignored.
    if (m_checking)
        return;
    // Enter presses OK straight from a box that never lost the focus: the
    // boxes of the chosen mode are checked here, and a refused text keeps
    // the dialog open with the range message.
    m_checking = true;
    bool accepted = true;
    if (m_sizeModeIndex == 1) {
        // The check stands before "&& accepted" on purpose: the other way round, a refused first
        // box would skip the check of the second.
        accepted = checkLengthBox(0) && accepted;
        accepted = checkLengthBox(1) && accepted;
    } else {
        accepted = checkCountBox(0) && accepted;
        accepted = checkCountBox(1) && accepted;
    }
    // Cleared before the early return, otherwise a refused OK would switch off the later checks on
    // leaving a box.
    m_checking = false;
    if (!accepted)
        return;

    OKFlag = true;
    if (m_sizeModeIndex == 1) {
        // 4 and 0 are the two methods written here, and InitForm tells them apart by "less than
        // 4". The lengths come from m_lengths, which the checks above have just updated, not from
        // the shown text.
        Pal_method = 4;
        Pal_HDiv = m_lengths[0];
        Pal_VDiv = m_lengths[1];
    } else {
        Pal_method = 0;
        Pal_HDiv = float(NumericTextValue(m_hDivText->text()));
        Pal_VDiv = float(NumericTextValue(m_vDivText->text()));
    }
    Pal_modulation = (m_transparencyCheck->isChecked() ? 2 : 0) + (m_sealCheck->isChecked() ? 4 : 0) +
                     (m_modulationCheck->isChecked() ? 1 : 0);
    if (m_reverseCombo->currentIndex() >= 0)
        Pal_reverse = m_reverseCombo->currentIndex();
    if (m_rotateCombo->currentIndex() >= 0)
        Pal_rotate = kRotations[std::size_t(m_rotateCombo->currentIndex())];
    // The flag follows the chosen method and is found by comparing the item's text, so a reworded
    // item would leave it at 0.
    Pal_UseDefalut = m_cmbMethod->currentText() == QStringLiteral("入替え") ? 1 : 0;
    PaletteRegSet();
    panelRefresh();
    QDialog::accept();
}

// The panes are redrawn only after QDialog::reject has closed the dialog.
void Pal_TexForm::reject()
{
    OKFlag = false;
    panelRefresh();
    QDialog::reject();
    m_s.program.RefreshPanes();
}

// The values are loaded before the base class handles the event. The call for the parts window has
// its counterpart in done, which passes -1.
void Pal_TexForm::showEvent(QShowEvent *event)
{
    if (m_s.program.partsWindowShown())
        m_s.program.setPartsWindowPos(-2);
    InitForm();
    SyncTextureCombos();
    QDialog::showEvent(event);
}

// QDialog's accept and reject both end here, so the parts window gets its closing call whichever
// way the dialog is left.
void Pal_TexForm::done(int result)
{
    if (m_s.program.partsWindowShown())
        m_s.program.setPartsWindowPos(-1);
    QDialog::done(result);
}

} // namespace sora
