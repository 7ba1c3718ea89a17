/*
 * Shows a nine-step knob on a track and turns drags and arrow clicks into a size index. User input
 * reaches Tex_SetTileSizeIndex, which moves the knob and, if the index held outside differs,
 * writes it, has the dropped texture resized and refreshes the palette's lists. Tex_ShowTileSlider
 * moves the knob without any of these effects, for changes that start elsewhere. The mouse arrives
 * through an event filter on the picture labels, and the hooks connect the slider to the settings,
 * so it keeps only the step shown and the drag state itself.
 */
#include "frame/panels/tile_size_slider.h"

#include "core/services/asset_locator.h"
#include "library/texture_drop_settings.h"
#include "core/start/palette_requests.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

const QString kTrackEnabled = QStringLiteral("bitmap/tiledef.bmp");
const QString kTrackDisabled = QStringLiteral("bitmap/tiledis.bmp");
const QSize kPanelSize(103, 24);

// QStringList::value gives an empty string for an index outside the list, so no range check is
// needed here.
QString stepName(int index) { return TextureSizeItems().value(index); }

} // namespace

TileSizeSlider::TileSizeSlider(const AssetLocator &assets, TileSizeSliderHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_assets(assets)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("TexTilePanel"));
    resize(kPanelSize);
    // The track is created first because later siblings are stacked above earlier ones; knob and
    // arrows would otherwise be covered by it.
    m_track = addPicture("TexTileImage", QRect(QPoint(0, 0), kPanelSize), kTrackDisabled);
    m_trackPicture = kTrackDisabled;
    m_knob = addPicture("TexSliderImage", QRect(KnobLeftOf(0), 5, 5, 14), QStringLiteral("bitmap/tileknob.bmp"));
    m_left = addPicture("TexTileLeftImage", QRect(2, 3, 19, 19), QStringLiteral("bitmap/tilelft.bmp"));
    m_right = addPicture("TexTileRightImage", QRect(82, 3, 19, 19), QStringLiteral("bitmap/tilergt.bmp"));
    m_knob->setToolTip(stepName(0));
    // A child of the panel would be clipped to its 24 pixels of height, so the label goes on the
    // parent when there is one.
    m_label = new QLabel(parent ? parent : this);
    m_label->setObjectName(QStringLiteral("TexTileLabel"));
    m_label->setAutoFillBackground(true);
    m_label->hide();
    for (QLabel *control : {m_knob, m_left, m_right})
        control->installEventFilter(this);
    Tex_EnableTileSlider(false);
    hide();
}

QLabel *TileSizeSlider::addPicture(const char *name, const QRect &geometry, const QString &file)
{
    auto *picture = new QLabel(this);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(geometry);
    picture->setPixmap(QPixmap::fromImage(m_assets.image(file, geometry.size())));
    return picture;
}

// Changes the display only; callers set g_TileSizeIndex themselves.
void TileSizeSlider::showStep(int index)
{
    m_knob->move(KnobLeftOf(index), m_knob->y());
    m_knob->setToolTip(stepName(index));
    m_label->setText(stepName(index));
    m_label->adjustSize();
}

void TileSizeSlider::Tex_SetTileSizeIndex(int index)
{
    if (index < 0 || index >= StepCount || index == g_TileSizeIndex)
        return;
    // Stored before the hooks run, so a call that comes back with the same index stops at the test
    // above.
    g_TileSizeIndex = index;
    showStep(index);
    // Without a reader the held value counts as -1, which differs from every valid step, so the
    // remaining hooks still run.
    const int held = m_hooks.sizeIndex ? m_hooks.sizeIndex() : -1;
    if (held == index)
        return;
    // The index is written before the resize, so the resize can already work with the new size;
    // the lists follow last.
    if (m_hooks.setSizeIndex)
        m_hooks.setSizeIndex(index);
    if (m_hooks.ResizeDroppedTexture)
        m_hooks.ResizeDroppedTexture();
    m_hooks.program().palette().Mai_UpdateTexComboList();
}

void TileSizeSlider::Tex_ShowTileSlider(int index)
{
    if (index < 0 || index >= StepCount)
        return;
    m_track->show();
    // This enables the controls but does not make them visible; visibility belongs to
    // Tex_EnableTileSlider.
    for (QLabel *control : {m_knob, m_left, m_right})
        control->setEnabled(true);
    if (index != g_TileSizeIndex) {
        g_TileSizeIndex = index;
        showStep(index);
    }
}

