#pragma once
// Mdl_EditForm, "断面編集": the section editor, in which the profile of a
// solid of revolution, an extrusion or a sweep is drawn and edited. The
// owner dialog's edit button shows it modally; it edits the shared profile
// arrays in place. OK leaves the edited profile there for the owner's next
// Preview or OK and stores the editor's settings; its Preview writes the
// profile to the shape at once; Restore and Cancel go back to the profile
// found at opening.

#include <QDialog>

#include <memory>

namespace sora {

class MessagePresenter;
class SectionArrangement;
class ProfileShapeOwner;
class SectionMouseEditing;
class SectionPicture;
class SectionProfile;
class SectionView;
struct EnvironmentValues;
struct ProfileArrays;
struct ShapeDialogHooks;

class SectionEditorForm : public QDialog {
    Q_OBJECT
public:
    /// None is owned; all outlive the form.
    struct Services {
        ProfileArrays &arrays;                ///< the profile being edited
        ProfileShapeOwner &owner;             ///< the dialog that opened the editor
        MessagePresenter &messages;           ///< message boxes above the editor
        const EnvironmentValues &environment; ///< the bitmap folder (cursors)
        const ShapeDialogHooks &hooks;        ///< RefreshPanes, the parts window's stacking
    };

    /// Opens the editor on the shared profile (Form_Load): the owner dialog
    /// and the parts window stop being topmost, the view is fitted, the
    /// profile kept for Restore and Cancel, the settings read.
    explicit SectionEditorForm(Services services);
    ~SectionEditorForm() override;

    /// Cancel, the close box and Esc (when no zoom pick, rotate handle or
    /// arc-centre pick is armed): the profile
    /// found at opening is put back and the editor closes; nothing is stored.
    void reject() override;

    // ---- the editor's state, for the window's own parts and for tests
    const SectionProfile &profile() const;
    const SectionView &view() const;
    const SectionMouseEditing &editing() const;
    /// The arrangements, the rotate handle and the arc-centre pick.
    const SectionArrangement &arrangement() const;
    /// EditPicture.
    SectionPicture &picture() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace sora
