/*
 * Runs the modal size dialog for the high-quality picture and hands the chosen size back to the
 * caller. Execute fills both boxes with a proposal that is also the base of the ratio lock, then
 * waits in exec() while text changes keep the other box and the OK button in step. A click on the
 * light's box switches the light at once, so Execute has to undo that after anything but OK.
 * KeyTyped tells typing from text set by code, and Accepted tells Execute how the dialog ended.
 */
#include "output/hq_output_form.h"
#include "core/start/program_numbers.h"

#include "core/start/program_requests.h"
#include "materials/light_rows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace sora {

namespace {

/// Rounded to the nearest integer, halves to the even one.
int roundHalfEven(double value) { return int(std::nearbyint(value)); }

/// The number a size box holds; nothing when its text is no number.
std::optional<double> boxNumber(const QLineEdit *box)
{
    bool ok = false;
    const double value = box->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

qint16 toInt16(double value)
{
    const int rounded = roundHalfEven(value);
    return qint16(qBound(-32768, rounded, 32767));
}

} // namespace

HQOutputForm::HQOutputForm(ProgramRequests &program, QWidget *parent)
    : QDialog(parent), m_program(program)
{
    setObjectName(QStringLiteral("HQOutputForm"));
    setWindowTitle(QStringLiteral("高画質イメージ作成"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("出力サイズ"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    auto addRow = [&](int row, const char *name, const QString &caption) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(QString::fromLatin1(name));
        box->installEventFilter(this);
        auto *label = new QLabel(caption, frame);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("ピクセル"), frame), row, 2);
        return box;
    };
    m_width = addRow(0, "WidthText", QStringLiteral("横(&X)："));
    m_height = addRow(1, "HeightText", QStringLiteral("縦(&Y)："));
    m_fixRatio = new QCheckBox(QStringLiteral("パース図と同じ縦横比(&K)"), frame);
    m_fixRatio->setObjectName(QStringLiteral("FixRatioCheck"));
    m_fixRatio->setChecked(true);
    grid->addWidget(m_fixRatio, 2, 0, 1, 3);
    layout->addWidget(frame);

    m_msg0 = new QLabel(this);
    m_msg0->setObjectName(QStringLiteral("MsgLabel0"));
    m_msg1 = new QLabel(this);
    m_msg1->setObjectName(QStringLiteral("MsgLabel1"));
    layout->addWidget(m_msg0);
    layout->addWidget(m_msg1);

    m_subLight = new QCheckBox(QStringLiteral("補助光源をオフにする"), this);
    m_subLight->setObjectName(QStringLiteral("SubLightCheck"));
    m_subLight->setChecked(true);
    layout->addWidget(m_subLight);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    m_width->setText(QStringLiteral("640"));
    m_height->setText(QStringLiteral("480"));
    BaseWidth = 640;
    BaseHeight = 480;

    connect(m_width, &QLineEdit::textChanged, this,
            [this] { sizeTextChanged(m_width, m_height, BaseWidth, BaseHeight); });
    connect(m_height, &QLineEdit::textChanged, this,
            [this] { sizeTextChanged(m_height, m_width, BaseHeight, BaseWidth); });
    // clicked, unlike toggled, is not emitted by setChecked, so Execute can set the box without
    // switching the light.
    connect(m_subLight, &QCheckBox::clicked, this, [this] { SubLightCheck_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

// Both steps scale from the original size, not from a rounded one. A pane of 1000 x 900 first
// becomes 800 x 720, which is still too high, and then 667 x 600, from 600 / 900 * 1000. The
// second step only narrows the picture, so the width limit still holds.
QSize HQOutputForm::ClampedProposal(int width, int height)
{
    const double w0 = width, h0 = height;
    int w = width, h = height;
    if (w > MaxWidth) {
        w = MaxWidth;
        h = roundHalfEven(MaxWidth / w0 * h0);
    }
    if (h > MaxHeight && h0 > 0) {
        h = MaxHeight;
        w = roundHalfEven(MaxHeight / h0 * w0);
    }
    return {w, h};
}

void HQOutputForm::Execute(qint16 &width, qint16 &height, bool &result)
{
    const QSize proposal = ClampedProposal(width, height);
    width = qint16(proposal.width());
    height = qint16(proposal.height());
    // The proposal is no typing: the ratio lock leaves the other box alone.
    KeyTyped = false;
    BaseWidth = width;
    BaseHeight = height;
    m_width->setText(QString::number(width));
    m_height->setText(QString::number(height));
    // setText emits no textChanged when the text stays the same, so the button is brought up to
    // date here as well.
    updateOkButton();
    m_msg0->setText(QStringLiteral("※出力サイズの最大値は、横") + QString::number(MaxWidth) + QStringLiteral("ピクセル、"));
    m_msg1->setText(QStringLiteral("縦") + QString::number(MaxHeight) + QStringLiteral("ピクセルです。"));

    // Opening leaves the light alone: the box says how it is. Only a click
    // switches it (and the perspective pane shows the change at once).
    m_lightBefore = Lit_AuxLightSwitch();
    // A ticked box means the light is off, hence the negation. Without a value the box stays as it
    // was.
    if (m_lightBefore)
        m_subLight->setChecked(!*m_lightBefore);
    m_boxBefore = m_subLight->isChecked();

    // The dialog is reused, and closing it by Escape or its title bar does not pass through
    // CancelButton_Click, so the flag has to start false.
    Accepted = false;
    exec();
    if (Accepted) {
        width = toInt16(boxNumber(m_width).value_or(width));
        height = toInt16(boxNumber(m_height).value_or(height));
    } else {
        // Cancelled or closed: the light and the box as they were before.
        m_subLight->setChecked(m_boxBefore);
        if (m_lightBefore) {
            Lit_SwitchAuxLight(*m_lightBefore ? 1 : 0);
            m_program.RefreshPane(PerspectivePane);
        }
    }
    result = Accepted;
}

// The key press arrives here before the box changes its text, so sizeTextChanged already sees
// KeyTyped. Enter is swallowed: it neither sets the flag nor reaches the dialog.
bool HQOutputForm::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_width || watched == m_height) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
        KeyTyped = true;
    }
    return QDialog::eventFilter(watched, event);
}

void HQOutputForm::sizeTextChanged(QLineEdit *box, QLineEdit *other, const qint16 &base, const qint16 &otherBase)
{
    std::optional<double> value = boxNumber(box);
    if (!value) {
        // An emptied box is left empty so that a new number can be typed, with OK disabled
        // meanwhile.
        if (box->text().isEmpty())
            m_ok->setEnabled(false);
        else
            box->setText(QString::number(base)); // runs these rules again with the base value
        return;
    }
    if (KeyTyped) {
        // Zero or less goes back to the base at once. The box's signals are blocked, so the ratio
        // step below runs just once, with the corrected value.
        if (*value <= 0) {
            const QSignalBlocker quiet(box);
            box->setText(QString::number(base));
            value = base;
        }
        if (m_fixRatio->isChecked() && base != 0) {
            // Cleared first because setText runs this method for the other box, which would
            // otherwise set this one in turn. With a base of 640 x 480, a typed width of 320 gives
            // 320 / 640 * 480 = 240. Working from the base keeps rounding from adding up over the
            // keystrokes.
            KeyTyped = false;
            other->setText(QString::number(roundHalfEven(*value / base * otherBase)));
        }
    }
    updateOkButton();
}

void HQOutputForm::updateOkButton()
{
    const std::optional<double> w = boxNumber(m_width);
    const std::optional<double> h = boxNumber(m_height);
    m_ok->setEnabled(w && h && *w >= MinWidth && *w <= MaxWidth && *h >= MinHeight && *h <= MaxHeight);
}

void HQOutputForm::applySubLight()
{
    Lit_SwitchAuxLight(m_subLight->isChecked() ? 0 : 1);
    m_program.RefreshPane(PerspectivePane);
}

void HQOutputForm::SubLightCheck_Click() { applySubLight(); }

void HQOutputForm::OKButton_Click()
{
    // Execute goes by this flag, not by the return value of exec().
    Accepted = true;
    hide();
    done(QDialog::Accepted);
}

void HQOutputForm::CancelButton_Click()
{
    Accepted = false;
    reject();
}

} // namespace sora
