/*
 * Runs the palette panel: it switches between the palette kinds, fills the tab strips and
 * thumbnails, and turns presses on thumbnails into selections, menus, edits and drags. A kind
 * button leads through Pal_SelectKind and Pal_ChangePalette to the controls of that kind, and a
 * tab or item click leads to showListed, which repaints tabs, captions and thumbnails. The view
 * and the kind switch are made on first use, so methods that may run earlier test for them.
 * Texture choices live in one settings form, shared by the panel's lists, the tile slider and the
 * drop.
 */
#include "frame/session/palette_session.h"

#include "core/basics/message_presenter.h"
#include "core/services/asset_locator.h"
#include "core/settings/qv_regist_class.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_scroll_bar.h"
#include "frame/panels/tab_strip.h"
#include "frame/panels/texture_palette_controls.h"
#include "frame/panels/tile_size_slider.h"
#include "core/start/environment_values.h"
#include "core/start/working_state.h"
#include "library/current_palette_texture.h"
#include "library/pal_tex_form.h"
#include "library/palette_class.h"
#include "library/palette_file_format.h"
#include "palette/palette_drop_targets.h"
#include "palette/palette_texture_drop.h"
#include "palette/texture_drop_apply.h"
#include "palette/palette_library_sources.h"
#include "palette/palette_tab_builder.h"
#include "palette/palette_thumbnail_cache.h"
#include "palette/palette_view.h"
#include "palette/thumbnail_row.h"
#include "panes/drop_payload.h"
#include "panes/selection.h"

#include "qvi.h"
#include "core/start/palette_requests.h"
#include "core/start/part_requests.h"
#include "core/start/view_requests.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace sora {

namespace {

// Used as the ordinary thumbnail box, as the test for boxes that carry names, and as the largest
// size of a drag picture.
constexpr int kCell = PaletteView::kCellSize;
// The palette strips' colours: tabs, the strip's ground and the item mark.
const QColor kNormalTab(224, 185, 119);
const QColor kSelectedTab(242, 207, 159);
const QColor kStripGround(242, 207, 159);
const QColor kStripMark(251, 143, 46);

} // namespace

PaletteSession::PaletteSession(PalettePanel &panel, PaletteClass &model, LibraryFolderLists &lists,
                               const AssetLocator &assets, MessagePresenter &messages, Services services)
    : m_panel(panel)
    , m_model(model)
    , m_lists(lists)
    , m_assets(assets)
    , m_messages(messages)
    , m_s(std::move(services))
    , m_paletteTexture(std::make_unique<CurrentPaletteTexture>())
{
    // Without a program state there is no drop object, so the users of m_textureDrop either test
    // it or test the state first.
    if (m_s.state) {
        // The drop's texture is made with the drop settings of the moment; a resize reads them again.
        TextureDropApplyHooks drop(m_s.program());
        drop.CreatePaletteTexture = [this](const QString &path, bool sidesFollowRotation) {
            return Pal_CreateDropTexture(path, texForm(), *m_paletteTexture, &textureDropSlider, sidesFollowRotation);
        };
        drop.replaceMode = [this] { return texForm().IsReplaceMode(); };
        drop.navigationStep = [this] { return NaviStepCode; };
        drop.paletteTextureExtension = [this] { return m_paletteTexture->Ext; };
        drop.paletteTextureCurrent = [this] { return m_paletteTexture->Loaded; };
        // Before the first palette is shown there is no view, which reads as no selection (-1).
        drop.paletteItemSelected = [this] { return m_view ? m_view->selectedFile() : -1; };
        // textureDropSlider gets its functions further down; the lambda looks them up when called,
        // so the order does not matter here.
        drop.markTileSliderResized = [this] { callHook(textureDropSlider.markTileSizeChanged); };
        m_textureDrop = std::make_unique<TextureDropApply>(*m_s.state, std::move(drop));
    }
    addTextureSettingsButton();
    TileSizeSliderHooks slider(m_s.program());
    // The form keeps its indexes as 16-bit values while the slider works in int, hence the casts
    // in both directions.
    slider.sizeIndex = [this] { return int(texForm().Pal_SizeIndex); };
    slider.setSizeIndex = [this](int index) { texForm().Pal_SizeIndex = qint16(index); };
    slider.paletteTextureLoaded = [this] { return m_paletteTexture->Loaded; };
    slider.ResizeDroppedTexture = [this] {
        if (m_textureDrop)
            m_textureDrop->ResizeDroppedTexture();
    };
    // The slider is a sibling of the panel, not its child. That lets it be placed straight from
    // panel.geometry(), as both use the parent's coordinates, and it must be raised to lie in
    // front.
    m_tileSlider = new TileSizeSlider(assets, std::move(slider), panel.parentWidget());
    textureDropSlider.SetTileSliderEnabled = [this](bool on) { m_tileSlider->SetTileSliderEnabled(on); };
    textureDropSlider.tileSizeChanged = [this] { return m_tileSlider->g_TileSizeChanged; };
    // The mark is -1 after a resize by the drop; textureSelectionChanged puts it back to 0.
    textureDropSlider.markTileSizeChanged = [this] { m_tileSlider->g_TileSizeChanged = -1; };
    TexturePaletteHooks controls(m_s.program());
    controls.texForm = [this]() -> Pal_TexForm & { return texForm(); };
    // Made after the slider because it takes a reference to it.
    m_textureControls = std::make_unique<TexturePaletteControls>(panel, assets, *m_tileSlider, std::move(controls));
    // The slider follows the panel's right end.
    panel.installEventFilter(this);
    // TabStrip1_Click receives the button number, which is not the palette kind: parts are button
    // 1 and colours button 3.
    connect(&panel, &PalettePanel::kindButtonClicked, this, [this](int button) { TabStrip1_Click(button); });
    connect(&panel, &PalettePanel::paletteRelayoutNeeded, this, [this](int) { relayOutKind(); });
    connect(panel.ExterPlayBtn(), &QPushButton::clicked, this, [this] {
        if (kindHooks.ExterPlayBtn_Click)
            kindHooks.ExterPlayBtn_Click();
    });
    connect(panel.ExterStopBtn(), &QPushButton::clicked, this, [this] {
        if (kindHooks.ExterStopBtn_Click)
            kindHooks.ExterStopBtn_Click();
    });
    showPressedFace(panel.ExterPlayBtn(), QStringLiteral("bitmap/palextrp1.bmp"));
    showPressedFace(panel.ExterStopBtn(), QStringLiteral("bitmap/palextrs1.bmp"));
    // Clicks of all strips go to the same two methods. The slot is not passed on, since the view
    // already knows which slot is on show.
    for (int slot = 0; slot < kPaletteSlotCount; ++slot) {
        connect(panel.TabStrip2(slot), &TabStrip::tabClicked, this, [this](int tab) { selectTab(tab); });
        connect(panel.TabStrip2(slot), &TabStrip::itemChosen, this,
                [this](int tab, int item) { chooseItem(tab, item); });
    }
    // The scroll bar moves the row; its value is set by program only under a signal blocker.
    connect(panel.VScroll1(), &PictureScrollBar::valueChanged, this, [this](int value) { scrollTo(value); });
    // The selection frame is painted on the picture area, around the picture.
    panel.Picture1()->installEventFilter(this);
}

