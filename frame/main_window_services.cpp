#include "main_window_services.h"

#include "frame/command.h"
#include "frame/command_registry.h"
#include "frame/main_window.h"
#include "frame/window_caption.h"
#include "core/main_initialisation.h"
#include "core/program_context.h"
#include "core/progress_message.h"
#include "panes/pane_surface.h"
#include "qvi.h"

#include <QApplication>
#include <QFileDialog>
#include <QLayout>
#include <QScreen>
#include <QStatusBar>

namespace sora {

namespace {

/// Which panes a layout shows: 0 front, 1 side, 2 top, 3 perspective only,
/// 4 all four, 5 top view and perspective.
bool layoutShowsPane(int layout, int pane)
{
    switch (layout) {
    case 4: return true;
    case 5: return pane == 2 || pane == 3;
    default: return pane == layout;
    }
}

} // namespace

MainWindowServices::MainWindowServices(MainWindow &window, ProgramContext &context)
    : m_window(window)
    , m_c(context)
{
}

void MainWindowServices::Opn_LoadStatus(int percent, const QString &)
{
    if (m_c.start.g_BridgeMessageActive && m_c.g_BridgeMessage())
        m_c.g_BridgeMessage()->SetProgressPos(progressPositionFrom(m_c.start.ProgressBase, percent));
}

QSize MainWindowServices::paneSize(int pane) const
{
    const PaneSurface *p = m_window.drawAreaPicture(pane);
    return p ? p->size() : QSize();
}

void MainWindowServices::applyPaneLayout(int layout)
{
    if (layout < 0 || layout > 5)
        layout = 4;
    for (int pane = 0; pane < MainWindow::PaneCount; ++pane)
        if (PaneSurface *p = m_window.drawAreaPicture(pane))
            p->setVisible(layoutShowsPane(layout, pane));
}

int MainWindowServices::programState() const { return m_c.g_ProgramState; }

void MainWindowServices::SetProgramState(int state)
{
    m_c.g_ProgramState = state;
    updateCaption();
}

void MainWindowServices::updateCaption()
{
    m_window.setWindowTitle(MainWindowCaption(m_c.start.g_ProductTitle, m_c.state.g_CurrentFilePath,
                                              m_c.state.g_DocumentModified, m_c.start.g_StartMode));
}

void MainWindowServices::ShowStatusMessage(const QString &text) { m_window.statusBar()->showMessage(text); }

void MainWindowServices::setMenuCaption(const QString &menuName, const QString &caption)
{
    if (Command *c = m_window.commands().find(menuName))
        c->setCaption(caption);
}

void MainWindowServices::setMenuChecked(const QString &menuName, bool checked)
{
    if (Command *c = m_window.commands().find(menuName))
        c->setChecked(checked);
}

void MainWindowServices::setMenuEnabled(const QString &menuName, bool enabled)
{
    if (Command *c = m_window.commands().find(menuName))
        c->setEnabled(enabled);
}

void MainWindowServices::hideWindow() { m_window.hide(); }
void MainWindowServices::showWindow()
{
    if (!m_placed) {
        // The first show: the window takes its stored place and size, and the
        // orthographic panes are fitted to their real sizes.
        m_placed = true;
        const QRect placed = m_c.startEnvironment.normalWindowRect;
        if (placed.isValid())
            m_window.setGeometry(placed);
        m_window.show();
        if (m_window.layout())
            m_window.layout()->activate();
        setClippingVolumes();
        Qvi_ViewWholeOrthogonal(1);
    } else {
        m_window.show();
    }
    RefreshPanes();
}
bool MainWindowServices::isWindowVisible() const { return m_window.isVisible(); }

int MainWindowServices::windowColorDepth() const
{
    const QScreen *screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
}

void MainWindowServices::setBusyCursor(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busy;
    } else {
        while (m_busy > 0) {
            QApplication::restoreOverrideCursor();
            --m_busy;
        }
    }
}

