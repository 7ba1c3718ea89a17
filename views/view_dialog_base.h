#pragma once
// What the simple and the numeric view dialog share: the list of views
// ("視点ＤＢ") with its register and delete buttons, the command row with
// the camera box, Preview, OK and Cancel, number fields that take Enter for
// themselves, the orthographic panes fitted while the dialog is open and put
// back at its close, the topmost layer, and closing by the close box as
// Cancel.

#include "views/view_dialog_services.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace sora {

class MessagePresenter;

class ViewDialogBase : public QDialog {
    Q_OBJECT
public:
    /// The list selection step, Preview, OK, Cancel and the camera box of each dialog.
    virtual void ViewNameCombo_Click() = 0;
    virtual void PreviewCmd_Click() = 0;
    virtual void OKCmd_Click() = 0;
    virtual void CancelCmd_Click() = 0;
    virtual void CameraModeCheck_Click() = 0;
    /// FillViewNameList: entry 0 the current view (chosen, its selection
    /// step run), then the registered views.
    void FillViewNameList();
    /// The list's chosen registered view deleted; the entry above is chosen
    /// (a registered view there becomes the current view); the menus and
    /// lists built anew; the document marked.
    void DeleteCmd_Click();
    /// The handle of the list's chosen entry (the current view's for entry 0).
    int shownHandle() const;

    QComboBox *ViewNameCombo() const { return m_combo; }
    QCheckBox *CameraModeCheck() const { return m_cameraMode; }
    QPushButton *OKCmd() const { return m_okCmd; }
    QPushButton *CancelCmd() const { return m_cancelCmd; }
    QPushButton *PreviewCmd() const { return m_previewCmd; }
    QPushButton *DeleteCmd() const { return m_deleteCmd; }

    void reject() override;

protected:
    ViewDialogBase(ViewDialogServices services, MessagePresenter &messages, QWidget *parent);

    /// The 視点ＤＢ frame: the list labelled `listLabel`, the register button `registerText`, the delete button `deleteText`.
    QGroupBox *buildDatabase(const QString &listLabel, const QString &registerText, const QString &deleteText);
    /// The command row: the camera box (ticked), Preview, OK (the default button) and Cancel.
    QHBoxLayout *buildCommands(const QString &okText, const QString &cancelText, const QString &previewText);
    /// A number field: Enter runs its step at once (never OK); any other key
    /// takes the default role from OK; leaving it runs its step.
    void watchField(QLineEdit *field);
    /// The step of a field, run on Enter and when it loses the focus.
    virtual void fieldStep(QLineEdit *field) = 0;
    /// The orthographic panes' centre and scale kept, then the scene fitted into them.
    void fitOrthographicPanes();
    /// The panes' centre and scale of the opening put back; the camera mark off.
    void restoreOrthographicPanes();
    /// The name dialog on the dialog's view: `writeView` writes it into a registered view.
    void registerView(std::function<void(int handle, const QString &name)> writeView);
    /// The dialog leaves the topmost layer, the parts window comes back on top, the dialog hides.
    void closeDown();
    QString lengthFormat() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    ViewDialogServices m_s;
    MessagePresenter &m_messages;
    bool m_finished = false;

    QComboBox *m_combo = nullptr;
    QPushButton *m_registerCmd = nullptr;
    QPushButton *m_deleteCmd = nullptr;
    QCheckBox *m_cameraMode = nullptr;
    QPushButton *m_okCmd = nullptr;
    QPushButton *m_cancelCmd = nullptr;
    QPushButton *m_previewCmd = nullptr;

private:
    Vector3 m_entryCentre{};
    float m_entryUnitFactor = 1;
};

/// a - b.
Vector3 VectorDifference(const Vector3 &a, const Vector3 &b);

} // namespace sora