PaletteSession::~PaletteSession()
{
    // The slider lives on the window; its hooks reach this session.
    delete m_tileSlider.data();
}

TileSizeSlider &PaletteSession::tileSlider() { return *m_tileSlider; }

Pal_TexForm &PaletteSession::texForm()
{
    if (!m_texForm) {
        // Static, so a reference to these stand-by defaults stays valid for the rest of the run
        // when no environment was given.
        static const EnvironmentValues defaults;
        Pal_TexForm::Services s{*m_paletteTexture, m_s.environment ? *m_s.environment : defaults, m_messages,
                                m_s.program(), {}, {}, {}};
        // These are filled in by name after the aggregate; they call back into this session, which
        // owns the form.
        s.Mai_SetTextureComboStatus = [this] { Mai_SetTextureComboStatus(); };
        s.Mai_UpdateTexComboList = [this] { Mai_UpdateTexComboList(); };
        s.CheckPalTexCheckBox = [this] { return m_textureControls->CheckPalTexCheckBox(); };
        // Without a parent: the values live as long as this session, whatever
        // becomes of the window first.
        m_texForm = std::make_unique<Pal_TexForm>(std::move(s));
    }
    return *m_texForm;
}

// The caption is read once, when the button is connected. Text set on the button later would be
// replaced by this first caption at the next release.
void PaletteSession::showPressedFace(QPushButton *button, const QString &picture)
{
    // While the left button holds it down the button shows its pressed face;
    // released, its caption comes back.
    const QString caption = button->text();
    connect(button, &QPushButton::pressed, this, [this, button, picture] {
        // The picture is fetched at each press, so it matches the size the button has at that
        // moment.
        const QImage face = m_assets.image(picture, button->size());
        button->setText(QString());
        button->setIcon(QIcon(QPixmap::fromImage(face)));
        button->setIconSize(face.size());
    });
    connect(button, &QPushButton::released, this, [button, caption] {
        button->setIcon(QIcon());
        button->setText(caption);
    });
}

void PaletteSession::addTextureSettingsButton()
{
    // CmdPathSet(1): raised at rest, sunken while pressed.
    auto *button = new QToolButton(m_panel.Pic_SEL(1));
    button->setObjectName(QStringLiteral("CmdPathSet(1)"));
    button->setToolTip(QStringLiteral("テクスチャ詳細設定"));
    button->setGeometry(70, 48, 31, 19);
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    button->setIconSize(QSize(31, 19));
    // Both faces are loaded once and captured by value, so pressing and releasing only swaps
    // icons.
    const QIcon raised(QPixmap::fromImage(m_assets.image(QStringLiteral("bitmap/paltxrs.bmp"), QSize(31, 19))));
    const QIcon pressed(QPixmap::fromImage(m_assets.image(QStringLiteral("bitmap/paltxrsc.bmp"), QSize(31, 19))));
    button->setIcon(raised);
    connect(button, &QToolButton::pressed, button, [button, pressed] { button->setIcon(pressed); });
    connect(button, &QToolButton::released, button, [button, raised] { button->setIcon(raised); });
    connect(button, &QToolButton::clicked, this, [this] { CmdPathSet_Click(); });
    m_textureSettingsButton = button;
}

// The order counts: the stored values are read, the form is set up, the start-up indexes are
// applied, and only then are the panel's lists refilled, so that they show the final indexes.
void PaletteSession::Pal_InitTextureForm()
{
    Pal_TexForm &form = texForm();
    form.PaletteRegGet();
    form.InitForm();
    form.SetStartUpIndexes();
    Mai_UpdateTexComboList();
}

void PaletteSession::Pal_BuildTexCombos() { m_textureControls->Pal_BuildTexCombos(); }

void PaletteSession::Mai_UpdateTexComboList() { m_textureControls->Mai_UpdateTexComboList(); }

// Brings the texture settings in line with the selected thumbnail. A selection that differs from
// the last one seen counts as a first drop: going from file 5 to file 6 gives true, a second call
// on file 6 gives false.
void PaletteSession::Mai_SetTextureComboStatus()
{
    Pal_TexForm &form = texForm();
    const int selected = m_view ? m_view->selectedFile() : -1;
    // Compared before LastTextureSelection is overwritten on the next line; swapped, the result
    // would be false each time.
    const bool firstDrop = selected != LastTextureSelection;
    LastTextureSelection = selected;
    QString path;
    // Without a view, in a slot above 3 or with nothing selected, the path stays empty and the
    // combo status is set to off.
    if (!m_view || m_model.PalPos() > 3 || selected == -1)
        form.SetComboStatus(false, false);
    else
        path = m_view->fullPath(selected);
    recogniseTexture(path, firstDrop);
}

// For a file that need not be the selected thumbnail, the path decides whether it is a first drop,
// not the selection number.
void PaletteSession::Mai_SetTextureComboStatusForDroppedFile(const QString &path)
{
    // The selection is noted all the same, so that the next call for the same thumbnail does not
    // count as a first one.
    LastTextureSelection = m_view ? m_view->selectedFile() : -1;
    // Must be worked out before recogniseTexture, which reads the new file into the same object
    // whose path is compared here.
    const bool firstDrop = !(m_paletteTexture->Loaded && m_paletteTexture->Path == path);
    recogniseTexture(path, firstDrop);
}

// Reads the file into the palette's current texture and, only if that succeeds, sets the form from
// it. A file that does not load leaves the form as the caller set it.
void PaletteSession::recogniseTexture(const QString &path, bool firstDrop)
{
    Pal_TexForm &form = texForm();
    m_paletteTexture->ReadBankTexture(path);
    if (m_paletteTexture->Loaded) {
        form.SetComboStatus(true, firstDrop);
        // During the exterior-material steps a bank does not bring its own choices.
        if (!NaviStepCode.startsWith(QLatin1StringView("EXMT_")))
            form.SetMtbParam(true, firstDrop);
    }
}

