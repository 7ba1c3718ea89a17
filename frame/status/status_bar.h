#pragma once
// frame/status: the status bar's panels and the texts they show.
//
// The main window's status bar panels, in display order: "Message",
// "CurrentParts", "Status1", "Status2", "Status3", "GridInterval",
// "BaseSize". This class owns the panels and is the only writer of them.

#include "core/services/asset_locator.h"
#include "frame/status/command_help_texts.h"
#include "frame/status/status_panel_inputs.h"

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QStatusBar;

namespace sora {

class StatusBarPanels {
public:
    /// Adds the seven panels to `bar` (which must outlive this object; the
    /// panels' widgets belong to the bar). Status icons are read through
    /// `assets` from "bitmap/status/<key>.png".
    explicit StatusBarPanels(QStatusBar &bar, AssetLocator assets = AssetLocator());

    /// The panel keys in display order.
    static QStringList panelKeys();

    /// Writes `text` into the "Message" panel and repaints the bar at once,
    /// so the text is visible during a long operation that follows.
    void ShowStatusMessage(const QString &text);
    /// Shows the help text of command key `key` (CommandHelpText with
    /// `state`); a key without a text clears the message.
    void ShowCommandHelp(const QString &key, const CommandHelpState &state);
    /// "GridInterval": the engine's grid interval with the display unit.
    void Mai_PrintGridInterval();
    /// "BaseSize": the engine's base size with the display unit.
    void Mai_PrintBaseSize();
    /// After a program-state change: the editing level in "CurrentParts",
    /// and the mode, tool or selection and perspective-tool icons in
    /// "Status1".."Status3". A state without its own icons leaves them.
    void UpdateStatusPanels(int state, const StatusPanelInputs &inputs);

    /// The text of panel `key`; empty for an unknown key.
    QString panelText(const QString &key) const;
    /// The key of the icon panel `key` shows ("walk", "null"); empty when
    /// none has been set yet or the panel is unknown.
    QString panelIcon(const QString &key) const;
    /// The display attribute of panel `key`: 2 raised and fitted to a name,
    /// 0 plain.
    int panelAttribute(const QString &key) const;

private:
    struct Panel {
        QFrame *frame = nullptr;   ///< the panel, owned by the status bar
        QLabel *picture = nullptr; ///< the icon, hidden until one is set
        QLabel *label = nullptr;   ///< the text
        QString icon;
        int attribute = 0;
    };

    void setText(const QString &key, const QString &text);
    void setIcon(const QString &key, const QString &iconKey);
    void setAttribute(const QString &key, int attribute);
    QPixmap iconPicture(const QString &iconKey);
    void updateViewTools(int state, const StatusPanelInputs &inputs);
    void updateSelection(const StatusPanelInputs &inputs);
    void updateShape(const StatusPanelInputs &inputs);

    QStatusBar &m_bar;
    AssetLocator m_assets;
    QHash<QString, Panel> m_panels;
    QHash<QString, QPixmap> m_pictures;
};

} // namespace sora
