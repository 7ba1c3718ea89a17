#pragma once
// "プラグイン選択": the chooser of the shape plug-ins, listing the installed
// ones by name with the first selected. PluginSelect shows a fresh one
// modally and hands out the chosen plug-in.

#include "output/plugin_table.h"

#include <QDialog>

class QListWidget;

namespace sora {

/// What PluginSelect hands out.
struct PluginChoice {
    QString exePath;
    QString scriptFile; ///< "~QRPLG.QRS"
    int id = 0;
    QString name;
};

class Mdl_PluginForm : public QDialog {
    Q_OBJECT
public:
    /// The table is not owned and must outlive the form; the list is filled
    /// from it at once (Form_Load).
    explicit Mdl_PluginForm(PluginTable &table, QWidget *parent = nullptr);

    /// Clears the list, adds every plug-in's name in table order and
    /// selects the first.
    void Mdl_SetPluginList();
    QListWidget *PluginNameList() const { return m_list; }

private:
    PluginTable &m_table;
    QListWidget *m_list = nullptr;
};

/// The modal chooser on a fresh form: 1 after OK with `choice` filled from
/// the chosen entry (no selection counts as the first, an index past the
/// end as the last), 0 after Cancel or the close box, or when no plug-in is
/// installed (`choice` then untouched).
int PluginSelect(PluginTable &table, QWidget *parent, PluginChoice &choice);

} // namespace sora