void PaletteSession::CmdPathSet_Click()
{
    Pal_TexForm &form = texForm();
    Mai_SetTextureComboStatus();
    form.InitForm();
    // Remembered after the recognition above, which may have changed the choices, so Cancel
    // returns to the values the selected texture had when the dialog opened.
    const qint16 size = form.Pal_SizeIndex, method = form.Pal_MethodIndex, direction = form.Pal_DirectionIndex,
                 object = form.Pal_ObjectIndex;
    // Shown over the main window while it runs; owned by this session again after.
    form.setParent(m_panel.window(), form.windowFlags());
    form.exec();
    // The flags are passed along because setParent without them drops the window type.
    form.setParent(nullptr, form.windowFlags());
    if (!form.OKFlag) {
        form.Pal_SizeIndex = size;
        form.Pal_MethodIndex = method;
        form.Pal_DirectionIndex = direction;
        form.Pal_ObjectIndex = object;
        // The dialog's Cancel showed the lists before the indexes came back:
        // recompute the flags for them and show them again.
        Mai_SetTextureComboStatus();
        Mai_UpdateTexComboList();
    }
    // The selection is dropped and the panes repainted after OK and after Cancel alike.
    m_s.program().Prt_Deselect();
    m_s.program().RefreshPanes();
}

void PaletteSession::FindMaterialDropTarget(int pane, float x, float y, bool pickMissed)
{
    // The qualifier reaches the free function; this member has the same name and takes the state
    // and the step code from the session.
    if (m_s.state)
        sora::FindMaterialDropTarget(*m_s.state, NaviStepCode, pane, x, y, pickMissed);
}

// Answers false at once without a program state. Otherwise it ties the selection's picking to the
// drop and leaves the decision to DropPaletteTexture.
bool PaletteSession::dropTexture(int pane, float x, float y, const QString &path, bool picksTarget)
{
    if (!m_s.state)
        return false;
    PaletteTextureDropHooks hooks(m_s.program());
    if (Selection *selection = m_s.selection) {
        hooks.pickAt = [selection](int p, float px, float py, int kind) {
            const bool hit = selection->PickDropTarget(p, px, py, kind);
            // Picking stores the part and primitive in the selection, so they are read after the
            // pick has run. The hit is kept apart from them, as it comes from the return value.
            return DropPickResult{hit, selection->PickedElementParts, selection->PickedPrimitive};
        };
        // Reports the pick already made, without picking again, and therefore as a hit.
        hooks.currentPick = [selection] {
            return DropPickResult{true, selection->PickedElementParts, selection->PickedPrimitive};
        };
    }
    hooks.FindMaterialDropTarget = [this](int p, float px, float py, bool missed) {
        FindMaterialDropTarget(p, px, py, missed);
    };
    // The drop object exists here because the constructor makes it whenever there is a state,
    // which was tested above.
    return DropPaletteTexture(*m_textureDrop, *m_s.state, texForm(), *m_paletteTexture, hooks, pane, x, y, path,
                              picksTarget);
}

// Makes the thumbnail cache, the view and the kind switch together, once. The temporary folder is
// read at this moment, so it has to be set before the first palette is used; later changes do not
// move the cache.
void PaletteSession::ensureView()
{
    if (m_view)
        return;
    const QString temp = m_s.state ? m_s.state->g_TempFolder : QString();
    m_thumbnails = std::make_unique<PaletteThumbnailCache>(PaletteThumbnailCache::defaultCacheFolder(temp), &m_assets);
    m_view = std::make_unique<PaletteView>(m_model, m_lists, *m_thumbnails);
    // A colour source may have been set before the view existed; setSceneColours keeps it for this
    // line.
    m_view->setSceneColours(m_sceneColourSource);
    m_kinds = std::make_unique<PaletteKindSwitch>(m_model);
}

void PaletteSession::Pal_LoadTabs(int slot)
{
    ensureView();
    m_view->loadTabs(slot, m_s.settings ? m_s.settings->ProgramDir() : QString(), UserPaletteDataFolder());
    // The slot number given for loading is translated into the number of the strip that shows it.
    fillStrip(TabSlotOf(slot));
}

// Rebuilds one strip from the view's captions and items. It works for a slot that is not on show,
// so all strips can be filled in one pass.
void PaletteSession::fillStrip(int slot)
{
    TabStrip *strip = m_panel.TabStrip2(slot);
    if (!strip || !m_view)
        return;
    // Filling changes the current tab, and without the blocker that could be taken for a click and
    // select a tab in the view.
    const QSignalBlocker quiet(strip);
    const PaletteTabStrip &built = m_view->tabStrip(slot);
    strip->clear();
    for (int t = 0; t < built.captions.size(); ++t) {
        strip->addTab(built.captions.at(t));
        for (const QString &item : built.itemCaptions.value(t))
            strip->addItem(t, item);
        // Each tab starts with its first item checked; paintTabs later moves the mark on the
        // current tab to the chosen item.
        strip->markItem(t, 0, true);
    }
    // A missing check picture gives the placeholder (and a log line); the tabs are built all the same.
    strip->setCheckPictures(m_assets.image(built.checkPicture1), m_assets.image(built.checkPicture2), QColor(0, 0, 0));
    strip->setColour(1, kStripGround);
    strip->setItemMarkColour(kStripMark);
    strip->setColour(2, QColor(0, 0, 0));
    // TabPos answers for the slot the model is on, so the model is switched to this slot for one
    // question and then put back. Leaving it switched would change the palette in use.
    const int previous = m_model.PalPos();
    m_model.setPalPos(slot);
    strip->setCurrentIndex(m_model.TabPos());
    m_model.setPalPos(previous);
    for (int t = 0; t < strip->count(); ++t)
        strip->setTabBackground(t, t == strip->currentIndex() ? kSelectedTab : kNormalTab);
}

// Repaints the strip on show from the view's current tab and item; the view is the authority, the
// strip only its picture.
void PaletteSession::paintTabs()
{
    const int slot = m_view ? m_view->slot() : -1;
    TabStrip *strip = m_panel.TabStrip2(slot);
    if (!strip)
        return;
    const QSignalBlocker quiet(strip);
    const int current = m_view->currentTab();
    strip->setCurrentIndex(current);
    for (int t = 0; t < strip->count(); ++t)
        strip->setTabBackground(t, t == current ? kSelectedTab : kNormalTab);
    // The current tab's chosen item carries the check mark.
    for (int i = 0; i < strip->itemCount(current); ++i)
        strip->markItem(current, i, i == m_view->currentItem());
}

