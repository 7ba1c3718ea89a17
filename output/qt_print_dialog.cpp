#include "output/qt_print_dialog.h"

#include "core/basics/range_limited_input.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace sora {

namespace {
constexpr int Resolutions[] = {72, 150, 300, 600};
constexpr int PreviewBox = 160;
} // namespace

PrintSizePanel::PrintSizePanel(QSize start, MessagePresenter &messages, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PrintSizePanel"));
    setWindowTitle(QStringLiteral("印刷サイズ"));
    auto *form = new QFormLayout(this);
    m_width = new QLineEdit(QString::number(start.width()), this);
    m_width->setObjectName(QStringLiteral("PrintWidth"));
    m_height = new QLineEdit(QString::number(start.height()), this);
    m_height->setObjectName(QStringLiteral("PrintHeight"));
    m_resolution = new QComboBox(this);
    m_resolution->setObjectName(QStringLiteral("PrintResolution"));
    for (int dpi : Resolutions)
        m_resolution->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
    form->addRow(QStringLiteral("幅(ピクセル)"), m_width);
    form->addRow(QStringLiteral("高さ(ピクセル)"), m_height);
    form->addRow(QStringLiteral("解像度"), m_resolution);
    m_widthCheck = RangeLimitedInput::integer(*m_width, start.width(), MinimumSide, MaximumSide, messages);
    m_heightCheck = RangeLimitedInput::integer(*m_height, start.height(), MinimumSide, MaximumSide, messages);
}

PrintDialogChoice PrintSizePanel::choice() const
{
    PrintDialogChoice c;
    c.size = QSize(int(m_widthCheck->check()), int(m_heightCheck->check()));
    c.dotsPerInch = m_resolution->currentData().toInt();
    return c;
}

std::optional<PrintDialogChoice> QtPrintDialog::Qvi_ShowPrintDialog(const PrintDialogRequest &request,
                                                                     QPrinter &printer)
{
    QPrintDialog dialog(&printer, request.owner);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    auto *page = new QWidget;
    page->setWindowTitle(QStringLiteral("印刷サイズ"));
    auto *layout = new QVBoxLayout(page);
    auto *panel = new PrintSizePanel(request.paneSize, m_messages, page);
    layout->addWidget(panel);
    if (!request.image.isNull()) {
        auto *preview = new QLabel(page);
        preview->setObjectName(QStringLiteral("PrintPreview"));
        preview->setPixmap(QPixmap::fromImage(
            request.image.scaled(PreviewBox, PreviewBox, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        layout->addWidget(preview);
    }
    layout->addStretch(1);
    dialog.setOptionTabs({page});
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return panel->choice();
}

} // namespace sora
