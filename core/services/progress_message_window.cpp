#include "core/services/progress_message_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace sora {

ProgressMessageWindow::ProgressMessageWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_label(new QLabel(this)), m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("ProgressMessageWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_StyledBackground); // paints the frame of the style sheet
    setFocusPolicy(Qt::NoFocus);
    // The warm sand and brown of the program's palette panels.
    setStyleSheet(QStringLiteral("#ProgressMessageWindow { background: #f2cf9f; border: 1px solid #3b2a1a; }"
                                 "QLabel { color: #3b2a1a; }"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(14);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    setFixedWidth(360);
}

void ProgressMessageWindow::showMessage(const QString &text, bool withBar)
{
    m_label->setText(text);
    m_bar->setVisible(withBar);
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    // The start-up runs before the event loop: let the window appear now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void ProgressMessageWindow::setProgress(int minimum, int maximum, int value)
{
    // The bar paints itself at once when the move changes what it shows.
    m_bar->setRange(minimum, maximum);
    m_bar->setValue(value);
}

QString ProgressMessageWindow::text() const { return m_label->text(); }
bool ProgressMessageWindow::barShown() const { return !m_bar->isHidden(); }
int ProgressMessageWindow::barValue() const { return m_bar->value(); }
int ProgressMessageWindow::barMinimum() const { return m_bar->minimum(); }
int ProgressMessageWindow::barMaximum() const { return m_bar->maximum(); }

} // namespace sora