void PaletteSession::showCaptions()
{
    if (!m_view)
        return;
    // The captions above the grid, where the kind's panel has them.
    const int slot = m_view->slot();
    // Only the parts and texture palettes have caption boxes, found by object name in the window.
    // A box that is not there is skipped.
    const char *top = slot == PartsSlot ? "PartsTopText" : slot == TextureSlot ? "TexTopText" : nullptr;
    const char *sub = slot == PartsSlot ? "PartsSubText" : slot == TextureSlot ? "TexSubText" : nullptr;
    if (!top)
        return;
    // Set as a property, so the code does not depend on the class of the box.
    if (QWidget *box = m_panel.window()->findChild<QWidget *>(QString::fromLatin1(top)))
        box->setProperty("text", m_view->topText());
    if (QWidget *box = m_panel.window()->findChild<QWidget *>(QString::fromLatin1(sub)))
        box->setProperty("text", m_view->subText());
}

// The entry for a kind button. Going into or out of walk mode changes the panes and views as well
// as the panel; the other kinds change the panel and then open the tab the model has for them.
// Button 0 keeps the kind and lists it again. Nothing happens while a walk is being recorded.
void PaletteSession::Pal_SelectKind(int button)
{
    ensureView();
    const PaletteKindHooks &h = kindHooks;
    if (m_s.program().views().walkRecording())
        return;
    // Both walk states are read before anything changes, since the steps below alter them.
    const bool walkShown = m_kinds->PaletteType() == PaletteKind::Walk;
    const bool playing = m_s.program().views().walkPlayback();
    if (button == PaletteKind::Walk) {
        // A missing hook counts as walk-through not available, and the palette stays as it is.
        if (!h.walkThroughEnabled || !h.walkThroughEnabled())
            return;
        if (!walkShown) {
            // Into walk mode: the panes and layers as the walk-through wants them, then the walk-through itself.
            m_s.program().views().resetFixedViewList();
            if (h.OrthogonalViewChange_Click)
                h.OrthogonalViewChange_Click(2);
            if (h.rememberWalkStorey)
                h.rememberWalkStorey();
            m_s.program().parts().SelectLayerFromEnd(0);
            m_s.program().parts().PartsDispModeSelect_Click(0);
            m_s.program().views().Mai_SyncWalkMethod();
            m_s.program().views().WalkThrough_Click();
        } else if (playing && h.StopCmd_Click) {
            h.StopCmd_Click();
        }
        // The palette changes only after the walk-through has started, and the walk panel is then
        // sized for the panel's present width.
        Pal_ChangePalette(PaletteKind::Walk);
        Pal_ResizeWalkPalette();
        WalkMotionMarker = -1;
        if (h.clearWalkPlaying)
            h.clearWalkPlaying();
        return;
    }
    // Button 0 only lists the present kind again, so it must not end the walk mode.
    if (button != 0 && walkShown) {
        // Out of walk mode, play-back stopped first.
        if (playing && h.StopCmd_Click)
            h.StopCmd_Click();
        m_s.program().views().ExitWalkThrough_Click();
        Pal_ResizeWalkPalette();
        m_s.program().RefreshByChange(5);
    }
    Pal_ChangePalette(button);
    if (h.AutoSave)
        h.AutoSave();
    // The walk and material palettes list no files.
    const int kind = m_kinds->PaletteType();
    if (PaletteKindRowOf(kind) && PaletteKindRowOf(kind)->strip >= 0 && m_model.TabNum() > 0)
        Pal_ActivateTab(m_model.TabPos());
}

// Gives 0 until the kind switch exists, so it can be asked before any palette is shown.
int PaletteSession::paletteType() const { return m_kinds ? m_kinds->PaletteType() : 0; }

int PaletteSession::PrvPaletteType() const { return m_kinds ? m_kinds->PrvPaletteType() : 0; }

// Concerns only the two material palettes. With the side panel gone, the panel really changes to
// button 1. With it still shown, only the recorded kind returns to the previous one, and the
// controls on screen stay as they are.
void PaletteSession::followSidePanel(bool navigationShown)
{
    const int kind = paletteType();
    if (kind != PaletteKind::ExteriorMaterials && kind != PaletteKind::InteriorMaterials)
        return;
    if (!navigationShown) {
        Pal_ChangePalette(1);
        return;
    }
    const int previous = m_kinds->PrvPaletteType();
    m_kinds->setPaletteType(previous);
    if (m_s.setPaletteType)
        m_s.setPaletteType(previous);
}

void PaletteSession::showKind(int kind)
{
    // The kind buttons number parts 1 and colours 3, the other way round.
    Pal_SelectKind(PaletteTabOfKind(kind));
}

// Makes a kind change take effect: the view and the program learn the new kind first, and then
// controls, picture, display and tile slider are set for it. Tab 0 shows the present kind again.
void PaletteSession::Pal_ChangePalette(int tab)
{
    ensureView();
    const PaletteKindChange change = m_kinds->Pal_ChangePalette(tab);
    // A change the switch does not carry out leaves the whole panel untouched.
    if (!change.done)
        return;
    const int kind = change.kind;
    m_view->setPaletteType(kind);
    if (m_s.setPaletteType)
        m_s.setPaletteType(kind);
    if (change.textureDropReset && kindHooks.resetTextureDropChoice)
        kindHooks.resetTextureDropChoice();
    // Only a real switch moves the controls; 0 and the material palettes leave them.
    if (tab != 0)
        placeKindControls(kind);
    showKindPicture(kind);
    showKindDisplay(kind);
    showTilePanel(kind);
}

void PaletteSession::showTilePanel(int kind)
{
    // The slider is not part of the panel, so hiding the texture controls would not remove it;
    // each kind change has to show or hide it here.
    if (kind == PaletteKind::Textures && m_tileSlider->g_TilePanelAllowed) {
        m_tileSlider->Tex_PlaceTileSlider(m_panel.geometry());
        m_tileSlider->show();
        m_tileSlider->raise();
    } else {
        m_tileSlider->hide();
    }
}

void PaletteSession::textureSelectionChanged()
{
    Mai_SetTextureComboStatus();
    Mai_UpdateTexComboList();
    // Clears the -1 left by a resize, so that a newly chosen texture starts without that mark.
    m_tileSlider->g_TileSizeChanged = 0;
}

