#pragma once
// The frame every shape property dialog shares: a small modeless window,
// topmost and without an owner, that edits one shape's name, lock, size,
// location and rotation together with the parameters of its type, with
// "OK", "プレビュー(&P)", "元に戻す(&U)" and "キャンセル".
//
//   load     the shape's name and offset go into the dialogs' edit record
//            and its saved copy, its parameters into the working record and
//            the kept one, and the controls show them;
//   Preview  every box is read (range-checked) and written to the shape;
//   Restore  the controls show the values of the load again; the shape
//            keeps the last Preview until OK or Cancel;
//   OK       as Preview, then the dialog goes and the shape stays selected;
//   Cancel   the values of the load go back to the shape; a shape that was
//            just created and never confirmed is deleted instead (its group
//            too when it held nothing else). The close box and Esc are Cancel.
//
// A type's dialog adds its controls below the frame's rows (and beside the
// buttons) and its parameter record through the Mdl_* steps. The dialog
// stays with the shape it was loaded for.

#include "core/dialogs/edit_dialog_protocol.h"
#include "shapes/shape_dialog_hooks.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace sora {

class RangeLimitedInput;

class EditDialogButtons;
class MessagePresenter;
class SelectionNameOffset;
class ShapeDialogPosition;
class ShownNumberBox;
struct EnvironmentValues;
struct WorkingState;

class ShapePropertyDialog : public QDialog, private EditDialogSteps {
    Q_OBJECT
public:
    /// What the dialogs work with; none is owned, all outlive the dialog.
    struct Services {
        WorkingState &state;                  ///< the selection, g_ShapeIsNew, g_OpenShapeDialogType
        const EnvironmentValues &environment; ///< the length format and the smallest length
        SelectionNameOffset &nameOffset;      ///< the dialogs' edit record and its saved copy
        MessagePresenter &messages;           ///< the range messages of the boxes
        ShapeDialogPosition &position;        ///< the place all shape dialogs share
    };

    /// The program states the dialog leaves behind.
    static constexpr int kNothingSelectedState = 1;
    static constexpr int kShapeSelectedState = 4;

    ~ShapePropertyDialog() override;

    /// Form_Load for shape `shape` of group `model`, then the dialog shows,
    /// modeless. After OK or Cancel it hides and deletes itself (later, from
    /// the event loop).
    void load(int model, int shape);
    /// True from load() until OK, Cancel or closing ended it.
    bool isEditing() const { return m_protocol.isOpen(); }
    int model() const { return m_model; }
    int shape() const { return m_shape; }
    /// The shape type whose dialog this is (sets g_OpenShapeDialogType at load).
    virtual int shapeType() const = 0;

    /// Mdl_SetData: every control shows the edit record and the working
    /// parameter record (after the shape was moved, turned or resized in a
    /// pane, the edit record holds its new offset).
    void Mdl_SetData();

    EditDialogProtocol &protocol() { return m_protocol; }
    EditDialogButtons &buttons() const { return *m_buttons; }
    QLineEdit &nameBox() const { return *m_name; }
    QCheckBox &lockCheck() const { return *m_lock; }
    /// The rows (0, 1, 2: X, Y, Z).
    QLineEdit &sizeBox(int axis) const;
    QLineEdit &locateBox(int axis) const;
    QLineEdit &rotateBox(int axis) const;
    QLabel &sizeLabel(int axis) const;

    /// Esc: Cancel.
    void reject() override;

protected:
    /// `caption` is the window title, `sizeCaptions` the labels of the size rows.
    ShapePropertyDialog(const QString &caption, const std::array<QString, 3> &sizeCaptions, Services services,
                        ShapeDialogHooks hooks);

    /// Where a type puts its own controls: below the rows, and in the
    /// buttons' column below the buttons.
    QVBoxLayout &parameterArea() const { return *m_parameterArea; }
    QVBoxLayout &sideArea() const { return *m_sideArea; }

