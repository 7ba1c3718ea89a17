/*
 * Copies files into the user's palette folders, whether they come from the download form, from a
 * palette thumbnail or from a drag out of another program, and drives the favourites and
 * download-page buttons that take part in this. Button signals and an event filter on two panel
 * pictures bring in the input; a drop is answered inside its event, and the copy is queued with
 * later(). The copy then runs through the download form, after which the palette is moved to the
 * saved file. Both button pairs share the hover flags of the texture controls, four entries in
 * which a favourites button sits two places above its web button. Data copied when a foreign drag
 * enters is kept until the drop uses it up or a drag leaves a favourites button.
 */
#include "frame/session/favourites_session.h"

#include "core/basics/geometry_helpers.h" // IsPowerOfTwo
#include "core/basics/message_presenter.h"
#include "core/services/asset_locator.h"
#include "frame/panels/download_page_button.h"
#include "frame/panels/favourite_button.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/texture_palette_controls.h"
#include "frame/panels/tile_size_slider.h"
#include "frame/session/palette_session.h"
#include "library/palette_class.h"
#include "palette/favourites_import.h"
#include "palette/palette_view.h"
#include "panes/drop_payload.h"
#include "panes/drops.h"

#include "qvi.h"

#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QTimer>

namespace sora {

namespace {

// The result is absolute, with redundant separators and dots removed, but symbolic links are not
// resolved. It is compared as text, so the other side must go through QDir::cleanPath too.
QString FolderOf(const QString &path) { return QDir::cleanPath(QFileInfo(path).absolutePath()); }

// What a drag from another program held, kept beyond the drop that brought it.
std::shared_ptr<QMimeData> CopyOfShellData(const QMimeData &data)
{
    // The event's own data can be gone once the handler returns, so a queued step needs an
    // independent object. Formats other than URLs, text and the two browser link formats below are
    // not carried over.
    auto copy = std::make_shared<QMimeData>();
    if (data.hasUrls())
        copy->setUrls(data.urls());
    if (data.hasText())
        copy->setText(data.text());
    // These two formats hold a link as browsers offer it. Their bytes are copied undecoded, so
    // that ReadDropPayload finds in the copy what it would find in the original.
    for (const char *format : {"text/x-moz-url", "_NETSCAPE_URL"})
        if (data.hasFormat(QLatin1StringView(format)))
            copy->setData(QLatin1StringView(format), data.data(QLatin1StringView(format)));
    return copy;
}

bool IsFileKind(int kind)
{
    return kind == PaletteKind::Colours || kind == PaletteKind::Textures || kind == PaletteKind::Parts;
}

} // namespace

FavouritesSession::FavouritesSession(PalettePanel &panel, PaletteSession &palette, PaletteClass &model,
                                     PaneDrops &drops, const AssetLocator &assets, MessagePresenter &messages,
                                     Services services)
    : m_panel(panel)
    , m_palette(palette)
    , m_model(model)
    , m_drops(drops)
    , m_assets(assets)
    , m_messages(messages)
    , m_s(std::move(services))
    , m_download(std::make_unique<DownLoadForm>(messages, panel.window()))
{
    // Element 0 on the parts palette's picture, element 1 on the texture palette's.
    for (int index : {0, 1}) {
        // Index 0 goes to picture 2 and index 1 to picture 1, so the button index is not the
        // picture index. The web button further down uses the same mapping.
        auto *button = new FavouriteButton(index, m_panel.Pic_SEL(index == 0 ? 2 : 1));
        button->setFace(m_assets.image(QStringLiteral("bitmap/palfav.bmp"),
                                       QSize(FavouriteButton::Width, FavouriteButton::Height)));
        connect(button, &FavouriteButton::pressed, this, &FavouritesSession::FavoriteCmd_MouseDown);
        connect(button, &FavouriteButton::released, this, &FavouritesSession::FavoriteCmd_MouseUp);
        connect(button, &FavouriteButton::moved, this, &FavouritesSession::FavoriteCmd_MouseMove);
        connect(button, &FavouriteButton::dragEntered, this, &FavouritesSession::favouriteDragEntered);
        connect(button, &FavouriteButton::dragLeft, this, &FavouritesSession::favouriteDragLeft);
        connect(button, &FavouriteButton::dropped, this, &FavouritesSession::favouriteDropped);
        button->show();
        m_buttons[index] = button;
        auto *web = new DownloadPageButton(index, m_panel.Pic_SEL(index == 0 ? 2 : 1));
        connect(web, &DownloadPageButton::pressed, this, &FavouritesSession::WebExecCmd_MouseDown);
        connect(web, &DownloadPageButton::released, this, &FavouritesSession::WebExecCmd_MouseUp);
        connect(web, &DownloadPageButton::moved, this, &FavouritesSession::WebExecCmd_MouseMove);
        connect(web, &DownloadPageButton::clicked, this, &FavouritesSession::WebExecCmd_Click);
        web->show();
        m_webButtons[index] = web;
    }
    // The parts palette's picture takes the hover pictures off its buttons;
    // the texture palette's controls do the same for theirs.
    QLabel *partsPicture = m_panel.Pic_SEL(2);
    // Without tracking, a label gets move events only while a mouse button is held, and plain
    // hovering would never reach eventFilter.
    partsPicture->setMouseTracking(true);
    partsPicture->installEventFilter(this);
    // The callback captures this object but is stored in the texture controls, which is why the
    // destructor has to take it out again.
    m_palette.textureControls().clearHoverPicture = [this](int button) { clearPicture(button); };
    // Files and addresses from other programs land on the thumbnails.
    m_panel.Picture1()->setAcceptDrops(true);
    m_panel.Picture1()->installEventFilter(this);
}

FavouritesSession::~FavouritesSession()
{
    // The texture controls are not owned here and may still see mouse moves later, so the callback
    // must go before the object it captures.
    m_palette.textureControls().clearHoverPicture = nullptr;
    // The buttons sit on the panel's pictures and may already have been destroyed with them. A
    // QPointer is null by then, and deleting null does nothing.
    for (const QPointer<FavouriteButton> &button : m_buttons)
        delete button.data();
    for (const QPointer<DownloadPageButton> &button : m_webButtons)
        delete button.data();
}

FavouriteButton *FavouritesSession::FavoriteCmd(int index) const
{
    // An index other than 0 or 1 gives null, as does a button that has been destroyed, so callers
    // test the result before using it.
    return index == 0 || index == 1 ? m_buttons[index] : nullptr;
}

DownloadPageButton *FavouritesSession::WebExecCmd(int index) const
{
    return index == 0 || index == 1 ? m_webButtons[index] : nullptr;
}

void FavouritesSession::playSound(const QString &name)
{
    if (m_s.program().soundEnabled())
        m_s.program().playSound(name);
}

// Takes an index into the hover flags, not a button index: 3 means favourites button 1, 1 means
// web button 1. It changes the picture alone; callers reset the flag themselves.
void FavouritesSession::clearPicture(int button)
{
    // Entries 0 and 1 are the web buttons, 2 and 3 the favourites buttons.
    if (button >= 2) {
        if (FavouriteButton *favourite = FavoriteCmd(button - 2))
            favourite->showPicture({});
        return;
    }
    if (DownloadPageButton *web = WebExecCmd(button))
        web->clear();
}

// ---------------------------------------------------------------- copying

void FavouritesSession::later(std::function<void()> step)
{
    // A drop is answered at once; the copy, with its questions and progress
    // window, runs after the drag has ended, never inside it.
    QTimer::singleShot(0, this, std::move(step));
}

// Copies one file to the user's folder and brings the palette to it. A pane other than -1 also
// drops the result there at x, y. False means that nothing was saved, and the palette's kind, tab
// and selection are then left as they were by this method.
bool FavouritesSession::ImportFileToUserPalette(const QString &source, int pane, float x, float y)
{
    if (source.trimmed().isEmpty())
        return false;
    // Emptied before the copy, so a failed one does not leave an earlier path behind.
    // FavoriteCmd_DragDrop reads this member for its status text after a success.
    m_droppedFilePath.clear();
    const int kind = m_palette.paletteType();
    // Tab 0 on show: a file of the palette's kind goes to its current item.
    const QString destination =
        m_model.TabNum() > 0 && m_model.TabPos() == 0 ? m_model.CurPopupItemPath().value_or(QString()) : QString();
    // An empty destination is passed when there are no tabs, when a tab other than 0 is on show or
    // when the current item has no path.
    const DownloadOutcome outcome = m_download->Execute(source, kind, UserKindCaption(kind), destination, true);
    if (!outcome.success)
        return false;
    const QString saved = outcome.savedPath;
    m_droppedFilePath = saved;
    const QString &step = m_palette.NaviStepCode;
    if ((step == QLatin1String("INMT_ALLC") || step == QLatin1String("EXMT_ALLC"))
        && m_s.program().palette().navigationPanelShown() && m_palette.kindHooks.ShowNavigatorGroups)
        m_palette.kindHooks.ShowNavigatorGroups();

    // The saved file decides which palette is shown, since its kind can differ from the one that
    // was on show when the copy began.
    const int button = KindButtonOfSavedFile(saved);
    if (m_palette.paletteType() != PaletteView::KindOfButton(button))
        m_palette.Pal_SelectKind(button);
    // Looked up after the possible switch of kind, because the tab has to be found for the palette
    // now on show.
    const int userTab = UserTabOf(m_model);
    // The user tab shows the folder the file went to: its current item when
    // the file went there, otherwise the tab's folder itself.
    if (QDir::cleanPath(m_model.SpecifyItemPath(-1, userTab, -1).value_or(QString())) != FolderOf(saved))
        m_model.setPopupItemPos(userTab, 0);
    m_palette.Pal_ActivateTab(userTab);
    m_palette.Mai_SelectPaletteFromFileName(saved);
    // When several files came out of one source, there is no single one to place, so the pane drop
    // is left out.
    if (pane != -1 && outcome.fileCount == 1)
        dropOnPane(saved, pane, x, y);
    if (m_palette.paletteType() == PaletteKind::Textures) {
        m_palette.Mai_SetTextureComboStatus();
        m_palette.Mai_UpdateTexComboList();
    }
    return true;
}

// Relies on the caller having just selected the saved file in the palette: the selected thumbnail
// is used only if it is that very file. With no view, no selection or another file selected, the
// path goes through ExplorerItem instead, and if that gives nothing either, no drop is made.
void FavouritesSession::dropOnPane(const QString &saved, int pane, float x, float y)
{
    // The new thumbnail, as a drag from the palette would carry it; a file
    // the palette does not show goes as a file from another program.
    std::optional<DroppedItem> item;
    if (const PaletteView *view = m_palette.view()) {
        const int selected = view->selectedFile();
        if (selected >= 0 && QFileInfo(view->fullPath(selected)) == QFileInfo(saved))
            item = view->dragItem(selected, false);
    }
    if (!item)
        item = ExplorerItem(saved);
    if (item)
        m_drops.DrawAreaPicture_DragDrop(pane, *item, x, y);
}

// The tab is both input and output: a negative value means the tab on show and is replaced by its
// number. Returns the paths saved, which is empty when the palette takes no files or when the data
// is a palette item.
QStringList FavouritesSession::ImportFileDroppedOnPalette(const QMimeData &data, int &tab)
{
    m_s.program().bringToFront();
    const int kind = m_palette.paletteType();
    // The style packs take no files; the walk and material palettes show no thumbnails.
    const PaletteView *view = m_palette.view();
    if (!IsFileKind(kind) || !view || m_model.TabNum() <= 0)
        return {};
    QString caption, destination;
    // For the tab on show the destination is its current item. For a tab given by number it is the
    // path of that tab itself, asked for with -1 as the item.
    if (tab < 0) {
        tab = m_model.TabPos();
        caption = view->tabCaption(tab);
        destination = m_model.CurPopupItemPath().value_or(QString());
    } else {
        caption = view->tabCaption(tab);
        destination = m_model.SpecifyItemPath(-1, tab, -1).value_or(QString());
    }
    const DropPayload payload = ReadDropPayload(data);
    if (payload.paletteItem)
        return {};
    // A text's lines go to the download as they are, which says what it
    // cannot take; of a list, the addresses, the files of a kind and the archives.
    const QStringList sources = payload.fromText ? payload.names : GetImportedFileNames(payload.names);
    QStringList saved;
    // Sources are independent: one that fails or is refused is skipped, and the rest are still
    // tried.
    for (const QString &source : sources) {
        const DownloadOutcome outcome = m_download->Execute(source, kind, caption, destination, false);
        if (!outcome.success)
            continue;
        saved << outcome.savedPath;
        m_palette.Pal_ActivateTab(tab);
        // A file of another kind went to its own user folder: nothing here to select.
        if (FolderOf(outcome.savedPath) == QDir::cleanPath(destination))
            m_palette.Mai_SelectPaletteFromFileName(outcome.savedPath);
    }
    return saved;
}

// ---------------------------------------------------------------- the favourites buttons

void FavouritesSession::FavoriteCmd_MouseDown(int index)
{
    playSound(QStringLiteral("sound/se_favorit.wav"));
    if (FavouriteButton *button = FavoriteCmd(index))
        button->showPicture(m_assets.image(QStringLiteral("bitmap/palfavc.bmp"),
                                           QSize(FavouriteButton::Width, FavouriteButton::Height)));
    // There is no view for palettes without thumbnails. When tab 0 is already on show, neither the
    // message nor the switch is repeated.
    const PaletteView *view = m_palette.view();
    if (view && view->hasTabs() && view->currentTab() != 0) {
        m_s.program().ShowStatusMessage(QStringLiteral("お気に入りフォルダを表示します"));
        m_palette.Pal_ActivateTab(0);
    }
}

// The hover flag stays set, so the hover picture does not come back by itself while the pointer
// rests on the button; the flag must be cleared first.
void FavouritesSession::FavoriteCmd_MouseUp(int index)
{
    if (FavouriteButton *button = FavoriteCmd(index))
        button->showPicture({});
}

void FavouritesSession::FavoriteCmd_MouseMove(int index)
{
    auto &hover = m_palette.textureControls().PaletteButtonHover;
    // For index 1 this is entry 3, and the web button beside it is entry 1. The flag lets the
    // picture be loaded once on entry and not again on each further move.
    const auto own = std::size_t(index + 2);
    if (!hover[own]) {
        if (FavouriteButton *button = FavoriteCmd(index))
            button->showPicture(m_assets.image(QStringLiteral("bitmap/palfavr.bmp"),
                                               QSize(FavouriteButton::Width, FavouriteButton::Height)));
        hover[own] = true;
    }
    // A pointer that goes straight from the web button to this one may give the strip behind them
    // no move event, so the neighbour's hover picture is cleared here.
    if (hover[std::size_t(index)]) {
        clearPicture(index);
        hover[std::size_t(index)] = false;
    }
}

// ---------------------------------------------------------------- the download-page buttons

void FavouritesSession::WebExecCmd_MouseMove(int index)
{
    auto &hover = m_palette.textureControls().PaletteButtonHover;
    const auto own = std::size_t(index);
    if (!hover[own]) {
        if (DownloadPageButton *button = WebExecCmd(index))
            button->setPixmap(QPixmap::fromImage(m_assets.image(
                QStringLiteral("bitmap/paldlr.bmp"), QSize(DownloadPageButton::Width, DownloadPageButton::Height))));
        hover[own] = true;
    }
    // The mirror of the favourites case: on web button 0, entry 2 is checked and favourites button
    // 0 loses its hover picture.
    if (hover[own + 2]) {
        clearPicture(index + 2);
        hover[own + 2] = false;
    }
}

void FavouritesSession::WebExecCmd_MouseDown(int index)
{
    if (DownloadPageButton *button = WebExecCmd(index))
        button->setPixmap(QPixmap::fromImage(m_assets.image(
            QStringLiteral("bitmap/paldlc.bmp"), QSize(DownloadPageButton::Width, DownloadPageButton::Height))));
}

void FavouritesSession::WebExecCmd_MouseUp(int index)
{
    // The picture goes; the hover mark stays until the pointer has left over the strip.
    if (DownloadPageButton *button = WebExecCmd(index))
        button->clear();
}

void FavouritesSession::WebExecCmd_Click(int)
{
    playSound(QStringLiteral("sound/se_download.wav"));
    m_s.program().ShowStatusMessage(QStringLiteral("ＷＥＢブラウザを起動します"));
    // Both functions are optional, and without them just the browser start is skipped. The folder
    // and the file name are joined with no separator, so installDir must return a path that ends
    // in one.
    if (m_s.openShortcut && m_s.installDir)
        m_s.openShortcut(m_s.installDir() + QStringLiteral("DOWNLOAD.URL"));
    m_s.program().Prt_Deselect();
    m_s.program().RefreshPanes();
}

void FavouritesSession::PartsPalImage_MouseMove()
{
    auto &hover = m_palette.textureControls().PaletteButtonHover;
    // Entries 0 and 2 are the web and favourites buttons with index 0, the pair on the parts
    // palette. Entries 1 and 3 belong to the texture palette.
    for (int button : {0, 2}) {
        if (!hover[std::size_t(button)])
            continue;
        clearPicture(button);
        hover[std::size_t(button)] = false;
    }
}

void FavouritesSession::setDragCursor(const QString &cursorFile)
{
    // With no drag in hand, no file name or no readable picture, the drag keeps the cursor it has.
    if (!m_drag || cursorFile.isEmpty())
        return;
    const QPixmap picture = m_assets.cursor(cursorFile).pixmap();
    if (picture.isNull())
        return;
    // Qt picks the cursor by the current drop action, so both actions get the picture; otherwise
    // it would change when the action does.
    m_drag->setDragCursor(picture, Qt::CopyAction);
    m_drag->setDragCursor(picture, Qt::MoveAction);
}

void FavouritesSession::restoreDragCursor()
{
    // The drag goes on to the panes with the cursor it started with.
    if (m_drag) {
        // If the drag had no cursor of its own, the saved pixmaps are null, and setting a null
        // pixmap gives the system's cursor back.
        m_drag->setDragCursor(m_copyCursor, Qt::CopyAction);
        m_drag->setDragCursor(m_moveCursor, Qt::MoveAction);
    }
    m_drag.clear();
}

std::shared_ptr<QMimeData> FavouritesSession::shellDataOfDrop(const QMimeData &data)
{
    // Some drag sources no longer hand out their data once the button is
    // released; what they offered when the drag came in stands for it then.
    std::shared_ptr<QMimeData> copy = CopyOfShellData(data);
    if (ReadDropPayload(*copy).names.isEmpty() && m_enteredData)
        copy = m_enteredData;
    // Used up by this drop, whether or not it was needed, so that a later drop cannot receive
    // files from an earlier drag.
    m_enteredData.reset();
    return copy;
}

bool FavouritesSession::acceptsShellDrop(const QMimeData *data) const
{
    // Palette items are turned away here, since they have their own path through favouriteDropped.
    // The names are read last, after the cheaper tests.
    return data && IsFileKind(m_palette.paletteType()) && !data->hasFormat(QString::fromLatin1(kPaletteItemMimeType))
        && !ReadDropPayload(*data).names.isEmpty();
}

void FavouritesSession::favouriteDragEntered(int index, QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data)
        return;
    const DropPayload payload = ReadDropPayload(*data);
    // Kept for favouriteDragLeft, which receives no event and could not otherwise tell a palette
    // drag from a foreign one.
    m_ownDrag = payload.paletteItem.has_value();
    if (m_ownDrag) {
        // Only files go to the favourites: not a colour of the scene, not a style pack.
        const DroppedItem &item = *payload.paletteItem;
        if (item.name.isEmpty() || item.paletteKind == PaletteKind::ExteriorStyles
            || item.paletteKind == PaletteKind::InteriorStyles)
            return;
        // A QDrag is a child of the object that started it, which is how the running drag is
        // found. The source is null when the drag comes from another program.
        m_drag = event->source() ? event->source()->findChild<QDrag *>() : nullptr;
        if (m_drag) {
            // Saved before setDragCursor replaces them, as restoreDragCursor puts exactly these
            // two back.
            m_copyCursor = m_drag->dragCursor(Qt::CopyAction);
            m_moveCursor = m_drag->dragCursor(Qt::MoveAction);
        }
        setDragCursor(FavouriteDragCursor(item.source, int(item.fileType)));
    } else if (!acceptsShellDrop(data)) {
        return;
    } else {
        m_enteredData = CopyOfShellData(*data);
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (FavouriteButton *button = FavoriteCmd(index))
        button->showPicture(m_assets.image(QStringLiteral("bitmap/palfavx.bmp"),
                                           QSize(FavouriteButton::Width, FavouriteButton::Height)));
    // Marked as hovered, so that a later move over the strip clears the picture if neither a leave
    // nor a drop has done so.
    m_palette.textureControls().PaletteButtonHover[std::size_t(index + 2)] = true;
}

void FavouritesSession::favouriteDragLeft(int index)
{
    m_enteredData.reset();
    clearPicture(index + 2);
    m_palette.textureControls().PaletteButtonHover[std::size_t(index + 2)] = false;
    if (m_ownDrag)
        restoreDragCursor();
    else
        playSound(QStringLiteral("sound/se_favorit_regist.wav"));
}

void FavouritesSession::favouriteDropped(int index, QDropEvent *event)
{
    clearPicture(index + 2);
    m_palette.textureControls().PaletteButtonHover[std::size_t(index + 2)] = false;
    // Does nothing for a foreign drag, which has no QDrag here.
    restoreDragCursor();
    const QMimeData *data = event->mimeData();
    if (!data)
        return;
    const DropPayload payload = ReadDropPayload(*data);
    if (payload.paletteItem) {
        // Taken as a plain string now, because the event and its data no longer exist when the
        // queued step runs.
        const QString path = payload.paletteItem->path();
        later([this, index, path] { FavoriteCmd_DragDrop(index, path); });
        return;
    }
    // The data kept on entry counts as well, for sources that no longer answer once the button is
    // released.
    if (!acceptsShellDrop(data) && !m_enteredData)
        return;
    const std::shared_ptr<QMimeData> shell = shellDataOfDrop(*data);
    later([this, shell] {
        const DropPayload files = ReadDropPayload(*shell);
        // Dropped text skips the size check and goes straight to the import. For files, a single
        // refused texture cancels the whole drop before anything is copied.
        if (!files.fromText && !shellTexturesAccepted(GetDroppedFileNames(true, files.names)))
            return;
        playSound(QStringLiteral("sound/se_favorit_regist.wav"));
        // Tab 0 is the favourites tab, named outright so that the files go there whichever tab is
        // on show.
        int tab = 0;
        const QStringList saved = ImportFileDroppedOnPalette(*shell, tab);
        if (!saved.isEmpty())
            m_s.program().ShowStatusMessage(CopiedToFavouritesText(QFileInfo(saved.last()).fileName()));
    });
}

bool FavouritesSession::FavoriteCmd_DragDrop(int index, const QString &path)
{
    playSound(QStringLiteral("sound/se_favorit_regist.wav"));
    clearPicture(index + 2);
    // A pane of -1 asks for the copy alone, with no drop into the drawing; x and y are then
    // unused.
    if (!ImportFileToUserPalette(path, -1, 0, 0))
        return false;
    // The name the copy was saved under (a numbered one when the user kept both).
    m_s.program().ShowStatusMessage(CopiedToFavouritesText(QFileInfo(m_droppedFilePath).fileName()));
    return true;
}

// Stops at the first texture whose width or height is not a power of two, so one message is shown
// however many would fail. A 256 x 128 picture passes, a 300 x 256 one is refused. Names that are
// neither bitmaps nor texture banks are not measured.
bool FavouritesSession::shellTexturesAccepted(const QStringList &names)
{
    for (const QString &name : names) {
        if (DropFormatOfName(name) != DropFormat::Bitmap && DropFormatOfName(name) != DropFormat::TextureBank)
            continue;
        int width = 0, height = 0, bits = 0, bytes = 0;
        // A picture whose size cannot be read is left to the copy.
        if (Qvi_GetBmpSize(name, width, height, bits, bytes) != 0 || (IsPowerOfTwo(width) && IsPowerOfTwo(height)))
            continue;
        m_messages.show(m_s.productTitle, TextureSizeRefusal(width, height), MessagePresenter::Icon::Warning,
                        MessagePresenter::Buttons::Ok);
        m_palette.tileSlider().SetTileSliderEnabled(false);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the thumbnail area

bool FavouritesSession::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel.Pic_SEL(2)) {
        if (event->type() == QEvent::MouseMove)
            PartsPalImage_MouseMove();
        // Returning false lets the label handle the event as usual; the filter just watches here.
        return false;
    }
    if (watched != m_panel.Picture1())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (acceptsShellDrop(drag->mimeData())) {
            // Copied on entry alone, as move events keep coming while the pointer travels over the
            // thumbnails.
            if (event->type() == QEvent::DragEnter)
                m_enteredData = CopyOfShellData(*drag->mimeData());
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData() || (!acceptsShellDrop(drop->mimeData()) && !m_enteredData)) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Must happen before the handler returns, while the event's data can still be read. The
        // queued step shares ownership of the copy.
        const std::shared_ptr<QMimeData> shell = shellDataOfDrop(*drop->mimeData());
        later([this, shell] {
            // A negative tab stands for the one on show when the queued step runs, not the one at
            // the moment of the drop.
            int tab = -1;
            ImportFileDroppedOnPalette(*shell, tab);
        });
        return true;
    }
    default: return false;
    }
}

} // namespace sora
