#pragma once
// Viw_NameForm "視点登録": the modal dialog that names a view to register.
// "追加" registers a new view under a name that is neither a registered
// view's name nor one the program reserves; "上書き" writes over the
// registered view of that name (or, opened from a view dialog on a
// registered view, over that view under the new name). Forbidden choices
// are prevented by disabling the buttons.
//
// What is written is the current view when the dialog comes from the menu
// command, the open view dialog's view when it comes from that dialog.

#include "views/view_dialog_services.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sora {

/// True for the names the program keeps for itself: "現在の視点" and the
/// fixed views "NRX上面図", "NRX左側面図", "NRX右側面図", "NRX背面図",
/// "NRX正面図" (exact comparison).
bool IsReservedViewName(const QString &name);
/// Viw_FindViewByName: the handle of the first registered view (in store
/// order) named `name`, or -1.
int Viw_FindViewByName(const QString &name);

/// Where the name dialog was opened from and what it writes.
struct ViewNameSource {
    /// True when a view dialog (simple or numeric) opened the name dialog.
    bool fromViewDialog = false;
    /// Writes the view to register into registered view `handle` under
    /// `name`. Empty: the current view is written.
    std::function<void(int handle, const QString &name)> writeView;
    /// The handle of the view the open view dialog shows (its list's entry).
    std::function<int()> shownHandle;
    /// The open view dialog lowered from (false) or raised to (true) the topmost layer.
    std::function<void(bool topmost)> keepViewDialogOnTop;
};

class Viw_NameForm : public QDialog {
    Q_OBJECT
public:
    /// The load steps run here: the parts window and an open view dialog
    /// leave the topmost layer until the dialog closes.
    Viw_NameForm(ViewDialogServices services, ViewNameSource source, QWidget *parent = nullptr);
    ~Viw_NameForm() override;

    /// Form_Activate: the buttons set for the name shown; call after NameText is filled.
    void Form_Activate();
    void NameText_Change();
    void NewCmd_Click();
    void OverwriteCmd_Click();
    void CancelCmd_Click();

    /// The handle written by 追加 or 上書き; -1 when nothing was written.
    int writtenHandle() const { return m_written; }
    /// 0 when a view dialog's registered view may be overwritten under a new name, else -1.
    int overwriteTarget() const { return m_overwriteTarget; }

    QLabel *CaptionLabel() const { return m_caption; }
    QLineEdit *NameText() const { return m_name; }
    QPushButton *NewCmd() const { return m_newCmd; }
    QPushButton *OverwriteCmd() const { return m_overwriteCmd; }
    QPushButton *CancelCmd() const { return m_cancelCmd; }

    void reject() override;
    /// Form_QueryUnload: the parts window and an open view dialog topmost again.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void writeView(int handle, const QString &name);
    /// The menu's and the tool bar's lists of views built anew, the list
    /// showing the registered view named `name`.
    void showInViewMenus(const QString &name);

    ViewDialogServices m_s;
    ViewNameSource m_source;
    int m_overwriteTarget = -1;
    int m_written = -1;
    bool m_activated = false;
    bool m_finished = false;

    QLabel *m_caption = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_newCmd = nullptr;
    QPushButton *m_overwriteCmd = nullptr;
    QPushButton *m_cancelCmd = nullptr;
};

} // namespace sora
