/*
 * Builds the common widgets of a modeless view dialog and runs its shared steps, leaving to the
 * derived class what a list choice, Preview, OK, Cancel or a field's new value does. Button
 * clicks, Enter and focus changes in fields, Escape and the close box are all routed to those
 * virtual steps. The list keeps view handles as item data and is refilled after a deletion or the
 * name dialog. buildDatabase() and buildCommands() must run before anything uses their widgets,
 * and fitOrthographicPanes() before restoreOrthographicPanes().
 */
#include "views/view_dialog_base.h"
#include "core/start/program_requests.h"

#include "core/basics/keep_on_top.h"
#include "views/view_name_dialog.h"
#include "core/start/view_requests.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sora {

namespace {

// Buttons in a QDialog are auto-default unless told otherwise, and a focused one would take Enter
// away from OK.
QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

Vector3 VectorDifference(const Vector3 &a, const Vector3 &b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }

ViewDialogBase::ViewDialogBase(ViewDialogServices services, MessagePresenter &messages, QWidget *parent)
    : QDialog(parent), m_s(std::move(services)), m_messages(messages)
{
    setModal(false);
}

QGroupBox *ViewDialogBase::buildDatabase(const QString &listLabel, const QString &registerText,
                                         const QString &deleteText)
{
    auto *database = new QGroupBox(QStringLiteral("視点ＤＢ"), this);
    m_combo = new QComboBox(database);
    m_combo->setMinimumWidth(200);
    m_registerCmd = button(registerText, database);
    m_deleteCmd = button(deleteText, database);
    auto *layout = new QGridLayout(database);
    layout->addWidget(new QLabel(listLabel, database), 0, 0);
    layout->addWidget(m_combo, 0, 1, 1, 2);
    layout->addWidget(m_registerCmd, 1, 1);
    layout->addWidget(m_deleteCmd, 1, 2);
    // activated is sent for the user's choices, not for setCurrentIndex(), so code that moves the
    // choice calls ViewNameCombo_Click() itself.
    connect(m_combo, &QComboBox::activated, this, [this] { ViewNameCombo_Click(); });
    connect(m_deleteCmd, &QPushButton::clicked, this, [this] { DeleteCmd_Click(); });
    return database;
}

QHBoxLayout *ViewDialogBase::buildCommands(const QString &okText, const QString &cancelText,
                                           const QString &previewText)
{
    m_cameraMode = new QCheckBox(QStringLiteral("カメラをドラッグできるようにする"), this);
    m_cameraMode->setChecked(true);
    m_okCmd = new QPushButton(okText, this);
    m_okCmd->setDefault(true);
    m_cancelCmd = button(cancelText, this);
    m_previewCmd = button(previewText, this);
    auto *commands = new QHBoxLayout;
    commands->addWidget(m_cameraMode);
    commands->addStretch();
    commands->addWidget(m_previewCmd);
    commands->addWidget(m_okCmd);
    commands->addWidget(m_cancelCmd);
    connect(m_previewCmd, &QPushButton::clicked, this, [this] { PreviewCmd_Click(); });
    connect(m_okCmd, &QPushButton::clicked, this, [this] { OKCmd_Click(); });
    connect(m_cancelCmd, &QPushButton::clicked, this, [this] { CancelCmd_Click(); });
    // clicked, unlike toggled, is not sent by setChecked(), so ticking the box from code does not
    // run the step.
    connect(m_cameraMode, &QCheckBox::clicked, this, [this] { CameraModeCheck_Click(); });
    return commands;
}

void ViewDialogBase::watchField(QLineEdit *field)
{
    field->setAlignment(Qt::AlignRight);
    field->installEventFilter(this);
}

bool ViewDialogBase::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    // Once m_finished is true, the focus loss that hiding the dialog causes no longer runs
    // fieldStep().
    if (!field || m_finished)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter belongs to the field: it takes the value, never OK.
            fieldStep(field);
            // Swallowed so that QDialog does not press the default button. Leaving the field later
            // runs the step again on the same text, so fieldStep() must bear repetition.
            return true;
        }
        if (key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Backtab)
            m_okCmd->setDefault(false);
    } else if (event->type() == QEvent::FocusOut) {
        // Switching to another window or opening a popup, such as the field's context menu, does
        // not count as leaving the field, so half-typed text is not taken.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            fieldStep(field);
    }
    return QDialog::eventFilter(watched, event);
}

