/*
 * Lets the user name a view and writes it to the engine's view store, as a new entry or over an
 * existing one. Typing runs NameText_Change, which enables the buttons; the click handlers check
 * the name again, write through writeView, close the dialog and rebuild the view lists. The
 * constructor lowers the parts window and an opening view dialog, and done raises them again.
 * Form_Activate must run after the name is filled in, since it decides whether an unused name may
 * overwrite the shown view.
 */
#include "views/view_name_dialog.h"
#include "core/start/program_requests.h"

#include "qvi.h"
#include "views/fixed_views.h"
#include "core/start/view_requests.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace sora {

bool IsReservedViewName(const QString &name)
{
    static const std::array<QString, 6> reserved{CurrentViewName(),        QStringLiteral("NRX上面図"),
                                                 QStringLiteral("NRX左側面図"), QStringLiteral("NRX右側面図"),
                                                 QStringLiteral("NRX背面図"),   QStringLiteral("NRX正面図")};
    for (const QString &r : reserved)
        if (r == name)
            return true;
    return false;
}

int Viw_FindViewByName(const QString &name)
{
    QString n;
    for (int h = Qvi_GetViewNameTop(1, n); h != -1; h = Qvi_GetViewNameNext(1, n))
        if (n == name)
            return h;
    return -1;
}

Viw_NameForm::Viw_NameForm(ViewDialogServices services, ViewNameSource source, QWidget *parent)
    : QDialog(parent), m_s(std::move(services)), m_source(std::move(source))
{
    setWindowTitle(QStringLiteral("視点登録"));
    setModal(true);
    m_caption = new QLabel(QStringLiteral("視点名を入力してください"), this);
    m_name = new QLineEdit(this);
    m_name->setMinimumWidth(220);
    m_newCmd = new QPushButton(QStringLiteral("追加"), this);
    m_overwriteCmd = new QPushButton(QStringLiteral("上書き"), this);
    m_cancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    // With autoDefault off, Enter in the name box presses a button only while NameText_Change has
    // made the add button the default.
    for (QPushButton *b : {m_newCmd, m_overwriteCmd, m_cancelCmd})
        b->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_name);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_newCmd);
    buttons->addWidget(m_overwriteCmd);
    buttons->addWidget(m_cancelCmd);
    layout->addLayout(buttons);

    connect(m_name, &QLineEdit::textChanged, this, [this] { NameText_Change(); });
    connect(m_newCmd, &QPushButton::clicked, this, [this] { NewCmd_Click(); });
    connect(m_overwriteCmd, &QPushButton::clicked, this, [this] { OverwriteCmd_Click(); });
    connect(m_cancelCmd, &QPushButton::clicked, this, [this] { CancelCmd_Click(); });

    // Form_Load
    if (m_s.program().partsWindowShown())
        m_s.program().setPartsWindowPos(-2);
    if (m_source.fromViewDialog && m_source.keepViewDialogOnTop)
        m_source.keepViewDialogOnTop(false);
}

Viw_NameForm::~Viw_NameForm() = default;

void Viw_NameForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Skipped when the opener has already called Form_Activate, and when the dialog is shown
    // again, so the overwrite target and button states are kept.
    if (!m_activated)
        Form_Activate();
}

void Viw_NameForm::Form_Activate()
{
    m_activated = true;
    // Target 0 lets an unused name replace the view shown in the opening dialog; -1 allows
    // overwriting only by an exact match with a registered name.
    if (m_name->text() != CurrentViewName() && m_source.fromViewDialog) {
        m_overwriteTarget = 0;
        m_overwriteCmd->setEnabled(true);
    } else {
        m_overwriteTarget = -1;
        m_newCmd->setEnabled(false);
        m_overwriteCmd->setEnabled(false);
    }
}

