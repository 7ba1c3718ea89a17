/*
 * Builds the dialog's tabs and pages and runs the steps those pages register with it. Form_Load()
 * must run before each opening: it clears the finishing flag, sets the dialog's unit and calls the
 * loaders. OK runs the checks and then the updaters, Cancel runs the undo steps, and both close
 * through done(), which takes back the lowering of the parts window. Loaders and updaters are
 * looked up by group, so the order in which pages are built matters only for the cancel steps and
 * the checks.
 */
#include "options/env_main_form.h"

#include "core/basics/display_units.h"
#include "core/start/environment_values.h"
#include "options/env_auto_save_page.h"
#include "options/env_clip_page.h"
#include "options/env_display_page.h"
#include "options/env_fog_page.h"
#include "options/env_grid_page.h"
#include "options/env_joystick_page.h"
#include "options/env_other_page.h"
#include "options/env_palette_path_page.h"
#include "options/env_search_path_page.h"
#include "options/env_walk_page.h"

#include "qvi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sora {

// A row's position must match EnvPage, as the constructor uses one index for the texts, the page
// widget and the tab. A missing row would still compile and leave null texts.
const std::array<EnvTabText, EnvPageCount> EnvTabTexts{{
    {u"ｸﾞﾘｯﾄﾞ・単位・階層", "Grid", u"グリッド設定"},
    {u"自動保存", "AutoSave", u"自動保存の環境設定"},
    {u"パレット", "Palette", u"パレット設定"},
    {u"ｼｪｲﾃﾞｨﾝｸﾞ", "Shading", u"ドラッグ時のモデルの見え方"},
    {u"ｳｫｰｸｽﾙｰ", "Walk", u"ｳｫｰｸｽﾙｰ設定"},
    {u"ｼﾞｮｲｽﾃｨｯｸ", "Joystick", u"ジョイスティックの設定、調整"},
    {u"視  界", "Clipping", u"クリッピング設定"},
    {u"フォグ", "Fog", u"フォグ効果の設定"},
    {u"検索パス", "SearchPath", u"ファイル検索パスの設定"},
    {u"その他", "Other", u"その他の環境設定"},
}};

