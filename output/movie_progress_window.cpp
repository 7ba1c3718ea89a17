/*
 * Shows how far a movie recording has come and notes the user's wish to stop. The recording calls
 * showFrame as it goes and polls stopAsked after each frame; the window itself neither ends the
 * recording nor closes.
 */
#include "output/movie_progress_window.h"

#include "output/movie_recording.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sora {

namespace {
constexpr int PreviewWidth = 240;
constexpr int PreviewHeight = 180;
} // namespace

MovieProgressWindow::MovieProgressWindow(const QString &fileName, int lastFrame, QWidget *parent)
    : QDialog(parent), m_fileName(fileName), m_lastFrame(lastFrame)
{
    setObjectName(QStringLiteral("MovieProgressWindow"));
    setWindowTitle(QStringLiteral("AVIファイル出力"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("MoviePreview"));
    m_preview->setFixedSize(PreviewWidth, PreviewHeight);
    m_preview->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("MovieProgressText"));
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(360);
    layout->addWidget(m_text);
    m_bar = new QProgressBar(this);
    // Frames 0 to lastFrame make lastFrame + 1 steps: with lastFrame 30, the call after the last
    // frame passes 31 and fills the bar.
    m_bar->setRange(0, lastFrame + 1);
    m_bar->setValue(0);
    layout->addWidget(m_bar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_stop = new QPushButton(QStringLiteral("中断"), this);
    m_stop->setObjectName(QStringLiteral("MovieStop"));
    // Keeps Enter from pressing the stop button by way of the dialog's auto-default handling.
    m_stop->setAutoDefault(false);
    connect(m_stop, &QPushButton::clicked, this, &MovieProgressWindow::reject);
    buttons->addWidget(m_stop);
    layout->addLayout(buttons);
    showFrame(0, QImage());
}

void MovieProgressWindow::showFrame(int frame, const QImage &picture)
{
    // The call after the last frame passes lastFrame + 1; the text is held at lastFrame while the
    // bar goes on to its end.
    m_text->setText(MovieRecording::progressText(m_fileName, std::min(frame, m_lastFrame), m_lastFrame));
    m_bar->setValue(frame);
    if (!picture.isNull())
        m_preview->setPixmap(QPixmap::fromImage(
            picture.scaled(PreviewWidth, PreviewHeight, Qt::KeepAspectRatio, Qt::FastTransformation)));
}

// QDialog::reject is deliberately not called, as it would hide the window while frames are still
// being made. Repeated calls change nothing more.
void MovieProgressWindow::reject()
{
    m_stopAsked = true;
    m_stop->setEnabled(false);
}

void MovieProgressWindow::closeEvent(QCloseEvent *event)
{
    reject();
    // Without this the close box would close the window in the middle of a recording.
    event->ignore();
}

} // namespace sora
