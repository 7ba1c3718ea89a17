#pragma once
// Colour samples: a scene colour painted as a lit ball over a checker board
// (or a plain background), the swatch the colour dialog and the colour
// palette show. Painted on the CPU into an image; no window, no OpenGL.

#include "scene/records.h"

#include <QImage>
#include <QSize>

namespace qv {

struct ColourSampleStyle {
    /// True: a grey and white checker board behind the ball, so that
    /// transparency shows; false: the plain `background`.
    bool checker = true;
    Rgb background{0.5f, 0.5f, 0.5f};
};

/// Paints `colour` as a ball lit from the upper left, centred in an image of
/// `size` (RGB32). The colour and ambient triples light it, the reflection
/// triple and the highlight (0 broad .. 1 sharp) make its highlight,
/// emission is added, and opacity blends the ball's body over the
/// background (highlight and emission stay). Values outside 0..1 are held
/// to it, non-numbers count as 0. A null image for an empty size or one
/// larger than 4096 pixels a side.
QImage paintColourSample(const ColourRecord &colour, QSize size, const ColourSampleStyle &style = {});

/// Sets one value group of `colour` the way the sample calls pass them:
/// kind 0 ambient (a, b, c), 1 colour, 2 reflection, 3 emission, 4 opacity
/// (a), 7 highlight (a). False, and nothing changed, for another kind.
bool setColourSampleValue(ColourRecord &colour, int kind, float a, float b, float c);

/// Where the sample calls show their picture: the program's sample picture
/// (the colour dialog's, the palette's) implements it.
class ColourSampleTarget {
public:
    virtual ~ColourSampleTarget() = default;
    /// A freshly painted sample of the size the target was opened with.
    virtual void showColourSample(const QImage &sample) = 0;
};

/// The sample calls' state: the open target and its size, the values set,
/// the checker switch and the plain background.
struct ColourSampleState {
    ColourSampleTarget *target = nullptr; ///< open target, null when none
    QSize size;
    ColourRecord record;
    ColourSampleStyle style;
};

} // namespace qv