void MainWindowServices::setClippingVolumes()
{
    int s[8];
    for (int pane = 0; pane < 4; ++pane) {
        const QSize size = paneSize(pane);
        s[2 * pane] = size.width();
        s[2 * pane + 1] = size.height();
    }
    Qvi_SetClippingVolume(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
}

void MainWindowServices::RefreshPanes()
{
    setClippingVolumes();
    for (int pane : {3, 0, 1, 2})
        if (const PaneSurface *p = m_window.drawAreaPicture(pane); p && p->isVisible())
            Qvi_Draw(pane);
}

void MainWindowServices::RefreshByChange(int) { RefreshPanes(); }

void MainWindowServices::Mai_ResizeSplit() { RefreshPanes(); }

QPoint MainWindowServices::windowPosition() const { return m_window.pos(); }

void MainWindowServices::Mai_NewFile()
{
    WorkingState &st = m_c.state;
    st.g_CurrentFilePath.clear();
    st.g_CurrentFileComment.clear();
    st.g_CurrentFileFlags = 0;
    st.g_DocumentModified = 0;
    Qvi_ViewInitialize();
    setClippingVolumes();
    Qvi_ViewWholePerspective(1, 0, 1.0f);
    Qvi_ViewWholeOrthogonal(1);
    // The two lights every new document starts with.
    Qvi_TurnLights(0);
    QString name;
    for (int light = Qvi_GetTopLightIndex(name); light >= 0; light = Qvi_GetTopLightIndex(name))
        Qvi_DelLight(light);
    const struct {
        const char *name;
        float level;
        float elevation, direction;
    } lights[] = {{"デフォルト光源", 0.431f, 45, -60}, {"補助光源", 0.235f, 30, 120}};
    for (const auto &l : lights) {
        const int index = Qvi_CreateLight();
        qv::LightRecord r;
        r.colour = r.secondColour = {l.level, l.level, l.level};
        r.elevation = l.elevation;
        r.direction = l.direction;
        r.type = 0;
        QString lightName = QString::fromUtf8(l.name);
        Qvi_SetLight(index, r, lightName);
        Qvi_OnLight(index);
    }
    updateCaption();
    RefreshPanes();
}

bool MainWindowServices::Mai_OpenFileByPath(const QString &path, int kind)
{
    int width = 0, height = 0, bits = 0, offset = 0;
    const bool withPreview = Qvi_GetBmpSize(path, width, height, bits, offset) == 0;
    QString comment;
    int flags = 0;
    setBusyCursor(true);
    ShowStatusMessage(QStringLiteral("データ読み込み中．．．しばらくお待ち下さい"));
    const int r = Qvi_LoadFile(-1, path, comment, withPreview ? offset : 0, flags);
    setBusyCursor(false);
    if (r != 0) {
        ShowStatusMessage(QStringLiteral("読み込みに失敗しました"));
        return false;
    }
    WorkingState &st = m_c.state;
    st.g_CurrentFilePath = kind == 1 ? QString() : path;
    st.g_CurrentFileComment = comment;
    st.g_CurrentFileFlags = flags;
    st.g_DocumentModified = kind == 1 ? 1 : 0;
    setClippingVolumes();
    Qvi_TurnLights(1);
    ShowStatusMessage(QStringLiteral("読み込みを終了しました"));
    updateCaption();
    RefreshPanes();
    return true;
}

void MainWindowServices::OpenMenu_Click()
{
    const QString path = QFileDialog::getOpenFileName(&m_window, QStringLiteral("開く"), QString(),
                                                      QStringLiteral("3Dファイル (*.qrm *.v3i)"));
    if (!path.isEmpty())
        Mai_OpenFileByPath(path, 0);
}

void MainWindowServices::setWindowEnabled(bool enabled) { m_window.setEnabled(enabled); }

} // namespace sora