Env_MainForm::Env_MainForm(EnvDialogServices services, QWidget *parent)
    : QDialog(parent)
    , m_s(std::move(services))
{
    setObjectName(QStringLiteral("Env_MainForm"));
    setWindowTitle(QStringLiteral("環境設定"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("Env_Tab"));
    for (int page = 0; page < EnvPageCount; ++page) {
        const EnvTabText &text = EnvTabTexts[std::size_t(page)];
        auto *picture = new QWidget(m_tab);
        picture->setObjectName(QStringLiteral("PagePicture%1").arg(page));
        m_pages[std::size_t(page)] = picture;
        m_tab->addTab(picture, QString::fromUtf16(text.caption));
        m_tab->setTabToolTip(page, QString::fromUtf16(text.toolTip));
        m_tab->tabBar()->setTabData(page, QString::fromLatin1(text.key));
    }
    // Every tab shows, whole: the strip asks for the room of all ten, and
    // the dialog opens that wide.
    m_tab->setUsesScrollButtons(false);
    m_tab->setElideMode(Qt::ElideNone);
    layout->addWidget(m_tab);
    // A click beside the tabs reports -1. Clicks are used rather than changes of the current tab,
    // so setCurrentIndex() in Form_Load() does not emit pageSelected.
    connect(m_tab->tabBar(), &QTabBar::tabBarClicked, this, [this](int page) {
        if (page >= 0)
            emit pageSelected(page);
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKCmd"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &Env_MainForm::OKCmd_Click);
    connect(m_cancel, &QPushButton::clicked, this, &Env_MainForm::CancelCmd_Click);

    // Pages come last: they are handed the widgets in m_pages and the form itself to register
    // with, so both must be ready by now.
    m_grid = std::make_unique<EnvGridPage>(*this, pagePicture(EnvGridPageIndex));
    m_autoSave = std::make_unique<EnvAutoSavePage>(*this, pagePicture(EnvAutoSavePageIndex));
    m_walk = std::make_unique<EnvWalkPage>(*this, pagePicture(EnvWalkPageIndex));
    m_other = std::make_unique<EnvOtherPage>(*this, pagePicture(EnvOtherPageIndex));
    m_display = std::make_unique<EnvDisplayPage>(*this, pagePicture(EnvShadingPageIndex));
    m_clip = std::make_unique<EnvClipPage>(*this, pagePicture(EnvClippingPageIndex));
    m_fog = std::make_unique<EnvFogPage>(*this, pagePicture(EnvFogPageIndex));
    // Cancel gives back the controller's calibration, then the search folders.
    m_joystick = std::make_unique<EnvJoystickPage>(*this, pagePicture(EnvJoystickPageIndex));
    m_searchPath = std::make_unique<EnvSearchPathPage>(*this, pagePicture(EnvSearchPathPageIndex));
    m_palettePath = std::make_unique<EnvPalettePathPage>(*this, pagePicture(EnvPalettePageIndex));
}

// Defaulted here, where the page classes are complete, as the unique_ptr members need for
// deletion.
Env_MainForm::~Env_MainForm() = default;

void Env_MainForm::setGroupSteps(EnvGroup group, std::function<void()> load, std::function<void()> update)
{
    // A second call for the same group replaces the first, unlike the cancel steps and checks,
    // which add up.
    m_steps[std::size_t(group)] = {std::move(load), std::move(update)};
}

void Env_MainForm::addCancelStep(std::function<void()> step) { m_cancelSteps.push_back(std::move(step)); }

void Env_MainForm::addOkCheck(std::function<bool()> check) { m_okChecks.push_back(std::move(check)); }

void Env_MainForm::loadDialogUnit(int unit)
{
    m_unit = unit;
    if (const std::optional<LengthFormat> format = LengthFormatOf(unit)) {
        m_lengthFormat = QLatin1String(format->format);
        m_minLength = format->minimum;
    } else {
        m_lengthFormat = m_s.environment.g_LengthFormat;
        m_minLength = m_s.environment.g_MinLength;
    }
}

void Env_MainForm::switchDialogUnit(int unit)
{
    // Format and lower bound are set before the signal, so its receivers already read the new
    // ones.
    loadDialogUnit(unit);
    emit lengthUnitSwitched(unit);
}

void Env_MainForm::Form_Load()
{
    m_finishing = false;
    m_loweredTree = m_s.program().partsWindowShown();
    if (m_loweredTree && m_s.lowerPartsWindow)
        m_s.lowerPartsWindow(true);
    m_tab->setCurrentIndex(EnvGridPageIndex);
    m_ok->setDefault(true);
    // The size must be settled before centring, which uses width() and height(): an owner at x =
    // 100, 1000 wide, and a dialog 600 wide give x = 300.
    adjustSize();
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect area = owner->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    // The pages before the grid page show lengths too.
    int unit = DisplayUnitMillimetre;
    Qvi_GetUnit(unit);
    loadDialogUnit(unit);
    for (EnvGroup group : EnvLoadOrder)
        if (const auto &load = m_steps[std::size_t(group)].first)
            load();
}

void Env_MainForm::OKCmd_Click()
{
    if (m_finishing)
        return;
    // The first failing check ends the click with m_finishing still false, so the user can correct
    // the entry and press OK again.
    for (const auto &check : m_okChecks)
        if (!check())
            return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (EnvGroup group : EnvUpdateOrder)
        if (const auto &update = m_steps[std::size_t(group)].second)
            update();
    QApplication::restoreOverrideCursor();
    m_finishing = true;
    accept();
    m_s.program().RefreshAllPanes();
    m_s.program().markDocumentModified();
}

void Env_MainForm::CancelCmd_Click()
{
    if (m_finishing)
        return;
    m_finishing = true;
    for (const auto &step : m_cancelSteps)
        step();
    // Calls the base class directly: this class's reject() leads back here, where m_finishing
    // would return at once and the dialog would stay open.
    QDialog::reject();
    m_s.program().RefreshAllPanes();
}

void Env_MainForm::reject() { CancelCmd_Click(); }

void Env_MainForm::done(int result)
{
    // Reached from both OK and Cancel; clearing the flag afterwards keeps a second call from
    // running lowerPartsWindow(false) again.
    if (m_loweredTree && m_s.lowerPartsWindow)
        m_s.lowerPartsWindow(false);
    m_loweredTree = false;
    QDialog::done(result);
}

} // namespace sora