void PaletteSession::placeKindControls(int kind)
{
    const PaletteKindRow *row = PaletteKindRowOf(kind);
    // Kinds without a slot of their own have no controls to place.
    if (!row || row->slot < 0)
        return;
    QWidget *area = m_panel.Picture1();
    QWidget *bar = m_panel.VScroll1();
    const int panelWidth = m_panel.width();
    // The walk palette brings its own controls, so all four selection panels go.
    if (kind == PaletteKind::Walk) {
        for (int i = 0; i <= 3; ++i)
            m_panel.Pic_SEL(i)->hide();
        return;
    }
    const bool stylePack = kind == PaletteKind::ExteriorStyles || kind == PaletteKind::InteriorStyles;
    // The ordinary kinds use the panel numbered one below the kind, so kind 2 has Pic_SEL(1). Both
    // style packs share panel 3.
    QLabel *selection = m_panel.Pic_SEL(stylePack ? 3 : kind - 1);
    for (int i = 0; i <= 3; ++i)
        m_panel.Pic_SEL(i)->setVisible(m_panel.Pic_SEL(i) == selection);
    selection->raise();
    const int left = selection->x() + selection->width();
    // What is left between the selection panel and the kind tabs. With a panel of 800, a selection
    // of 100 and tabs of 60 the strip gets 640; a style pack does not subtract the tabs and gets
    // 700.
    const int width = panelWidth - selection->width() - (stylePack ? 0 : m_panel.TabStrip1(1)->width());
    // Both style packs have their strips, 3 and 4, placed whichever of them is shown. For the
    // other kinds the same strip is simply placed twice.
    const int strips[2] = {stylePack ? 3 : kind - 1, stylePack ? 4 : kind - 1};
    for (int strip : strips) {
        TabStrip *tabs = m_panel.TabStrip2(strip);
        tabs->setGeometry(left, 0, std::max(width, 0), tabs->height());
    }
    // The scroll bar takes its width from the thumbnails: with 640 left and a bar of 17 the area
    // is 623 wide and the bar begins right after it. Narrow panels end at 0, not at a negative
    // width.
    area->setGeometry(left, area->y(), std::max(width - bar->width(), 0), area->height());
    bar->move(area->x() + area->width(), bar->y());
}

void PaletteSession::showKindPicture(int kind)
{
    const PaletteKindRow *row = PaletteKindRowOf(kind);
    // A kind with an empty picture name keeps the picture that is there.
    if (!row || !*row->picture)
        return;
    // A missing picture gives the placeholder and a log line; the switch goes on.
    const bool stylePack = kind == PaletteKind::ExteriorStyles || kind == PaletteKind::InteriorStyles;
    QLabel *target = stylePack ? m_panel.ChangerPalImage() : m_panel.PalTabImage();
    const QSize size = target->size();
    target->setPixmap(QPixmap::fromImage(m_assets.image(QString::fromLatin1(row->picture), size)));
}

// Shows the widgets of one kind and hides those of the others. There are three cases, the walk
// palette, the material palettes and the palettes of files, and the first two return early.
// Widgets overlap, so the order of the raise calls decides what is visible.
void PaletteSession::showKindDisplay(int kind)
{
    const PaletteKindHooks &h = kindHooks;
    QWidget *area = m_panel.Picture1();
    const PaletteKindRow *row = PaletteKindRowOf(kind);
    const bool material = kind == PaletteKind::ExteriorMaterials || kind == PaletteKind::InteriorMaterials;
    if (!material) {
        m_panel.ExterPalette()->hide();
        m_panel.ExterCtrl()->hide();
    }
    if (kind == PaletteKind::Walk) {
        // The step code keeps the navigator from being clicked again when the walk palette is
        // merely shown anew, for instance after a resize.
        if (NaviStepCode != QLatin1StringView("WALK_WALK")) {
            if (h.ShowNavigatorGroups)
                h.ShowNavigatorGroups();
            if (h.ClickNavigatorSlot) {
                h.ClickNavigatorSlot(6);
                h.ClickNavigatorSlot(7);
            }
            NaviStepCode = QStringLiteral("WALK_WALK");
        }
        // Switched off for the walk palette and on again in the branch for the palettes of files
        // at the end.
        m_s.program().parts().EnableFloorTabs(false);
        area->hide();
        for (int i = 0; i < kPaletteSlotCount; ++i)
            m_panel.TabStrip2(i)->hide();
        m_panel.setMaterialBackground({}, m_assets.image(QStringLiteral("bitmap/PalExmtBase2.bmp"),
                                                         QSize(PalettePanel::TileSize, PalettePanel::TileSize)));
        m_panel.WalkPalettePanel()->show();
        m_panel.WalkPalettePanel()->raise();
        m_panel.VScroll1()->hide();
        showWalkPaths();
        return;
    }
    if (material) {
        QWidget *header = m_panel.ExterPalette();
        QWidget *controls = m_panel.ExterCtrl();
        if (kind == PaletteKind::ExteriorMaterials) {
            // Kept at the right edge, so its place has to be worked out anew from the panel's
            // width.
            controls->move(m_panel.width() - controls->width(), 0);
            controls->show();
        } else {
            controls->hide();
        }
        const MaterialTabPictures pictures = MaterialTabPicturesOf(kind);
        for (int i = 0; i < 2; ++i) {
            QLabel *image = m_panel.ExterPaletteImage(i);
            const QImage picture = m_assets.image(i == 0 ? pictures.left : pictures.right, image->size());
            // The label takes the size of the picture, before the tabs are arranged at the end of
            // this branch.
            image->resize(picture.size());
            image->setPixmap(QPixmap::fromImage(picture));
        }
        m_panel.setMaterialBackground(m_assets.image(QStringLiteral("bitmap/PalExmtBase.bmp"),
                                                     QSize(1, PalettePanel::MaterialTabHeight)),
                                      m_assets.image(QStringLiteral("bitmap/PalExmtBase2.bmp"),
                                                     QSize(PalettePanel::TileSize, PalettePanel::TileSize)));
        // The header covers the whole panel; the walk palette left behind goes.
        m_panel.WalkPalettePanel()->hide();
        header->setGeometry(0, 0, m_panel.width(), m_panel.height());
        header->show();
        header->raise();
        // Raised after the header, which would otherwise cover the controls.
        controls->raise();
        // Comes last, once the header and the two tab pictures have their final sizes.
        m_panel.ArrangeMaterialPaletteTabs();
        return;
    }
    if (!row)
        return;
    // The palettes of files: their tab strip and the thumbnails in front.
    for (int i = 0; i < kPaletteSlotCount; ++i)
        m_panel.TabStrip2(i)->setVisible(i == row->strip);
    // The thumbnails are raised first, and then the strip and the scroll bar, so that the area
    // does not cover them.
    area->raise();
    m_panel.TabStrip2(row->strip)->raise();
    m_s.program().parts().EnableFloorTabs(true);
    area->show();
    m_panel.WalkPalettePanel()->hide();
    m_panel.VScroll1()->show();
    m_panel.VScroll1()->raise();
}

void PaletteSession::showWalkPaths() { m_s.program().views().showWalkPaths(); }

