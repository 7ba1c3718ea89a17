#pragma once
// RouteForm, "動作伝播ルートの設定": the action-propagation route of one part,
// the list of parts whose actions start when the part's action is started by
// a double click (a click in the walk-through). The dialog keeps its own copy
// of the list: OK replaces the engine's list with it and marks the document
// modified, Cancel and the close box leave the engine's list alone. Parts
// already on the list and parts through which an action would come back to
// the part are refused with a warning.
//
// Shown window-modal over the main window without blocking its caller; the
// part chooser it opens is modal.

#include "actions/action_dialog_services.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace sora {

class RouteForm : public QDialog {
    Q_OBJECT
public:
    explicit RouteForm(ActionDialogServices services, QWidget *parent = nullptr);
    ~RouteForm() override;

    static QString caption() { return QStringLiteral("動作伝播ルートの設定"); }
    /// The row of one entry: the index right-aligned in four places (its
    /// last four digits when longer), " | ", the part's name.
    static QString rowText(int part);

    /// Form_Load on the route of g_SelectedParts, then shown. False (nothing
    /// shown) when no part is selected.
    bool load();
    bool isLoaded() const { return m_loaded; }
    /// The part whose route is edited.
    int part() const { return m_part; }

    void AddCommand_Click();
    void DelCommand_Click();
    void ClearCommand_Click();
    void OKCommand_Click();
    void CancelCommand_Click();

    /// RouteParts: the entries in list order.
    const std::vector<int> &RouteParts() const { return m_route; }
    QListWidget *RouteList = nullptr;
    QPushButton *AddCommand = nullptr;
    QPushButton *DelCommand = nullptr;
    QPushButton *ClearCommand = nullptr;
    QPushButton *OKCommand = nullptr;
    QPushButton *CancelCommand = nullptr;
    QLabel *Label1 = nullptr;

signals:
    /// The dialog was unloaded (OK, Cancel or the close box) and hidden.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void append(int routePart);
    void warn(const QString &text);
    void unload();

    ActionDialogServices m_s;
    std::vector<int> m_route;
    int m_part = -1;
    bool m_loaded = false;
};

} // namespace sora
