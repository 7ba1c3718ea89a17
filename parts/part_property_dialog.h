#pragma once
// Prt_AllocateForm, "パーツプロパティ": the numeric editor of one part. It
// edits the part's name, position, rotation and size through the dialogs'
// edit record (Preview and OK apply it, Restore and Cancel take the saved
// copy back), switches its lock and display at once, carries its
// compatibility record through unchanged, edits the maker data of its
// instance group's attribute record (and opens the maker's product page), and
// re-runs the wizard or plug-in that made it.
//
// The dialog is modeless: the selection may change while it is open. It stays
// with the part it was opened for, and everything it reads and writes is that
// part's.

#include "core/dialogs/edit_dialog_protocol.h"
#include "panes/selection_name_offset.h"
#include "parts/part_compatibility.h"
#include "parts/part_property_hooks.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace sora {

class EditDialogButtons;
class MessagePresenter;
class PartSwitches;
class ShownNumberBox;
struct EnvironmentValues;
struct WorkingState;

class PartPropertyDialog : public QDialog, private EditDialogSteps {
    Q_OBJECT
public:
    /// What the dialog works with; none is owned, all outlive the dialog.
    struct Services {
        WorkingState &state;                 ///< g_SizeTiltDrag, the selection, g_DocumentModified
        const EnvironmentValues &environment; ///< the length format and the smallest length
        SelectionNameOffset &nameOffset;     ///< the dialogs' edit record and its saved copy
        const PartSwitches &switches;
        MessagePresenter &messages;          ///< the range messages of the number boxes
    };

    /// The dialog of `part`, not yet shown (see open()).
    PartPropertyDialog(Services services, PartPropertyHooks hooks, int part, QWidget *parent = nullptr);
    ~PartPropertyDialog() override;

    /// InitAllocateDialog, then the dialog is shown, modeless. After OK or
    /// Cancel it hides and deletes itself (later, from the event loop).
    void openEditing();
    /// True from openEditing() until OK, Cancel or closing ended it (g_PlacementEditor).
    bool isEditing() const { return m_protocol.isOpen(); }
    /// The part the dialog edits.
    int part() const { return m_part; }

    /// Prt_SetData: the name, size, position and rotation boxes show the edit
    /// record (after a mouse edit of the part while the dialog is open).
    void Prt_SetData() { showValues(); }

    /// The buttons, for the commands that press them.
    EditDialogProtocol &protocol() { return m_protocol; }
    EditDialogButtons &buttons() const { return *m_buttons; }
    /// The boxes and switches (0, 1, 2: X, Y, Z).
    QLineEdit &nameBox() const { return *m_name; }
    QLineEdit &sizeBox(int axis) const;
    QLineEdit &positionBox(int axis) const;
    QLineEdit &rotationBox(int axis) const;
    QCheckBox &lockCheck() const { return *m_lock; }
    QCheckBox &displayCheck() const { return *m_display; }
    QCheckBox &sizeTiltCheck() const { return *m_sizeTilt; }
    QPushButton &wizardButton() const { return *m_wizard; }
    /// URLText(0..4): maker, name, model number, price, remark.
    QLineEdit &makerBox(int index) const;
    /// AtrSw "集計対象にする(&K)": the record's tally switch.
    QCheckBox &tallyCheck() const { return *m_tally; }
    /// GoCGICmd "製品情報ページを開く(&O)...".
    QPushButton &productPageButton() const { return *m_productPage; }
    /// The compatibility record OK writes back.
    const PelnorParamRecord &compatibility() const { return m_compatibility; }

    /// Escape: Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ---- the protocol's steps
    void saveValues() override;
    void showValues() override;
    void readControls() override;
    void applyValues() override;
    void recallSaved() override;
    void previewed() override;
    void finished(bool accepted) override;

    void buildControls();
    void buildMakerControls(QVBoxLayout &layout);

    // ---- the maker data of the part's attribute record
    void FindPartAttribute(int part);
    void LoadMakerData(int part);
    void ShowMakerData();
    void RestoreMakerData();
    void BuildAttributeText();
    void StoreMakerData();
    void URLText_Change(int index);
    void GoCGICmd_Click();
    /// GoCGICmd follows the maker and name boxes; without an address it
    /// stays disabled and says why.
    void updateProductPageButton();
    void initSwitches();
    void initWizardButton();
    void wizardClicked();
    bool partAlive() const;
    /// The walls' openings fitted around the part (wall-opening mode); the
    /// part takes the turned rotation.
    void fitWalls();
    /// The part's own extent per axis (0 without one).
    Vector3 extent() const;
    /// The dialog is hidden and goes (Form_QueryUnload, Form_Unload).
    void unload();
    /// OK leaves an undo record: the part's offset from before the dialog.
    void rememberOffsetForUndo();
    void leavePropertyState();

    Services m_s;
    PartPropertyHooks m_hooks;
    int m_part;
    EditDialogProtocol m_protocol{*this};
    PelnorParamRecord m_savedCompatibility;
    PelnorParamRecord m_compatibility;
    /// The maker data as read when the dialog opened (or as built for OK).
    struct MakerData {
        int part = -1;
        int group = -1;     ///< the part's instance group, -1 none
        int attribute = -1; ///< the group's record, -1 none (-2: not to be touched)
        int status = -1;    ///< of Qvi_GetAttribute; -1 when there is no record
        QString text;       ///< the attribute text
        QString maker;
        int tally = 0;
    } m_maker;
    QString m_productId;
    bool m_listedAtLoad = false;
    int m_wizardId = -1;

    QLineEdit *m_name = nullptr;
    std::array<QLineEdit *, 3> m_sizeEdits{};
    std::array<QLineEdit *, 3> m_positionEdits{};
    std::array<QLineEdit *, 3> m_rotationEdits{};
    std::array<std::unique_ptr<ShownNumberBox>, 3> m_sizes;
    std::array<std::unique_ptr<ShownNumberBox>, 3> m_positions;
    std::array<std::unique_ptr<ShownNumberBox>, 3> m_rotations;
    QCheckBox *m_lock = nullptr;
    QCheckBox *m_display = nullptr;
    QCheckBox *m_sizeTilt = nullptr;
    QPushButton *m_wizard = nullptr;
    std::array<QLineEdit *, 5> m_makerEdits{};
    QCheckBox *m_tally = nullptr;
    QPushButton *m_productPage = nullptr;
    EditDialogButtons *m_buttons = nullptr;
};

} // namespace sora
