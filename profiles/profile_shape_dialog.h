#pragma once
// The frame of the profile shapes' property dialogs (solid of revolution,
// extrusion, sweep) over the shape dialogs' own: the section switch, the
// picture of the profile ("断面形状") and "断面編集", which runs the section
// editor modally on the shared profile arrays. The dialog fills those
// arrays from the engine when it loads and keeps a copy that Restore and
// Cancel go back to; the engine sees the profile at Preview and OK (or at
// the section editor's own Preview). Enter in a number box is swallowed and
// handled as leaving it.

#include "profiles/profile_shape_owner.h"
#include "shapes/shape_property_dialog.h"

class QPushButton;

namespace sora {

class ProfilePicture;
class SectionTypeFrame;
struct ProfileArrays;

class ProfileShapeDialog : public ShapePropertyDialog, public ProfileShapeOwner {
    Q_OBJECT
public:
    ~ProfileShapeDialog() override;

    int profileShapeType() const override { return shapeType(); }
    QWidget &ownerWindow() override { return *this; }
    bool applyProfileToShape() override;

    ProfilePicture &profilePicture() const { return *m_picture; }
    SectionTypeFrame &sectionFrame() const { return *m_section; }
    QPushButton &editButton() const { return *m_edit; }
    /// SectionFlag: 0 "無し", 1 "有り".
    int sectionFlag() const { return m_sectionFlag; }

    /// EditCmd: the section editor, modal; when it returns the controls are
    /// read and the picture shows the profile the editor left.
    void EditCmd_Click();

protected:
    ProfileShapeDialog(const QString &caption, const std::array<QString, 3> &sizeCaptions, Services services,
                       ShapeDialogHooks hooks, ProfileArrays &arrays);

    ProfileArrays &arrays() const { return m_arrays; }
    /// Where a type's own controls go, left of the section frame.
    QVBoxLayout &typeArea() const { return *m_typeArea; }

    // ---- the type's part
    /// The counts, then the parameters and the arrays from the engine, into
    /// the type's fields (the section flag into `sectionFlag`).
    virtual void loadFromEngine(int &sectionFlag) = 0;
    /// One set call with the type's fields as `fromControls` says (the
    /// fields, or the controls as they stand now), `sectionFlag` and the
    /// arrays; false when the engine refused it and left the shape as it was.
    virtual bool storeToEngine(int sectionFlag, bool fromControls) = 0;
    /// The type's fields into their saved copies and back.
    virtual void keepTypeFields() {}
    virtual void restoreTypeFields() {}
    /// The type's controls into its fields, and its fields into its controls.
    virtual void readTypeControls() {}
    virtual void showTypeControls() {}
    /// Before the section editor opens.
    virtual void beforeSectionEditor() {}

    void Mdl_LoadParam() override;
    /// Mdl_KeepParam: the fields and the profile (count, points, flags) into the saved copies.
    void Mdl_KeepParam();
    void Mdl_RestoreParam() override;
    void Mdl_StoreParam() override { storeToEngine(m_sectionFlag, false); }
    /// Preview's and OK's store: a record the engine refuses is told, and
    /// the dialog keeps the edit.
    bool storeEdited() override;
    /// Whether the refused record may be the route's too.
    virtual bool hasRoute() const { return false; }
    void readParameters() override;
    void showParameters() override;

    void changeEvent(QEvent *event) override;

private:
    void buildProfileControls();

    ProfileArrays &m_arrays;
    int m_sectionFlag = 0;
    int m_savedSectionFlag = 0;
    QVBoxLayout *m_typeArea = nullptr;
    SectionTypeFrame *m_section = nullptr;
    ProfilePicture *m_picture = nullptr;
    QPushButton *m_edit = nullptr;
};

} // namespace sora
