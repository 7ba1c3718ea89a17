#pragma once
// The colour dialog's sample picture: the engine's colour-sample calls paint
// into it (it is their target), and it shows the last picture they painted.

#include "platform/colour_sample.h"

#include <QImage>
#include <QLabel>

namespace sora {

class ColourSampleView : public QLabel, public qv::ColourSampleTarget {
    Q_OBJECT
public:
    explicit ColourSampleView(QWidget *parent = nullptr);

    void showColourSample(const QImage &sample) override;
    /// The picture the sample calls painted last; null before the first.
    const QImage &sample() const { return m_sample; }

private:
    QImage m_sample;
};

} // namespace sora
