#include "core/documents/image_size_panel.h"

#include "core/documents/file_dialog_panel.h"

#include "core/basics/range_limited_input.h"

#include <QFormLayout>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace sora {

ImageSizePanel::ImageSizePanel(const QString &imagePath, QSize size, MessagePresenter &messages, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageSizePanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 0, 0);

    m_preview = AddPanelPreview(*layout, *this, imagePath.isEmpty() ? QImage() : QImage(imagePath));

    layout->addSpacing(6);
    auto *form = new QFormLayout;
    m_width = new QLineEdit(QString::number(size.width()), this);
    m_width->setObjectName(QStringLiteral("ImageWidth"));
    m_height = new QLineEdit(QString::number(size.height()), this);
    m_height->setObjectName(QStringLiteral("ImageHeight"));
    form->addRow(QStringLiteral("幅"), m_width);
    form->addRow(QStringLiteral("高さ"), m_height);
    layout->addLayout(form);
    layout->addStretch(1);
    const QSize start(std::clamp(size.width(), MinimumSide, MaximumSide),
                      std::clamp(size.height(), MinimumSide, MaximumSide));
    m_widthCheck = RangeLimitedInput::integer(*m_width, start.width(), MinimumSide, MaximumSide, messages);
    m_heightCheck = RangeLimitedInput::integer(*m_height, start.height(), MinimumSide, MaximumSide, messages);
}

QSize ImageSizePanel::imageSize() const
{
    return QSize(int(m_widthCheck->check()), int(m_heightCheck->check()));
}

} // namespace sora