void Viw_NameForm::NameText_Change()
{
    const QString text = m_name->text();
    if (text.isEmpty()) {
        m_overwriteCmd->setEnabled(false);
        m_newCmd->setEnabled(false);
    } else if (Viw_FindViewByName(text) != -1) {
        // A registered name can only be overwritten, so adding never makes a second view of the
        // same name.
        m_overwriteCmd->setEnabled(true);
        m_newCmd->setEnabled(false);
    } else {
        // The dialog's view may take a new name, but never one the program keeps.
        const bool reserved = IsReservedViewName(text);
        // With target 0, an unused name enables both buttons: adding makes another view,
        // overwriting renames the shown one. With target -1 only adding is possible.
        m_overwriteCmd->setEnabled(m_overwriteTarget == 0 && !reserved);
        if (!reserved) {
            m_newCmd->setEnabled(true);
            m_newCmd->setDefault(true);
            // Returning here keeps the add button the default; the empty, registered and reserved
            // cases fall through and lose it.
            return;
        }
        m_newCmd->setEnabled(false);
    }
    m_newCmd->setDefault(false);
}

void Viw_NameForm::writeView(int handle, const QString &name)
{
    if (m_source.writeView) {
        m_source.writeView(handle, name);
        return;
    }
    // With no writer supplied, the current view's pose is read from the engine and stored whole
    // under the registered handle, with only the name replaced.
    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
    QString current;
    Qvi_GetView(0, 0, eye, direction, angle, tilt, distance, current);
    QString n = name;
    Qvi_SetView(1, handle, eye, direction, angle, tilt, distance, n);
}

void Viw_NameForm::showInViewMenus(const QString &name)
{
    // An overwrite from a view dialog may have renamed the view.
    m_s.program().views().Mai_ViewPointToMenu();
    // A view just added is missing from the list until this refill, so the selection has to come
    // after it.
    m_s.program().views().Viw_FillViewList();
    const int handle = Viw_FindViewByName(name);
    if (handle != -1)
        m_s.program().views().selectViewListCode(handle);
}

void Viw_NameForm::NewCmd_Click()
{
    const QString name = m_name->text();
    // The button stays disabled for these; a press from code is refused the same way.
    if (name.isEmpty() || IsReservedViewName(name) || Viw_FindViewByName(name) != -1)
        return;
    // A negative handle means no entry was created: the dialog stays open and nothing is marked as
    // modified.
    const int handle = Qvi_CreateView(1);
    if (handle < 0)
        return;
    writeView(handle, name);
    m_written = handle;
    accept();
    showInViewMenus(name);
    m_s.program().markDocumentModified();
}

void Viw_NameForm::OverwriteCmd_Click()
{
    const QString name = m_name->text();
    if (name.isEmpty())
        return;
    int handle = Viw_FindViewByName(name);
    // An exact name match wins over the shown view. If view 5 is shown and an unused name is
    // typed, the lookup gives -1, shownHandle gives 5, and entry 5 is rewritten under the new
    // name. A handle still negative after this writes nothing.
    if (handle == -1 && m_source.fromViewDialog && m_overwriteTarget == 0 && !IsReservedViewName(name)
        && m_source.shownHandle)
        handle = m_source.shownHandle();
    if (handle < 0)
        return;
    writeView(handle, name);
    m_written = handle;
    accept();
    showInViewMenus(name);
    m_s.program().markDocumentModified();
}

void Viw_NameForm::CancelCmd_Click() { reject(); }

void Viw_NameForm::reject() { QDialog::reject(); }

void Viw_NameForm::done(int result)
{
    // Both accept and reject end here, and the flag keeps the windows from being raised twice if
    // done is called again.
    if (!m_finished) {
        m_finished = true;
        if (m_s.program().partsWindowShown())
            m_s.program().setPartsWindowPos(-1);
        if (m_source.fromViewDialog && m_source.keepViewDialogOnTop)
            m_source.keepViewDialogOnTop(true);
    }
    QDialog::done(result);
}

} // namespace sora