void PaletteSession::TabStrip1_Click(int index)
{
    // Pal_SelectKind makes the same test, but it is needed here too so that a refused click plays
    // no sound.
    if (m_s.program().views().walkRecording())
        return;
    // The kind tab's sound, only when sound is on and the file is there.
    if (m_s.program().soundEnabled() && kindHooks.PlaySingle) {
        const QString path = m_assets.find(QStringLiteral("sound/se_pallet.wav"));
        if (!path.isEmpty())
            kindHooks.PlaySingle(path);
    }
    Pal_SelectKind(index);
}

// Fits the walk palette into the space right of the kind tabs and places the parts the
// walk-through has made in it. Parts not found are passed over. The panel is hidden while things
// move and shown at the end only for the walk kind.
void PaletteSession::Pal_ResizeWalkPalette()
{
    QWidget *walk = m_panel.WalkPalettePanel();
    walk->hide();
    const int tabsWidth = m_panel.TabStrip1(1)->width();
    walk->setGeometry(tabsWidth, 0, std::max(m_panel.width() - tabsWidth, 0), walk->height());
    // The walk-through's own parts of the palette, where it has made them.
    const auto part = [walk](const QString &name) { return walk->findChild<QWidget *>(name); };
    if (QWidget *sub = part(QStringLiteral("WalkSubPalette(0)")))
        sub->move(0, 0);
    if (QWidget *palette = part(QStringLiteral("WalkPalette")))
        palette->move(walk->width() - palette->width(), 0);
    if (QWidget *slider = part(QStringLiteral("WalkSlider(0)"))) {
        // The slider may travel from 26 down to 100 less its own height: a slider 20 high gets the
        // limits 26 and 80 and a travel of 54.
        const float top = 26;
        const float bottom = float(100 - slider->height());
        if (kindHooks.setWalkSliderLimits)
            kindHooks.setWalkSliderLimits(top, bottom, bottom - top);
    }
    // The play slider's knob back at the start of its track, which the
    // board begins just left of Play (WalkPlayBoardWidgets::sliderStart).
    QWidget *play = part(QStringLiteral("PlayCmd"));
    QWidget *knob = part(QStringLiteral("WalkPlaySlider"));
    if (play && knob)
        knob->move(play->x() - 1, knob->y());
    walk->setVisible(paletteType() == PaletteKind::Walk);
}

void PaletteSession::Mai_UpdatePalette()
{
    // Tab 1 of the colour palette lists the colours in use, so it is the one that goes out of date
    // when the scene changes. Other tabs and kinds are left alone.
    if (m_model.TabNum() > 0 && m_model.TabPos() == 1 && paletteType() == PaletteKind::Colours)
        Pal_SelectKind(0);
}

// Brings the panel back to a palette of files after the document was replaced. The kinds up to
// Parts are kept; from the later ones it returns to the previous kind, or to the parts when that
// is no use.
void PaletteSession::Pal_RestorePaletteType()
{
    // The last texture drop's target belonged to the document that was replaced.
    if (m_textureDrop)
        m_textureDrop->forgetLastDrop();
    // Cleared before the navigator is shown, so that no step of the former document counts as
    // still running.
    NaviStepCode.clear();
    if (kindHooks.ShowNavigatorGroups)
        kindHooks.ShowNavigatorGroups();
    if (paletteType() <= PaletteKind::Parts)
        return;
    const int previous = PrvPaletteType();
    // A kind to return to that is no palette of files (or none yet) gives the parts.
    if (previous >= PaletteKind::Walk || previous == PaletteKind::None) {
        Pal_SelectKind(1);
        return;
    }
    // The previous kind is turned into its button number first, because Pal_SelectKind expects
    // buttons.
    Pal_SelectKind(PaletteTabOfKind(previous));
}

// Without tabs there is no position to ask for, and the answer is 0.
int PaletteSession::GetPalInfoTabpos() const { return m_model.TabNum() > 0 ? m_model.TabPos() : 0; }

void PaletteSession::Mai_SetPaletteVisible(bool visible)
{
    m_panel.VScroll1()->setVisible(visible);
    m_panel.Picture1()->setVisible(visible);
}

void PaletteSession::relayOutKind()
{
    // The window was laid out: the kind on show again, the walk palette sized
    // to the panel, the other kinds' thumbnails refilled.
    Pal_ChangePalette(0);
    if (paletteType() == PaletteKind::Walk) {
        Pal_ResizeWalkPalette();
    } else if (paletteType() != PaletteKind::None) {
        // The number of thumbnails that fit depends on the width, so the current tab is opened
        // again to fill the new space.
        Pal_SelectKind(0);
        Mai_SetPaletteVisible(true);
    }
}

void PaletteSession::LookChangeMenu_Click(int index)
{
    const PaletteKindHooks &h = kindHooks;
    if (h.ShowNavigatorGroups)
        h.ShowNavigatorGroups();
    // Two neighbouring slots are clicked in turn: index 0 gives slots 1 and 2, any other index
    // gives 2 and 3. The step run afterwards follows the same choice.
    const int first = index == 0 ? 1 : 2;
    if (h.ClickNavigatorSlot) {
        h.ClickNavigatorSlot(first);
        h.ClickNavigatorSlot(first + 1);
    }
    if (h.Navi_ExecuteStep)
        h.Navi_ExecuteStep(index == 0 ? QStringLiteral("EXMT_ALLC") : QStringLiteral("INMT_ALLC"));
}

void PaletteSession::Navi_SetPartsDispMode(int mode)
{
    const EnvironmentValues *environment = m_s.environment;
    // Without an environment the current mode is taken to be 0.
    const int current = environment ? environment->g_PartsDispMode : 0;
    if (mode != current)
        m_s.program().parts().PartsDispModeSelect_Click(mode);
    else if (environment && environment->g_LinkWithNavi[0] == 0 && environment->g_LinkWithNavi[1] == 0)
        m_s.program().RefreshPanes();
}

// Takes a click on a tab strip to the view and shows the result. When the view refuses the tab,
// nothing is repainted.
void PaletteSession::selectTab(int tab)
{
    if (m_filling || !m_view || !m_view->selectTab(tab))
        return;
    showListed();
    if (m_view->paletteType() == PaletteKind::Parts && NaviStepCode == QLatin1StringView("PRTS_FLOR")
        && !NaviFloorTabCaption.isEmpty())
        NaviFloorTabCaption = m_view->topText();
}

void PaletteSession::chooseItem(int tab, int item)
{
    if (!m_view || !m_view->chooseItem(tab, item))
        return;
    showListed();
}