void TileSizeSlider::Tex_EnableTileSlider(bool enabled)
{
    m_trackPicture = enabled ? kTrackEnabled : kTrackDisabled;
    m_track->setPixmap(QPixmap::fromImage(m_assets.image(m_trackPicture, kPanelSize)));
    for (QLabel *control : {m_knob, m_left, m_right})
        control->setVisible(enabled);
}

void TileSizeSlider::Tex_TileSizeUp()
{
    if (g_TileSizeIndex < StepCount - 1)
        Tex_SetTileSizeIndex(g_TileSizeIndex + 1);
}

void TileSizeSlider::Tex_TileSizeDown()
{
    if (g_TileSizeIndex > 0)
        Tex_SetTileSizeIndex(g_TileSizeIndex - 1);
}

void TileSizeSlider::Tex_BeginTileDrag(int x)
{
    g_TileDragging = true;
    g_TileDragOrigin = x;
    m_label->show();
    m_label->raise();
    Tex_PlaceTileLabel();
}

void TileSizeSlider::Tex_DragTileSlider(int x)
{
    if (!g_TileDragging)
        return;
    // Where the knob's left edge would be if it followed the mouse.
    const int left = std::clamp(m_knob->x() + x - g_TileDragOrigin, KnobLeftEnd, KnobRightEnd);
    // Clamping keeps the cell within 0..8, and cells count from the left while steps count from
    // the right. With the knob at 77, a press at 2 and the mouse at -8, left is 67, the cell 46 /
    // 7 = 6 and the step 2, which puts the knob at 63. The same mouse position then reads 6
    // relative to the knob and gives 67 again, so the origin needs no update after a snap.
    const int cell = (left - KnobLeftEnd) / StepWidth;
    Tex_SetTileSizeIndex(StepCount - 1 - cell);
    Tex_PlaceTileLabel();
}

void TileSizeSlider::Tex_EndTileDrag()
{
    g_TileDragging = false;
    m_label->hide();
}

void TileSizeSlider::Tex_PlaceTileSlider(const QRect &palettePanel)
{
    move(palettePanel.x() + palettePanel.width() - width(), palettePanel.y() - height());
    // A label on the parent does not move along with the panel, so it has to be placed again.
    Tex_PlaceTileLabel();
}

void TileSizeSlider::Tex_PlaceTileLabel()
{
    // The label lives beside the panel on the window, so it may stick out above it.
    const QPoint knob = m_knob->mapTo(this, QPoint(0, 0));
    const QPoint at(knob.x() + m_knob->width() + 2, knob.y() - 5);
    // The point is in panel coordinates and must be converted when the label lives on the parent.
    // At step 0 it is (77 + 5 + 2, 5 - 5) = (84, 0) within the panel.
    m_label->move(m_label->parentWidget() == this ? at : mapToParent(at));
}

void TileSizeSlider::Tex_InitTileLabel()
{
    g_TileDragging = false;
    m_label->hide();
    m_label->setText(stepName(0));
    m_label->adjustSize();
}

void TileSizeSlider::SetTileSliderEnabled(bool enabled)
{
    // The hook is asked only when enabling is wanted, and an unset hook counts as no texture
    // loaded.
    g_TileSliderEnabled = enabled && m_hooks.paletteTextureLoaded && m_hooks.paletteTextureLoaded();
    Tex_EnableTileSlider(g_TileSliderEnabled);
}

void TileSizeSlider::RememberTextureDrop(int, float, float)
{
    g_TileSizeChanged = 0;
    if (g_TileSliderEnabled && m_hooks.sizeIndex)
        Tex_ShowTileSlider(m_hooks.sizeIndex());
}

bool TileSizeSlider::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // No handler looks at the button; a quick second press on an arrow
    // arrives as a double click and steps once more.
    if (watched == m_knob) {
        // Only the mouse events are QMouseEvents: the cast waits for the type.
        const auto x = [event] { return int(std::lround(static_cast<QMouseEvent *>(event)->position().x())); };
        if (type == QEvent::MouseButtonPress) {
            Tex_BeginTileDrag(x());
            return true;
        }
        // Qt keeps sending moves to the pressed label until the release, so a drag continues
        // outside the narrow knob.
        if (type == QEvent::MouseMove) {
            Tex_DragTileSlider(x());
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            Tex_EndTileDrag();
            return true;
        }
    } else if (watched == m_left || watched == m_right) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            if (watched == m_left)
                Tex_TileSizeUp();
            else
                Tex_TileSizeDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace sora
