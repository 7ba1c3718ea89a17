// Colour samples: the sample calls over the painter of platform/colour_sample.

#include "qvi.h"
#include "qvi_internal.h"

namespace {

// Keeps one colour sample in the engine and paints it on request. Qvi_InitColorSample registers
// the target and size, the setters change the record and style, and nothing is shown until
// Qvi_DrawColorSample paints the picture and hands it to the target.
qv::ColourSampleState &sample() { return eng().colourSample; }

} // namespace

int Qvi_InitColorSample(qv::ColourSampleTarget *target, int width, int height)
{
    QV_FAIL_IF(!target, -1);
    QV_FAIL_IF(width < 1 || height < 1 || width > 4096 || height > 4096, -1);
    // The bare pointer is kept, so the target must stay alive until Qvi_TermColorSample or another
    // registration replaces it.
    sample().target = target;
    sample().size = QSize(width, height);
    return 0;
}

int Qvi_TermColorSample(qv::ColourSampleTarget *target)
{
    // Only the registered target can end the sample, so a caller that has since been replaced
    // cannot switch off its successor.
    QV_FAIL_IF(!target || target != sample().target, -1);
    sample().target = nullptr;
    sample().size = QSize();
    return 0;
}

int Qvi_SetColorSample(int kind, float a, float b, float c)
{
    QV_FAIL_IF(!qv::setColourSampleValue(sample().record, kind, a, b, c), -1);
    return 0;
}

int Qvi_SetColorSampleBack(int colour)
{
    // The lowest byte is the first component. For 0x0080ff the bytes are 255, 128 and 0, giving 1,
    // about 0.5 and 0.
    sample().style.background = {float(colour & 0xff) / 255, float((colour >> 8) & 0xff) / 255,
                                 float((colour >> 16) & 0xff) / 255};
    return 0;
}

int Qvi_SetCheckerMode(int on)
{
    QV_FAIL_IF(on != 0 && on != 1, -1);
    sample().style.checker = on == 1;
    return 0;
}

int Qvi_GetCheckerMode() { return sample().style.checker ? 1 : 0; }

int Qvi_DrawColorSample()
{
    qv::ColourSampleState &s = sample();
    QV_FAIL_IF(!s.target, -1);
    s.target->showColourSample(qv::paintColourSample(s.record, s.size, s.style));
    return 0;
}