    /// A number box of the type: leaving it reads the whole dialog
    /// (Mdl_ReadForm), then runs `afterRead`; typing in it is an edit.
    void watchBox(QLineEdit &box, std::function<void()> afterRead = {});
    /// A count box of the type: its range check runs when Mdl_ReadForm reads
    /// it (check()), a text that is no number giving back `value`, the
    /// working parameter it stands for.
    RangeLimitedInput *countBox(QLineEdit &box, const int &value, int minimum, int maximum);
    /// A control of the type was changed by the user: Restore becomes usable.
    void edited() { m_protocol.edited(); }
    /// Mdl_ReadForm: every control into the edit record and the working
    /// parameters, each box through its range check.
    void Mdl_ReadForm();

    // ---- the type's parameter record; the cuboid has none
    /// Mdl_LoadParam: the working record from the engine, then the kept copy.
    virtual void Mdl_LoadParam() {}
    /// Mdl_RestoreParam: the kept record into the working one.
    virtual void Mdl_RestoreParam() {}
    /// Mdl_StoreParam: the working record to the engine.
    virtual void Mdl_StoreParam() {}
    /// The type's controls into the working record (after the frame's rows).
    virtual void readParameters() {}
    /// The type's controls show the working record (after the frame's rows).
    virtual void showParameters() {}
    /// Preview's and OK's Mdl_StoreParam: false when the shape refused the
    /// parameters (the type told the user why); the dialog keeps its edit.
    virtual bool storeEdited()
    {
        Mdl_StoreParam();
        return true;
    }
    /// The panes' redraw after a Preview; all panes but the perspective by default.
    virtual void refreshAfterPreview();
    /// Enter in a watched box is swallowed and handled as leaving the box
    /// (instead of pressing the default button).
    void setEnterLeavesBox(bool on) { m_enterLeavesBox = on; }
    /// Before Preview or OK (`ok`) read the dialog: false stops the button,
    /// after the type told the user why.
    virtual bool checkBeforeApply(bool ok)
    {
        (void)ok;
        return true;
    }

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    Services m_s;
    ShapeDialogHooks m_hooks;

private:
    // ---- the protocol's steps
    void saveValues() override;
    void showValues() override { Mdl_SetData(); }
    bool mayApply(bool ok) override { return checkBeforeApply(ok); }
    void readControls() override { Mdl_ReadForm(); }
    void applyValues() override;
    bool applyEdited() override;
    void recallSaved() override;
    void previewed() override;
    void finished(bool accepted) override;

    void buildFrame(const std::array<QString, 3> &sizeCaptions);
    /// Cancel of a shape never confirmed: it goes, and its group with it
    /// when that held nothing else. True when it went.
    bool deleteNewShape();
    /// Hidden, the hierarchy window back on top, the floor tabs resumed; deleted later.
    void unload();

    int m_model = -1;
    int m_shape = -1;
    EditDialogProtocol m_protocol{*this};
    /// True while Mdl_ReadForm runs: the focus a range message takes reads nothing.
    bool m_reading = false;
    bool m_enterLeavesBox = false;
    std::vector<std::pair<QLineEdit *, std::function<void()>>> m_watched;

    QLineEdit *m_name = nullptr;
    QCheckBox *m_lock = nullptr;
    std::array<QLabel *, 3> m_sizeLabels{};
    std::array<QLineEdit *, 3> m_sizeEdits{};
    std::array<QLineEdit *, 3> m_locateEdits{};
    std::array<QLineEdit *, 3> m_rotateEdits{};
    std::array<std::unique_ptr<ShownNumberBox>, 3> m_sizes;
    std::array<std::unique_ptr<ShownNumberBox>, 3> m_locates;
    std::array<std::unique_ptr<ShownNumberBox>, 3> m_rotates;
    QVBoxLayout *m_parameterArea = nullptr;
    QVBoxLayout *m_sideArea = nullptr;
    EditDialogButtons *m_buttons = nullptr;
};

} // namespace sora
