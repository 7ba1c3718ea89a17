/*
 * Shows one DownloadTransfer in a dialog and passes the user's decisions on. The window never
 * starts the fetch itself: OK only emits startRequested(), and the owner is expected to act on it.
 * From then on the transfer's stateChanged and progressed signals drive the texts and the bar,
 * while reject() cancels the transfer. The transfer is held by reference and must outlive the
 * window.
 */
#include "palette/download_window.h"

#include "panes/drop_payload.h" // PaletteKind

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

namespace {

QGroupBox *ReadOnlyField(const QString &title, const QString &text, const QString &name, QWidget *parent)
{
    auto *frame = new QGroupBox(title, parent);
    auto *field = new QLineEdit(text, frame);
    field->setObjectName(name);
    field->setReadOnly(true);
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(field);
    return frame;
}

} // namespace

QString DownloadWindow::kindText(int paletteKind)
{
    switch (paletteKind) {
    case PaletteKind::Colours: return QStringLiteral("カラーパレット　　－");
    case PaletteKind::Textures: return QStringLiteral("テクスチャパレット－");
    // Parts, and also any number that is no known kind.
    default: return QStringLiteral("パーツパレット　　－");
    }
}

QString DownloadWindow::byteText(qint64 received, qint64 total)
{
    // Without a usable total (-1 or 0) only the received count is shown, which also keeps the
    // division below from dividing by zero.
    if (total <= 0)
        return QStringLiteral("%1 Byte 完了").arg(received);
    // Cut, not rounded: 999 of 1000 bytes show 99%, so 100% appears only when all bytes are there.
    const int percent = int(double(received) / double(total) * 100.0);
    return QStringLiteral("%1 / %2 Byte 完了 (%3%)").arg(received).arg(total).arg(percent);
}

DownloadWindow::DownloadWindow(DownloadTransfer &transfer, int paletteKind, const QString &tabName,
                               const QString &address, const QString &folder, bool automatic, QWidget *parent)
    : QDialog(parent), m_transfer(transfer)
{
    setObjectName(QStringLiteral("DownLoadForm"));
    setWindowTitle(QStringLiteral("ダウンロード"));
    auto *layout = new QVBoxLayout(this);
    m_message = new QLabel(automatic ? runningText() : askingText(), this);
    m_message->setObjectName(QStringLiteral("MessageLabel"));
    layout->addWidget(m_message);
    auto *kindRow = new QHBoxLayout;
    auto *kind = new QLabel(kindText(paletteKind), this);
    kind->setObjectName(QStringLiteral("FileTypeLabel"));
    auto *tab = new QLabel(tabName, this);
    tab->setObjectName(QStringLiteral("TabNameLabel"));
    kindRow->addWidget(kind);
    kindRow->addWidget(tab, 1);
    layout->addLayout(kindRow);
    layout->addWidget(ReadOnlyField(QStringLiteral("ＵＲＬ："), address, QStringLiteral("UrlText"), this));
    layout->addWidget(ReadOnlyField(QStringLiteral("保存先："), folder, QStringLiteral("LocalPathText"), this));
    auto *note = new QLabel(destinationNote(), this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    layout->addWidget(note);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    m_bytes = new QLabel(this);
    m_bytes->setObjectName(QStringLiteral("ByteLabel"));
    layout->addWidget(m_bytes);
    m_auto = new QCheckBox(QStringLiteral("次回から自動的にダウンロードを開始する"), this);
    m_auto->setObjectName(QStringLiteral("AutoDownloadCheck"));
    m_auto->setChecked(automatic);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKCmd"));
    // With an automatic start there is nothing to confirm, so OK is disabled from the beginning
    // and the message already reads as running.
    m_ok->setEnabled(!automatic);
    m_ok->setDefault(!automatic);
    m_cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    // A dialog's push buttons are auto-default, so without this the Enter key could trigger
    // Cancel, above all while OK is disabled.
    m_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_auto);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Disabled before the signal goes out, so a second click cannot ask for another start.
        m_ok->setEnabled(false);
        emit startRequested();
    });
    connect(m_cancel, &QPushButton::clicked, this, &DownloadWindow::reject);
    // Written at once, also when the fetch is then cancelled.
    connect(m_auto, &QCheckBox::clicked, this, &DownloadWindow::autoDownloadChanged);
    connect(&m_transfer, &DownloadTransfer::stateChanged, this, &DownloadWindow::showState);
    connect(&m_transfer, &DownloadTransfer::progressed, this, &DownloadWindow::showProgress);
}

void DownloadWindow::setItemName(const QString &name) { setWindowTitle(QStringLiteral("ダウンロード - ") + name); }

// Cancel, the Esc key and the window's close button all arrive here. The transfer is cancelled
// first, while the window can still receive its state change; cancel() does nothing when the
// transfer is idle or has already ended, so closing after completion keeps the fetched file.
void DownloadWindow::reject()
{
    m_transfer.cancel();
    QDialog::reject();
}

void DownloadWindow::showState(DownloadTransfer::State state)
{
    // Also covers a transfer started from outside, without a click on OK.
    if (state != DownloadTransfer::State::Idle)
        m_ok->setEnabled(false);
    switch (state) {
    case DownloadTransfer::State::Preparing: m_message->setText(preparingText()); break;
    case DownloadTransfer::State::Running: m_message->setText(runningText()); break;
    case DownloadTransfer::State::Completed:
        m_message->setText(completedText());
        // The bar may still have the range 0 to 0 from a fetch of unannounced size; without a real
        // range it could not show 100.
        m_progress->setRange(0, 100);
        m_progress->setValue(100);
        break;
    case DownloadTransfer::State::Failed: m_message->setText(failedText()); break;
    // Idle and Cancelled leave the last text standing.
    default: break;
    }
}

void DownloadWindow::showProgress(qint64 received, qint64 total)
{
    if (total > 0) {
        // Set each time, because an earlier call without a total may have left the bar in its busy
        // state.
        m_progress->setRange(0, 100);
        m_progress->setValue(int(double(received) / double(total) * 100.0));
    } else {
        m_progress->setRange(0, 0); // a size not announced: the bar only shows that data comes
    }
    m_bytes->setText(byteText(received, total));
}

} // namespace sora
