#include "frame/session/palette_session.h"

#include "core/basics/message_presenter.h"
#include "core/services/asset_locator.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_scroll_bar.h"
#include "frame/panels/tab_strip.h"
#include "library/palette_class.h"
#include "palette/palette_library_sources.h"
#include "palette/palette_tab_builder.h"
#include "palette/palette_thumbnail_cache.h"
#include "palette/palette_view.h"
#include "panes/drop_payload.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>

namespace sora {

namespace {

constexpr int kCell = PaletteView::kCellSize;
constexpr int kGap = 3;
constexpr int kMargin = 2;

} // namespace

PaletteSession::PaletteSession(PalettePanel &panel, PaletteClass &model, LibraryFolderLists &lists,
                               const AssetLocator &assets, MessagePresenter &messages, Services services)
    : m_panel(panel)
    , m_model(model)
    , m_lists(lists)
    , m_assets(assets)
    , m_messages(messages)
    , m_s(std::move(services))
{
    runDrag = [](QDrag &drag) { return drag.exec(Qt::CopyAction); };
    connect(&panel, &PalettePanel::kindButtonClicked, this, [this](int button) { Pal_SelectKind(button); });
    connect(&panel, &PalettePanel::paletteRelayoutNeeded, this, [this](int) { showThumbnails(); });
    for (int slot = 0; slot < kPaletteSlotCount; ++slot)
        connect(panel.TabStrip2(slot), &TabStrip::tabClicked, this, [this](int tab) { selectTab(tab); });
    connect(panel.VScroll1(), &PictureScrollBar::valueChanged, this, [this](int rowIndex) {
        if (m_filling || !m_view)
            return;
        const int columns = m_view->row(m_panel.Picture1()->width()).columns;
        m_view->setFirstShown(rowIndex * columns);
        showThumbnails();
    });
}

PaletteSession::~PaletteSession() = default;

void PaletteSession::ensureView()
{
    if (m_view)
        return;
    const QString temp = m_s.tempFolder ? m_s.tempFolder() : QString();
    m_thumbnails = std::make_unique<PaletteThumbnailCache>(PaletteThumbnailCache::defaultCacheFolder(temp), &m_assets);
    m_view = std::make_unique<PaletteView>(m_model, m_lists, *m_thumbnails);
}

void PaletteSession::Pal_LoadTabs(int slot)
{
    ensureView();
    m_view->loadTabs(slot, m_s.installDir ? m_s.installDir() : QString(), UserPaletteDataFolder());
    fillStrip(TabSlotOf(slot));
}

void PaletteSession::fillStrip(int slot)
{
    TabStrip *strip = m_panel.TabStrip2(slot);
    if (!strip || !m_view)
        return;
    m_filling = true;
    strip->clear();
    for (const QString &caption : m_view->tabStrip(slot).captions)
        strip->addTab(caption);
    const int previous = m_model.PalPos();
    m_model.setPalPos(slot);
    strip->setCurrentIndex(m_model.TabPos());
    m_model.setPalPos(previous);
    m_filling = false;
}

void PaletteSession::Pal_SelectKind(int button)
{
    ensureView();
    if (!m_view->selectKind(button))
        return;
    const int slot = m_view->slot();
    for (int i = 0; i < kPaletteSlotCount; ++i)
        m_panel.TabStrip2(i)->setVisible(i == slot);
    m_filling = true;
    m_panel.TabStrip2(slot)->setCurrentIndex(m_view->currentTab());
    m_filling = false;
    if (m_s.setPaletteType)
        m_s.setPaletteType(m_view->paletteType());
    m_panel.layOutInside(m_view->paletteType());
    showThumbnails();
}

int PaletteSession::paletteType() const { return m_view ? m_view->paletteType() : 0; }

void PaletteSession::showKind(int kind)
{
    // The kind buttons number parts 1 and colours 3, the other way round.
    Pal_SelectKind(kind == PaletteKind::Parts ? 1 : kind == PaletteKind::Colours ? 3 : kind);
}

void PaletteSession::selectTab(int tab)
{
    if (m_filling || !m_view || !m_view->selectTab(tab))
        return;
    showThumbnails();
}

void PaletteSession::showThumbnails()
{
    if (!m_view)
        return;
    QWidget *area = m_panel.Picture1();
    const ThumbnailRowSpan span = m_view->row(area->width());
    m_panel.growItemControls(std::max(span.count, 1));
    for (int i = 0; i < m_panel.itemCount(); ++i) {
        QLabel *image = m_panel.Img(i);
        QLabel *name = m_panel.FName(i);
        const bool shown = i < span.count;
        image->setVisible(shown);
        name->setVisible(shown);
        if (!shown)
            continue;
        const int file = span.first + i;
        const int x = kMargin + i * (kCell + kGap);
        image->setGeometry(x, kMargin, kCell, kCell);
        image->setAlignment(Qt::AlignCenter);
        const QImage picture = m_view->picture(file);
        image->setPixmap(picture.isNull() ? QPixmap()
                                          : QPixmap::fromImage(picture.scaled(kCell - 4, kCell - 4, Qt::KeepAspectRatio,
                                                                              Qt::SmoothTransformation)));
        image->setStyleSheet(file == m_view->selectedFile() ? QStringLiteral("border: 2px solid red;")
                                                            : QString());
        image->setProperty("paletteFile", file);
        image->installEventFilter(this);
        name->setGeometry(x, kMargin + kCell + 1, kCell, PalettePanel::ItemNameHeight);
        name->setText(CutToWidth(m_view->displayName(file), name->fontMetrics(), kCell));
    }
    // One step of the scroll bar is one row of cells.
    const int files = m_view->fileCount();
    const int rows = span.columns > 0 ? (files + span.columns - 1) / span.columns : 0;
    m_filling = true;
    PictureScrollBar *bar = m_panel.VScroll1();
    bar->setRange(0, std::max(rows - 1, 0));
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(span.columns > 0 ? span.first / span.columns : 0);
    m_filling = false;
}

int PaletteSession::thumbnailIndex(const QObject *watched) const
{
    for (int i = 0; i < m_panel.itemCount(); ++i)
        if (m_panel.Img(i) == watched)
            return m_panel.Img(i)->property("paletteFile").toInt();
    return -1;
}

bool PaletteSession::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_view || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove))
        return QObject::eventFilter(watched, event);
    const int file = thumbnailIndex(watched);
    if (file < 0)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseButtonPress) {
        const QString text = m_view->selectFile(file);
        if (m_s.ShowStatusMessage)
            m_s.ShowStatusMessage(text);
        showThumbnails();
        m_pressedFile = mouse->button() == Qt::LeftButton ? file : -1;
        m_pressPoint = mouse->globalPosition().toPoint();
        m_pressCtrl = mouse->modifiers().testFlag(Qt::ControlModifier);
        return true;
    }
    if (m_pressedFile >= 0 && (mouse->buttons() & Qt::LeftButton)
        && (mouse->globalPosition().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        const int dragged = m_pressedFile;
        m_pressedFile = -1;
        startDrag(dragged, m_pressCtrl || mouse->modifiers().testFlag(Qt::ControlModifier));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PaletteSession::startDrag(int file, bool selection)
{
    QString refusal;
    const std::optional<DroppedItem> item = m_view->dragItem(file, selection, &refusal);
    if (!item) {
        if (!refusal.isEmpty())
            m_messages.show(m_s.productTitle, refusal, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kPaletteItemMimeType), PaletteItemPayload(*item));
    QDrag drag(&m_panel);
    drag.setMimeData(data);
    const QImage picture = m_view->picture(file);
    if (!picture.isNull())
        drag.setPixmap(QPixmap::fromImage(picture.scaled(kCell, kCell, Qt::KeepAspectRatio)));
    const QCursor cursor = m_assets.cursor(PaletteView::DragCursorName(m_view->paletteType()));
    drag.setDragCursor(cursor.pixmap(), Qt::CopyAction);
    drag.setDragCursor(cursor.pixmap(), Qt::MoveAction);
    runDrag(drag);
}

} // namespace sora
