#pragma once
// The preview picture that leads every document and part file: the
// perspective pane drawn off-screen (so it does not matter which panes the
// layout shows, and the layout is left alone), reduced by an integer factor
// to a larger side of about 100 pixels.

#include <QImage>
#include <QSize>

namespace sora {

/// The larger side divided by 100, rounded to the nearest integer with
/// halves to the even neighbour (150 and 250 pixels give 2, 640 gives 6).
int PreviewThinningFactor(int width, int height);

/// `image` reduced by PreviewThinningFactor when that is 2 or more (each side
/// divided by the factor); a smaller image comes back as it is.
QImage ThinPreview(const QImage &image);

/// The size the perspective pane is drawn at for a preview: the pane's size
/// when it is at least 10 pixels each way, else 320 x 240.
QSize PreviewRenderSize(const QSize &paneSize);

/// The perspective pane (pane 3) drawn off-screen at PreviewRenderSize and
/// thinned. When nothing can be drawn (no OpenGL), a white picture of the
/// thinned size stands in, so that the file still starts with a preview.
QImage RenderPreviewImage(const QSize &paneSize);

} // namespace sora
