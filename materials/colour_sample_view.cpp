/*
 * Keeps the latest sample picture it is handed and shows it centred in a label.
 */
#include "colour_sample_view.h"

#include <QPixmap>

namespace sora {

ColourSampleView::ColourSampleView(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void ColourSampleView::showColourSample(const QImage &sample)
{
    m_sample = sample;
    setPixmap(QPixmap::fromImage(sample));
}

} // namespace sora