// Opens a tab by program, going through the same view call and display as a click. Since it does
// not return early for the tab already current, callers also use it to list a folder again.
void PaletteSession::Pal_ActivateTab(int tab)
{
    // The walk and material palettes have no tab strip.
    if (!m_view || !m_view->hasTabs())
        return;
    // By program: the strip's own click signal stays quiet meanwhile.
    const QSignalBlocker quiet(m_panel.TabStrip2(m_view->slot()));
    if (m_view->selectTab(tab))
        showListed();
}

void PaletteSession::showUserPartsAgain()
{
    if (!m_view || m_view->paletteType() != PaletteKind::Parts || m_model.TabNum() <= 0)
        return;
    const QString folder = m_model.CurPopupItemPath().value_or(QString());
    // Only the user's own parts folder is affected; with any other folder on show the call does
    // nothing.
    if (!folder.contains(QStringLiteral("99MYPRTS")))
        return;
    Pal_ActivateTab(m_model.TabPos());
}

// Lists the current folder again from the disk side of the view, as is needed after a file was
// moved, renamed or deleted.
void PaletteSession::Pal_ShowFolder()
{
    if (!m_view || !m_view->hasTabs())
        return;
    // The dropped texture is no longer the one to resize once another folder shows.
    m_tileSlider->SetTileSliderEnabled(false);
    m_view->showFolder();
    showListed();
}

// The common end of each change of tab, item or folder. The captions and thumbnails are taken from
// the view, so the view has to be changed before this is called.
void PaletteSession::showListed()
{
    if (!m_view || !m_view->hasTabs())
        return;
    paintTabs();
    showCaptions();
    showThumbnails();
    if (m_view->paletteType() == PaletteKind::Colours && Pal_EnableItemButtons)
        Pal_EnableItemButtons();
    // The listing may have changed the selected file, so the texture settings and their lists are
    // brought up to date with it.
    if (m_view->paletteType() == PaletteKind::Textures) {
        Mai_SetTextureComboStatus();
        Mai_UpdateTexComboList();
    }
}

void PaletteSession::setSceneColours(std::function<std::vector<SceneColourItem>()> colours)
{
    // Kept even when there is no view yet; ensureView hands it over later.
    m_sceneColourSource = std::move(colours);
    if (m_view)
        m_view->setSceneColours(m_sceneColourSource);
}

// Returns the tab opened. It is -1 when there is no view, and a negative answer of the view is
// passed on without repainting.
int PaletteSession::Pal_SelectTabFromCaption(const QString &caption)
{
    if (!m_view)
        return -1;
    const int tab = m_view->selectTabFromCaption(caption);
    if (tab >= 0)
        showListed();
    return tab;
}

void PaletteSession::Mai_SelectPaletteFromFileName(const QString &fileName)
{
    // The column count goes along because the list scrolls by whole rows. An unknown name leaves
    // the display as it was.
    if (!m_view || !m_view->selectFileByName(fileName, thumbnailLayout().columns()))
        return;
    showThumbnails();
    // The texture settings take the file found as the one they saw last.
    LastTextureSelection = m_view->selectedFile();
    // As the selection has just been noted, the recognition inside does not count this file as a
    // first drop.
    if (m_view->paletteType() == PaletteKind::Textures)
        textureSelectionChanged();
}

// Reads the tabs of all palettes again and refills every strip. The tab on show is opened
// afterwards, since its list belongs to the tabs from before.
void PaletteSession::Mai_UpdateTab()
{
    ensureView();
    m_view->loadAllTabs(m_s.settings ? m_s.settings->ProgramDir() : QString(), UserPaletteDataFolder());
    for (int slot = 0; slot < kPaletteSlotCount; ++slot)
        fillStrip(slot);
    if (m_view->slot() >= 0)
        Pal_ActivateTab(m_view->currentTab());
}

void PaletteSession::scrollTo(int value)
{
    if (m_filling || !m_view)
        return;
    // The value counts rows, not files, so the view needs the number of columns to find the first
    // file to show.
    m_view->scrollTo(value, thumbnailLayout().columns());
    showThumbnails();
}

ThumbnailLayout PaletteSession::thumbnailLayout() const
{
    // The style packs are shown in wider boxes without names.
    const QSize box = m_view ? m_view->boxSize() : QSize(kCell, kCell);
    // The box size alone tells the two styles apart: the ordinary cell gets a line for the name,
    // any other size gets a name height of 0.
    const bool named = box == QSize(kCell, kCell);
    return ThumbnailLayout(m_panel.Picture1()->size(), box, named ? PalettePanel::ItemNameHeight() : 0);
}

// Lays out the files in view anew. Labels are reused: label i shows file span.first + i, and
// labels beyond the span are hidden. The chosen file's frame is computed along the way and painted
// later by eventFilter.
void PaletteSession::showThumbnails()
{
    if (!m_view)
        return;
    QWidget *area = m_panel.Picture1();
    const ThumbnailLayout layout = thumbnailLayout();
    const ThumbnailRowSpan span = m_view->row(area->width());
    // At least one label is kept, even for an empty folder.
    m_panel.growItemControls(std::max(span.count, 1));
    // Emptied first, so that a selected file scrolled out of view leaves no frame behind.
    m_selectionFrame = QRect();
    for (int i = 0; i < m_panel.itemCount(); ++i) {
        QLabel *image = m_panel.Img(i);
        QLabel *name = m_panel.FName(i);
        const bool shown = i < span.count;
        image->setVisible(shown);
        name->setVisible(shown && !layout.labelRect(i).isEmpty());
        if (!shown)
            continue;
        // With span.first at 12, the label at i = 3 stands for file 15.
        const int file = span.first + i;
        QImage picture = m_view->picture(file);
        // A drawing has no picture of its own: its icon takes the whole box.
        if (picture.isNull() && m_view->fileFormat(file) == PaletteFileFormat::Dxf)
            picture = m_assets.image(QStringLiteral("bitmap/status/DXF256.png"));
        // A file without any picture still gets a full box, so it can be pressed and framed.
        const QSize size = picture.isNull() ? layout.box() : picture.size();
        const QRect shownAt = layout.pictureRect(i, size);
        image->setGeometry(shownAt);
        image->setScaledContents(true);
        image->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
        image->setStyleSheet(QString());
        // The label remembers its file here; thumbnailIndex reads it back when the mouse arrives,
        // as a label's file changes with scrolling.
        image->setProperty("paletteFile", file);
        // Repeating this for a reused label is harmless: Qt keeps one entry per filter object and
        // only moves it to the front.
        image->installEventFilter(this);
        if (file == m_view->selectedFile())
            m_selectionFrame = layout.selectionFrame(i, size);
        const QRect label = layout.labelRect(i);
        name->setGeometry(label);
        name->setText(CutToWidth(m_view->displayName(file), name->fontMetrics(), label.width()));
    }
    // The frame is not a widget, so the area needs a repaint even if no label moved.
    area->update();
    // One step of the scroll bar is one row of cells.
    const PaletteView::ScrollRange range = m_view->scrollRange(span.columns);
    PictureScrollBar *bar = m_panel.VScroll1();
    // Setting range and value would otherwise signal back into scrollTo and from there into this
    // method again.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, range.maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(range.value);
    bar->setEnabled(range.enabled);
}

