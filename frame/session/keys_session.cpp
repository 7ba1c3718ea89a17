#include "frame/session/keys_session.h"

#include "core/lifecycle/main_timer.h"
#include "core/start/program_context.h"
#include "frame/keys/main_window_keys.h"
#include "frame/session/draw_types_session.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/palette_session.h"
#include "frame/session/main_window.h"
#include "panes/drag_edit.h"
#include "panes/drag_edit_dialog_refresh.h"
#include "panes/mouse_dispatch.h"
#include "frame/session/shape_creation_session.h"
#include "panes/pane_keys.h"
#include "panes/pane_surface.h"
#include "panes/selection.h"
#include "parts/tree_service.h"
#include "qvi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>

namespace sora {

/// The main window's key preview. Qt hands a key to the focus widget and
/// then up its parents, so the filter acts on the first of them only: the
/// focus widget, or the main window itself when nothing has the focus.
/// Auto-repeat sends no key-up on the platform the shortcuts were made for,
/// so the key-ups of an auto-repeat are left out. Nothing is consumed.
///
/// A key-up counts only when a widget of the main window had the key's
/// press: the Esc that closes a menu, a pop-up or a dialog is pressed
/// there, and its release, which comes to the main window once the other
/// window is gone, is no key of the main window's.
class KeysSession::Filter : public QObject {
public:
    Filter(MainWindow &window, MainWindowKeys &keys) : m_window(&window), m_keys(keys)
    {
        qApp->installEventFilter(this);
    }
    ~Filter() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            || !watched->isWidgetType() || !m_window)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool inMainWindow = widget->window() == m_window;
        // The stroke begins with the press (or the shortcut look-up before
        // it) and ends with a release wherever that lands.
        if (type != QEvent::KeyRelease) {
            if (inMainWindow)
                m_pressed.insert(strokeKey(*key));
        } else if (!inMainWindow && !key->isAutoRepeat()) {
            m_pressed.remove(strokeKey(*key));
        }
        QWidget *first = QApplication::focusWidget();
        if (type == QEvent::ShortcutOverride || !inMainWindow || widget != (first ? first : m_window.data()))
            return false;
        const int keyCode = WindowsKeyCode(key->key(), key->modifiers());
        const int shift = KeyShiftBits(key->modifiers());
        if (type == QEvent::KeyPress)
            m_keys.Form_KeyDown(keyCode, shift);
        else if (!key->isAutoRepeat() && m_pressed.remove(strokeKey(*key)))
            m_keys.Form_KeyUp(keyCode, shift);
        return false;
    }

private:
    /// The key of a stroke: its scan code, which a modifier let go of
    /// before the key does not change, or its key where there is none.
    static qint64 strokeKey(const QKeyEvent &key)
    {
        return key.nativeScanCode() != 0 ? qint64(key.nativeScanCode()) << 32 : qint64(key.key());
    }

    QPointer<MainWindow> m_window;
    MainWindowKeys &m_keys;
    /// The keys pressed in the main window whose release has not come yet.
    QSet<qint64> m_pressed;
};

KeysSession::KeysSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window)
{
    DrawAreaKeyHooks pane(area.requests());
    pane.pressPane = [&area] { return int(area.mouse().state().PressPane); };
    pane.SelectNextHit = [&area] { return area.selection().SelectNextHit(); };
    pane.refreshHandleInfo = [&area] { area.drag().readHandleInfo(); };
    m_paneKeys = std::make_unique<DrawAreaKeys>(context, pane);

    MainWindowKeyHooks keys(area.requests());
    keys.openDrawTypeDialog = [&area] { area.drawTypes().openForSelectedPart(); };
    DrawAreaKeys *paneKeys = m_paneKeys.get();
    keys.DrawAreaPicture_KeyDown = [paneKeys](int p, int keyCode, int shift) {
        paneKeys->DrawAreaPicture_KeyDown(p, keyCode, shift);
    };
    keys.armSpace = [paneKeys] { paneKeys->armSpace(); };
    keys.cancelDrag = [&area] { return area.mouse().cancelEditDrag(); };
    m_windowKeys = std::make_unique<MainWindowKeys>(context, window.commands(), keys);

    m_filter = std::make_unique<Filter>(window, *m_windowKeys);
    for (int p = 0; p < MainWindow::PaneCount; ++p)
        if (PaneSurface *surface = window.drawAreaPicture(p))
            QObject::connect(surface, &PaneSurface::keyPressed, m_filter.get(),
                             [paneKeys](int index, int keyCode, int shift) {
                                 paneKeys->DrawAreaPicture_KeyDown(index, keyCode, shift);
                             });
}

KeysSession::~KeysSession() = default;

} // namespace sora