QString ViewDialogBase::lengthFormat() const
{
    return m_s.environment.g_LengthFormat;
}

void ViewDialogBase::fitOrthographicPanes()
{
    // Read before the fit changes them. A second call while fitted would keep the fitted values
    // and lose those of the opening.
    Qvi_GetTheCenter(m_entryCentre);
    Qvi_GetUnitFactor(m_entryUnitFactor);
    Qvi_ViewWholeOrthogonal(1);
    m_s.program().RefreshOrthoPanes();
}

void ViewDialogBase::restoreOrthographicPanes()
{
    Qvi_SetCameraMode(0);
    Qvi_SetTheCenter(m_entryCentre);
    Qvi_SetUnitFactor(m_entryUnitFactor);
}

void ViewDialogBase::FillViewNameList()
{
    m_combo->clear();
    QString name;
    const int current = Qvi_GetViewNameTop(0, name);
    m_combo->addItem(name, current);
    m_combo->setCurrentIndex(0);
    // Run by hand because setCurrentIndex() does not send activated; at this moment the list holds
    // only entry 0.
    ViewNameCombo_Click();
    for (int h = Qvi_GetViewNameTop(1, name); h != -1; h = Qvi_GetViewNameNext(1, name))
        m_combo->addItem(name, h);
}

int ViewDialogBase::shownHandle() const { return m_combo->currentIndex() >= 0 ? m_combo->currentData().toInt() : -1; }

void ViewDialogBase::DeleteCmd_Click()
{
    const int index = m_combo->currentIndex();
    // Entry 0 stands for the current view and -1 for an empty list; neither can be deleted.
    if (index < 1)
        return;
    const int handle = m_combo->currentData().toInt();
    Qvi_DeleteView(1, handle);
    if (m_s.program().partsWindowShown() && m_s.Lev_RemoveViewNode)
        m_s.Lev_RemoveViewNode(handle);
    // The entry above is chosen (a registered view there becomes the current
    // view), then the list is read again and shows the current view.
    m_combo->setCurrentIndex(index - 1);
    // Deleting entry 3 applies entry 2, and deleting entry 1 falls back to entry 0. This has to
    // precede the refill, which resets the choice to entry 0.
    ViewNameCombo_Click();
    FillViewNameList();
    m_s.program().views().Mai_ViewPointToMenu();
    m_s.program().views().Viw_FillViewList();
    m_s.program().markDocumentModified();
}

void ViewDialogBase::registerView(std::function<void(int handle, const QString &name)> writeView)
{
    ViewNameSource source;
    source.fromViewDialog = true;
    source.writeView = std::move(writeView);
    // These callbacks capture this dialog, which outlives them: the name form holding them ends
    // with the block below.
    source.shownHandle = [this] { return shownHandle(); };
    source.keepViewDialogOnTop = [this](bool topmost) { KeepOnTop(this, topmost ? HwndTopmost : HwndNoTopmost); };
    {
        Viw_NameForm form(m_s, std::move(source), this);
        form.NameText()->setText(m_combo->currentText());
        form.exec();
    }
    // The name dialog has rebuilt the menu and the tool bar's list after a
    // registration; edits not previewed are dropped here.
    FillViewNameList();
}

void ViewDialogBase::closeDown()
{
    KeepOnTop(this, HwndNoTopmost);
    if (m_s.program().partsWindowShown())
        m_s.program().setPartsWindowPos(-1);
    // hide() sends no close event, so Cancel is not run again from here.
    hide();
}

// Escape arrives here. QDialog::reject() is not called, so hiding the dialog is up to
// CancelCmd_Click().
void ViewDialogBase::reject() { CancelCmd_Click(); }

void ViewDialogBase::closeEvent(QCloseEvent *event)
{
    // QDialog::closeEvent() is bypassed because it could come back through reject() and run Cancel
    // a second time.
    CancelCmd_Click();
    event->accept();
}

} // namespace sora
