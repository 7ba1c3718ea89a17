#pragma once
// "その他の視点": every registered view and then the seven fixed viewpoints in
// one list. Choosing an entry shows it at once; OK keeps it and marks it in
// the tool bar's view list, Cancel puts back the view the dialog opened on,
// and the close box keeps what is shown.

#include "core/basics/view_pose.h"
#include "core/start/program_requests.h"

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;

namespace sora {

/// What the dialog asks of the window; an empty member does nothing.
struct OtherViewHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// The perspective pane and the viewpoint markers drawn again.
    std::function<void()> refreshPerspective;
};

class OtherViewDialog : public QDialog {
    Q_OBJECT
public:
    explicit OtherViewDialog(OtherViewHooks hooks, QWidget *parent = nullptr);

    /// Form_Load: keeps the current view and fills the list; the first
    /// registered view, when there is one, is chosen and shown.
    void load();
    /// ViewNameList_Click: shows entry `row`.
    void chooseRow(int row);
    /// OKCmd_Click: keeps the chosen view and marks it in the tool bar's list.
    void ok();
    /// CancelCmd_Click: the view the dialog opened on comes back.
    void cancel();

    QListWidget *viewNameList() const { return m_list; }
    /// The item data of entry `row` (a view handle, or minus a preset).
    int rowCode(int row) const;

protected:
    void done(int result) override;

private:
    OtherViewHooks m_hooks;
    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    ViewPose m_kept;
};

} // namespace sora
