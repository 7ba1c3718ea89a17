/*
 * Keeps four drop-down lists and a check box in step with the drop settings held by a Pal_TexForm.
 * A user's pick is written to the form, Mai_SetTextureComboStatus runs through the program's
 * palette requests, and all four indexes and enabled flags are then copied back to the lists. That
 * copy runs under the panel's TexComboUpdating flag, so it is not mistaken for another pick. The
 * constructor only wires the controls; Pal_BuildTexCombos must run before the lists have entries.
 * A one-place store carries the settings over a navigation step, filled by GetPalTexAllParam and
 * emptied by SetPalTexAllParam.
 */
#include "frame/panels/texture_palette_controls.h"

#include "core/services/asset_locator.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_combo.h"
#include "frame/panels/tile_size_slider.h"
#include "core/start/palette_requests.h"
#include "library/pal_tex_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPixmap>

namespace sora {

namespace {

// The texts come from a function instead of a stored list, so they are fetched when
// Pal_BuildTexCombos runs and not during static initialisation.
struct ListRow {
    QRect geometry;
    const char *toolTip;
    QStringList (*items)();
};

// The lists in the texture selection picture; the control is as high as its
// pictures, and the direction list a little wider than asked so that its two
// full-width characters show beside the arrow.
const ListRow kLists[PalettePanel::TextureListCount] = {
    {QRect(128, 8, 70, 15), "テクスチャ貼り付け倍率", &TextureSizeItems},
    {QRect(128, 33, 70, 15), "テクスチャ貼り付け対象", &TextureObjectItems},
    {QRect(128, 58, 70, 15), "テクスチャ貼り付け方法", &TextureMethodItems},
    {QRect(128, 83, 45, 15), "テクスチャ貼り付け方向", &TextureDirectionItems},
};

// These numbers are at once the rows of kLists, the arguments of CmbTexObject and the cases of
// heldValue. The enabled array in Mai_UpdateTexComboList uses the same order, so a change to one
// means a change to all.
constexpr int kSizeList = 0;
constexpr int kObjectList = 1;
constexpr int kMethodList = 2;
constexpr int kDirectionList = 3;

/// The check box's value as the drop settings count it: 0, 1 ticked, 2 grey.
int checkValue(const QCheckBox &box)
{
    switch (box.checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// Returns a reference so that one lookup serves both showing a value and writing it. Every number
// outside 0..2 lands on the direction index, so callers must check the range first.
qint16 &heldValue(Pal_TexForm &form, int list)
{
    switch (list) {
    case kSizeList: return form.Pal_SizeIndex;
    case kObjectList: return form.Pal_ObjectIndex;
    case kMethodList: return form.Pal_MethodIndex;
    default: return form.Pal_DirectionIndex;
    }
}

} // namespace

TexturePaletteControls::TexturePaletteControls(PalettePanel &panel, const AssetLocator &assets, TileSizeSlider &slider,
                                               TexturePaletteHooks hooks)
    : m_panel(panel)
    , m_slider(slider)
    , m_hooks(std::move(hooks))
{
    QLabel *picture = panel.Pic_SEL(1);
    m_check = new QCheckBox(picture);
    m_check->setObjectName(QStringLiteral("PalTexCheck"));
    m_check->setGeometry(7, 50, 15, 15);
    m_check->setFocusPolicy(Qt::NoFocus);
    m_check->setEnabled(false); // usable only during the exterior-wall and roof steps
    // Qt emits clicked for the user's own click but not for setCheckState, which is why
    // PalTexCheckImage_Click has to call the handler itself.
    connect(m_check, &QCheckBox::clicked, this, [this] { PalTexCheck_Click(); });

    m_checkImage = new QLabel(picture);
    m_checkImage->setObjectName(QStringLiteral("PalTexCheckImage"));
    m_checkImage->setGeometry(21, 48, 49, 19);
    m_checkImage->setPixmap(QPixmap::fromImage(assets.image(QStringLiteral("bitmap/paltxchk.bmp"), QSize(49, 19))));
    m_checkImage->installEventFilter(this);

    // The loop index is captured by value, so each connection keeps its own list number after the
    // loop has ended.
    for (int i = 0; i < PalettePanel::TextureListCount; ++i)
        connect(panel.CmbTexObject(i), &PictureCombo::currentChanged, this,
                [this, i](int value) { CmbTexObject_ItemChanged(i, value); });

    // The panel's background: moving over it takes the buttons' hover pictures away.
    picture->setMouseTracking(true);
    picture->installEventFilter(this);
}

void TexturePaletteControls::Pal_BuildTexCombos()
{
    m_hooks.program().palette().Mai_SetTextureComboStatus();
    Pal_TexForm &form = m_hooks.texForm();
    form.InitForm();
    // The lists stand in a column right of the captions and buttons.
    QLabel *picture = m_panel.Pic_SEL(1);
    picture->resize(PalettePanel::TextureSelectionWidth, picture->height());
    for (int i = 0; i < PalettePanel::TextureListCount; ++i) {
        PictureCombo *list = m_panel.CmbTexObject(i);
        list->setGeometry(kLists[i].geometry);
        list->setToolTip(QString::fromUtf8(kLists[i].toolTip));
        // Emptying first keeps the entries from doubling if the lists are built again.
        list->clear();
        for (const QString &item : kLists[i].items())
            list->addEntry(item);
        list->show();
    }
    form.SetComboStatus(false, false);
    // Comes last: the indexes refer to the entries just added, and the flags must already reflect
    // SetComboStatus.
    Mai_UpdateTexComboList();
}

void TexturePaletteControls::Mai_UpdateTexComboList()
{
    Pal_TexForm &form = m_hooks.texForm();
    // setCurrentIndex can raise currentChanged; while this flag is set CmbTexObject_ItemChanged
    // returns at once, so a half-updated set of lists is never written back to the form.
    m_panel.TexComboUpdating = true;
    const bool enabled[] = {form.Pal_SizeEnabled, form.Pal_ObjectEnabled, form.Pal_MethodEnabled,
                            form.Pal_DirectionEnabled};
    for (int i = 0; i < PalettePanel::TextureListCount; ++i) {
        PictureCombo *list = m_panel.CmbTexObject(i);
        list->setCurrentIndex(heldValue(form, i));
        list->setEnabled(enabled[i]);
    }
    m_panel.TexComboUpdating = false;
}

void TexturePaletteControls::CmbTexObject_ItemChanged(int index, int value)
{
    // The range test also protects heldValue, which would otherwise treat a stray index as the
    // direction list.
    if (m_panel.TexComboUpdating || index < 0 || index >= PalettePanel::TextureListCount)
        return;
    Pal_TexForm &form = m_hooks.texForm();
    qint16 &held = heldValue(form, index);
    if (held == value)
        return;
    held = qint16(value);
    if (index == kSizeList) {
        // The order matters: the first call moves the knob, the second hides knob and arrows and
        // puts up the disabled track while the step is kept. Size 4, for instance, puts the knob
        // at 21 + 7 * (8 - 4) = 49. Entry 9 lies beyond the slider's steps, so the first call
        // ignores it and the knob stays where it was.
        m_slider.Tex_ShowTileSlider(value);
        m_slider.SetTileSliderEnabled(false);
    }
    // All four lists are refreshed, not just the one picked, because the enabled flags of the
    // others may depend on the new value.
    m_hooks.program().palette().Mai_SetTextureComboStatus();
    Mai_UpdateTexComboList();
}

int TexturePaletteControls::CheckPalTexCheckBox() const
{
    // isHidden looks at the box's own state, so the box still counts when only a parent widget has
    // been hidden.
    if (m_check->isHidden() || !m_check->isEnabled())
        return 0;
    const PaletteRequests &palette = m_hooks.program().palette();
    if (!palette.navigationPanelShown())
        return 0;
    const QString step = palette.navigationStep();
    bool roof = false;
    if (step == QLatin1StringView("EXMT_ROOF"))
        roof = true;
    else if (step != QLatin1StringView("EXMT_EXTR"))
        return 0;
    // Only a full tick gives 1. A grey box has the value 2 here and is answered like an unticked
    // one: during the roof step it yields 3, during the wall step 2.
    if (checkValue(*m_check) == 1)
        return 1;
    return roof ? 3 : 2;
}

void TexturePaletteControls::closeFormWindow()
{
    Pal_TexForm &form = m_hooks.texForm();
    if (form.isVisible())
        form.hide();
}

void TexturePaletteControls::PalTexCheck_Click()
{
    m_hooks.texForm().InitForm();
    closeFormWindow();
    // The lists show what the answer imposed.
    Mai_UpdateTexComboList();
}

void TexturePaletteControls::PalTexCheckImage_Click()
{
    if (!m_check->isEnabled())
        return;
    // The value is read once before any change, so the two branches cannot undo each other. A grey
    // box matches neither branch, yet the click handler below still runs for it.
    const int value = checkValue(*m_check);
    if (value == 0)
        m_check->setCheckState(Qt::Checked);
    else if (value == 1)
        m_check->setCheckState(Qt::Unchecked);
    PalTexCheck_Click();
}

void TexturePaletteControls::GetPalTexAllParam()
{
    // A second call before the values are put back must not overwrite the first set, which holds
    // the settings from before the step.
    if (m_store.full)
        return;
    const Pal_TexForm &f = m_hooks.texForm();
    // Filled by position, so this order must follow the members of TextureDropStore. The last five
    // settings share one type, and swapping two of them would still compile. The final true marks
    // the store as full.
    m_store = TextureDropStore{f.Pal_method,      f.Pal_rotate,         f.Pal_reverse,      f.Pal_modulation,
                               f.Pal_HDiv,        f.Pal_VDiv,           f.Pal_UseDefalut,   f.Pal_ObjectIndex,
                               f.Pal_DirectionIndex, f.Pal_MethodIndex, f.Pal_SizeIndex,    true};
    f.PaletteRegSet();
}

void TexturePaletteControls::SetPalTexAllParam()
{
    if (!m_store.full)
        return;
    Pal_TexForm &f = m_hooks.texForm();
    // InitForm has to run before the assignments, since whatever it sets among these values is
    // then replaced by the stored ones.
    f.InitForm();
    const TextureDropStore &s = m_store;
    f.Pal_method = s.Pal_method;
    f.Pal_rotate = s.Pal_rotate;
    f.Pal_reverse = s.Pal_reverse;
    f.Pal_modulation = s.Pal_modulation;
    f.Pal_HDiv = s.Pal_HDiv;
    f.Pal_VDiv = s.Pal_VDiv;
    f.Pal_UseDefalut = s.Pal_UseDefalut;
    f.Pal_ObjectIndex = s.Pal_ObjectIndex;
    f.Pal_DirectionIndex = s.Pal_DirectionIndex;
    f.Pal_MethodIndex = s.Pal_MethodIndex;
    f.Pal_SizeIndex = s.Pal_SizeIndex;
    f.PaletteRegSet();
    // Frees the store for the next step; until then GetPalTexAllParam would do nothing.
    m_store.full = false;
    // InitForm ran while the step was still on and may have fixed target and
    // method for it; left as they are, a texture bank could never offer its
    // own choices again. The enabling follows the values put back.
    f.Pal_ObjectCantChange = false;
    f.Pal_MethodCantChange = false;
    m_hooks.program().palette().Mai_SetTextureComboStatus();
    Mai_UpdateTexComboList();
}

void TexturePaletteControls::TexPalImage_MouseMove()
{
    for (int button : {1, 3}) {
        // The flag limits the work to the first move after a hover; later moves over the
        // background find it false and skip the button.
        if (!PaletteButtonHover[std::size_t(button)])
            continue;
        if (clearHoverPicture)
            clearHoverPicture(button);
        PaletteButtonHover[std::size_t(button)] = false;
    }
}

bool TexturePaletteControls::eventFilter(QObject *watched, QEvent *event)
{
    // Both cases only listen: the event is passed on to the base class afterwards, so the label
    // and the picture still get their normal handling.
    if (watched == m_checkImage && event->type() == QEvent::MouseButtonPress)
        PalTexCheckImage_Click();
    else if (watched == m_panel.Pic_SEL(1) && event->type() == QEvent::MouseMove)
        TexPalImage_MouseMove();
    return QObject::eventFilter(watched, event);
}

} // namespace sora
