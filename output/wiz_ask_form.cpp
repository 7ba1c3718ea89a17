/*
 * Asks for a yes or no before a wizard part is edited again, unless the stored switch turns the
 * question off. The buttons and the Y and N keys put the answer in m_answer and hide the dialog,
 * which ends exec(), and Execute then returns that field rather than the dialog's result code.
 */
#include "output/wiz_ask_form.h"

#include "core/dialogs/ok_cancel_buttons.h"
#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "qvi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

WizAskForm::WizAskForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Wiz_AskForm"));
    setWindowTitle(QStringLiteral("確認"));
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("MsgLabel"));
    layout->addWidget(m_label);
    m_hide = new QCheckBox(QStringLiteral("次回からこのメッセージを表示しない"), this);
    m_hide->setObjectName(QStringLiteral("HidePanelCheck"));
    layout->addWidget(m_hide);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = addNamedButton(this, buttons, "OKButton", QStringLiteral("はい(&Y)"));
    m_cancel = addNamedButton(this, buttons, "CancelButton", QStringLiteral("いいえ(&N)"));
    m_ok->setDefault(true);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_answer = true;
        hide();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_answer = false;
        hide();
    });
    // The switch is written at once, whatever the answer is then.
    connect(m_hide, &QCheckBox::clicked, this, [](bool ticked) {
        RegistryKey(QLatin1String(env::Key)).writeInt(QLatin1String(env::ShowWizardDeleteDialog.name), ticked ? 0 : 1);
    });
}

int WizAskForm::GetShowWizardDeleteDialog()
{
    RegistryKey key(QLatin1String(env::Key));
    return ReadSetting(key, env::ShowWizardDeleteDialog);
}

bool WizAskForm::Execute(int partsIndex, const QString &header)
{
    // Reset on each use because the form is kept: closing it with Escape or the window frame sets
    // no answer and must count as no.
    m_answer = false;
    QString text = header + QStringLiteral("を再編集します");
    if (Qvi_GetWizardPartsID(partsIndex) == 0)
        text += QStringLiteral("\n(テクスチャや色情報等は削除されます。)");
    m_label->setText(text);
    m_hide->setChecked(GetShowWizardDeleteDialog() == 0);
    // Switched off means yes; the dialog is not shown and m_answer plays no part.
    if (m_hide->isChecked())
        return true;
    exec();
    return m_answer;
}

void WizAskForm::keyPressEvent(QKeyEvent *event)
{
    // Y and N work without Alt and go through the buttons, so key and mouse share one path. Other
    // keys reach QDialog, where Enter presses the default button and Escape closes.
    if (event->key() == Qt::Key_Y) {
        m_ok->click();
        return;
    }
    if (event->key() == Qt::Key_N) {
        m_cancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace sora