// Finds the label by identity and gives its file number, or -1 for anything that is no thumbnail.
int PaletteSession::thumbnailIndex(const QObject *watched) const
{
    for (int i = 0; i < m_panel.itemCount(); ++i)
        if (m_panel.Img(i) == watched)
            return m_panel.Img(i)->property("paletteFile").toInt();
    return -1;
}

// Handles three sources: the panel's moves and resizes, the paint of the picture area, and the
// mouse on thumbnails. The first two return false so the widget still gets its event; handled
// mouse events return true and end here.
bool PaletteSession::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_panel) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            m_tileSlider->Tex_PlaceTileSlider(m_panel.geometry());
        return false;
    }
    if (watched == m_panel.Picture1() && event->type() == QEvent::Paint) {
        if (!m_selectionFrame.isNull()) {
            QPainter painter(m_panel.Picture1());
            painter.setPen(QColor(255, 0, 0));
            painter.setBrush(Qt::NoBrush);
            // drawRect with a thin pen paints one pixel beyond the given width and height, so the
            // rectangle is made one smaller to keep the outline within the frame.
            painter.drawRect(m_selectionFrame.adjusted(0, 0, -1, -1));
        }
        return false;
    }
    if (!m_view
        || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove
            && event->type() != QEvent::MouseButtonDblClick))
        return QObject::eventFilter(watched, event);
    const int file = thumbnailIndex(watched);
    if (file < 0)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseButtonPress) {
        // A refused press is swallowed and also disarms the drag, so that a later move cannot
        // start one from an older press.
        if (m_s.thumbnailPressRefused && m_s.thumbnailPressRefused()) {
            m_pressedFile = -1;
            return true;
        }
        // A texture becomes the palette's current one, whose size a bank's
        // comment shows.
        const QString text = m_view->selectFile(file, m_paletteTexture.get());
        if (!text.isEmpty())
            m_s.program().ShowStatusMessage(text);
        // Shown again before the size test, so the pressed file has its frame even when a refusal
        // message follows.
        showThumbnails();
        // A picture that cannot be a texture is refused at the press, whatever
        // the button: neither a drag nor the item menu follows.
        if (const QString refusal = m_view->selectedFile() == file ? m_view->sizeRefusal(file) : QString();
            !refusal.isEmpty()) {
            m_pressedFile = -1;
            m_messages.show(m_s.productTitle, refusal, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
            return true;
        }
        // Only the left button arms a drag. The file is remembered here, and the drag starts once
        // the mouse has moved far enough.
        m_pressedFile = mouse->button() == Qt::LeftButton ? file : -1;
        m_pressPoint = mouse->globalPosition().toPoint();
        // Ctrl counts if it was held at the press or is held when the drag begins.
        m_pressCtrl = mouse->modifiers().testFlag(Qt::ControlModifier);
        if (m_view->paletteType() == PaletteKind::Textures)
            textureSelectionChanged();
        if (m_view->paletteType() == PaletteKind::Colours) {
            // A negative answer means the item is no colour of the scene, and the current colour
            // stays.
            if (m_view->sceneColourOf(file) >= 0)
                Qvi_SetCurrentColor(m_view->sceneColourOf(file));
            if (Pal_EnableItemButtons)
                Pal_EnableItemButtons();
            // The right button edits the colour pressed.
            if (mouse->button() == Qt::RightButton && m_view->selectedFile() == file && editColourItem)
                editColourItem(file);
        } else if (mouse->button() == Qt::RightButton && m_view->selectedFile() == file && showItemMenu
                   && (m_view->paletteType() == PaletteKind::Parts
                       || m_view->paletteType() == PaletteKind::Textures)) {
            showItemMenu(file, mouse->globalPosition().toPoint());
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The double click must not turn into a drag when the mouse moves before the button is let
        // go.
        m_pressedFile = -1;
        if (m_view->paletteType() == PaletteKind::Colours && mouse->button() == Qt::LeftButton
            && !(m_s.thumbnailPressRefused && m_s.thumbnailPressRefused()) && m_view->selectedFile() == file
            && editColourItem)
            editColourItem(file);
        return true;
    }
    // The distance is the sum of both directions: with a start distance of 10, a move of 6 across
    // and 4 down begins the drag, while 5 and 4 does not.
    if (m_pressedFile >= 0 && (mouse->buttons() & Qt::LeftButton)
        && (mouse->globalPosition().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        const int dragged = m_pressedFile;
        // Cleared before the drag runs, so that further moves cannot start a second one for the
        // same press.
        m_pressedFile = -1;
        startDrag(dragged, m_pressCtrl || mouse->modifiers().testFlag(Qt::ControlModifier));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Packs the file as a dropped item and runs the drag. The view decides whether the file may be
// dragged and gives the reason if not; without a reason the attempt ends silently.
void PaletteSession::startDrag(int file, bool selection)
{
    QString refusal;
    const std::optional<DroppedItem> item = m_view->dragItem(file, selection, &refusal);
    if (!item) {
        if (!refusal.isEmpty())
            m_messages.show(m_s.productTitle, refusal, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    // The drop reads the settings as they stand for the texture dragged (a
    // scene colour pressed became the current colour at the press).
    if (m_view->paletteType() == PaletteKind::Textures) {
        Mai_SetTextureComboStatus();
        Mai_UpdateTexComboList();
    }
    // Ownership passes to the QDrag below, so it is not deleted here.
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kPaletteItemMimeType), PaletteItemPayload(*item));
    QDrag drag(&m_panel);
    drag.setMimeData(data);
    const QImage picture = m_view->picture(file);
    if (!picture.isNull())
        drag.setPixmap(QPixmap::fromImage(picture.scaled(kCell, kCell, Qt::KeepAspectRatio)));
    const QCursor cursor = m_assets.cursor(PaletteView::DragCursorName(m_view->paletteType()));
    // The same cursor is set for copying and moving, so the pointer looks alike whichever action
    // the target proposes.
    drag.setDragCursor(cursor.pixmap(), Qt::CopyAction);
    drag.setDragCursor(cursor.pixmap(), Qt::MoveAction);
    runThumbnailDrag(drag);
}

} // namespace sora
