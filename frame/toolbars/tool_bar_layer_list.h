#pragma once
// The main tool bar's layer list (item 99): a drop-down list after the bar's
// last item that offers the entries of the current mode's layer list and
// reports the entry the user chooses. It carries the name of the list it
// shows ("PartsLayerCombo" in list mode, "AllocateCombo" in floor mode), so
// that the program-state switch, which enables one of the two by name,
// reaches it.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;

namespace sora {

class ToolBar;

class ToolBarLayerList : public QObject {
public:
    /// Item number by which the program addresses the list.
    static constexpr int Item = 99;

    /// Puts the list into `bar`, which owns the drop-down list and must
    /// outlive this object; `chosen` gets the entry the user chose.
    ToolBarLayerList(ToolBar &bar, std::function<void(int entry)> chosen);

    /// Shows `entries` with `chosen` (-1 none) as the chosen one, under the
    /// list's name `name`; raises nothing.
    void show(const QString &name, const QStringList &entries, int chosen);

    QComboBox &box() const { return *m_box; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    ToolBar &m_bar;
    QComboBox *m_box;
};

} // namespace sora
