/*
 * Builds a separate window with two labels in one layout, of which one is visible at a time: the
 * standard text at first, the caller's text after SetLabel. Construction also clears the pending
 * wizard flag in the shared start values and centres the window on the primary screen.
 */
#include "core/basics/wait_form.h"

#include "core/start/program_context.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace sora {

QString WaitForm::standardText() { return QStringLiteral("ファイルを読み込んでいます。しばらくお待ちください。"); }

WaitForm::WaitForm(StartValues &start, const QString &iconPath, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("WaitForm"));
    setWindowTitle(QStringLiteral("ソラベルタ2004"));
    if (!iconPath.isEmpty() && QFileInfo(iconPath).isFile())
        setWindowIcon(QIcon(iconPath));
    start.g_StartWizardPending = false;

    auto *layout = new QVBoxLayout(this);
    m_label1 = new QLabel(standardText(), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(m_label1);
    layout->addWidget(m_label2);
    // Hidden before adjustSize, so the size and the centred place come from the standard text
    // alone.
    m_label2->hide();
    m_label1->show();

    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void WaitForm::SetLabel(const QString &text)
{
    // A later call replaces the text again; the standard text does not come back.
    m_label2->setText(text);
    m_label2->show();
    m_label1->hide();
}

} // namespace sora
