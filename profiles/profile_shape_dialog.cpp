/*
 * Ties a shape's profile in the shared arrays to the dialog's controls and to the engine. Loading
 * fills the fields and arrays and then keeps a copy, showing puts the fields into the controls,
 * reading goes the other way, and storing hands the values to the engine in one call. The section
 * editor works on the same arrays and is given this dialog as their owner, whose
 * applyProfileToShape stores them while the editor is still open.
 */
#include "profiles/profile_shape_dialog.h"

#include "core/basics/call_hook.h"
#include "core/basics/control_events_pause.h"
#include "core/basics/message_presenter.h"
#include "core/start/working_state.h"
#include "panes/selection_name_offset.h"
#include "profiles/profile_arrays.h"
#include "profiles/profile_picture.h"
#include "profiles/profile_reach.h"
#include "profiles/section_editor_form.h"
#include "shapes/section_type_frame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

ProfileShapeDialog::ProfileShapeDialog(const QString &caption, const std::array<QString, 3> &sizeCaptions,
                                       Services services, ShapeDialogHooks hooks, ProfileArrays &arrays)
    : ShapePropertyDialog(caption, sizeCaptions, services, std::move(hooks))
    , m_arrays(arrays)
{
    setEnterLeavesBox(true);
    buildProfileControls();
}

ProfileShapeDialog::~ProfileShapeDialog() = default;

void ProfileShapeDialog::buildProfileControls()
{
    // The type's controls, the section frame, then the profile's picture
    // with its edit button.
    auto *row = new QHBoxLayout;
    parameterArea().addLayout(row);
    m_typeArea = new QVBoxLayout;
    row->addLayout(m_typeArea);
    m_section = new SectionTypeFrame(this);
    auto *sectionColumn = new QVBoxLayout;
    sectionColumn->addWidget(m_section);
    sectionColumn->addStretch();
    row->addLayout(sectionColumn);
    auto *pictureColumn = new QVBoxLayout;
    auto *pictureLabel = new QLabel(QStringLiteral("断面形状"), this);
    m_picture = new ProfilePicture(m_arrays, this);
    m_edit = new QPushButton(QStringLiteral("断面編集"), this);
    // Qt makes push buttons in a dialog autoDefault, and Enter could then press this one.
    m_edit->setAutoDefault(false);
    pictureColumn->addWidget(pictureLabel);
    pictureColumn->addWidget(m_picture);
    pictureColumn->addWidget(m_edit);
    pictureColumn->addStretch();
    row->addLayout(pictureColumn);

    connect(m_section, &SectionTypeFrame::clicked, this, [this] {
        // showParameters pauses control events while it sets the flag, so a value shown by the
        // program does not count as an edit.
        if (m_s.state.g_ControlEventsEnabled != 0)
            edited();
    });
    connect(m_edit, &QPushButton::clicked, this, [this] { EditCmd_Click(); });
}

// ---------------------------------------------------------------- the arrays

void ProfileShapeDialog::Mdl_LoadParam()
{
    loadFromEngine(m_sectionFlag);
    Mdl_KeepParam();
}

void ProfileShapeDialog::Mdl_KeepParam()
{
    keepTypeFields();
    m_savedSectionFlag = m_sectionFlag;
    // Whatever size the arrays were left in, they hold the count in use.
    m_arrays.resizeProfile(m_arrays.g_ProfileCount);
    // KeepUsed copies no more than the vectors hold, which is why the resize comes first. With 5
    // points in use the copy gets 6 entries, the last one spare.
    m_arrays.keepProfile();
}

void ProfileShapeDialog::Mdl_RestoreParam()
{
    // Only the fields and arrays go back here; showParameters brings the controls into line, and
    // the engine sees the values at a store.
    restoreTypeFields();
    m_sectionFlag = m_savedSectionFlag;
    m_arrays.restoreProfile();
}

void ProfileShapeDialog::readParameters()
{
    readTypeControls();
    m_sectionFlag = m_section->value();
}

void ProfileShapeDialog::showParameters()
{
    showTypeControls();
    {
        ControlEventsPause pause(m_s.state.g_ControlEventsEnabled);
        m_section->setValue(m_sectionFlag);
    }
    m_picture->update();
}

// ---------------------------------------------------------------- the section editor

void ProfileShapeDialog::EditCmd_Click()
{
    if (!isEditing())
        return;
    beforeSectionEditor();
    {
        SectionEditorForm editor({m_arrays, *this, m_s.messages, m_s.environment, m_hooks});
        editor.exec();
    }
    // The modal loop handles events, so editing may have ended while the editor was open; the
    // controls are not read then.
    if (!isEditing())
        return;
    // The profile may have changed: Restore goes back to the opening's.
    edited();
    Mdl_ReadForm();
    m_picture->update();
}

bool ProfileShapeDialog::applyProfileToShape()
{
    if (!isEditing())
        return false;
    // The controls count here, not the fields, because EditCmd_Click reads them into the fields
    // only after the editor has closed. The name offset is restored only once the engine has taken
    // the record.
    if (!storeToEngine(m_section->value(), true))
        return false;
    m_s.nameOffset.restoreNameOffsetTo({-1, model(), shape()});
    return true;
}

bool ProfileShapeDialog::storeEdited()
{
    if (storeToEngine(m_sectionFlag, false))
        return true;
    // The text names the first cause that applies: the profile's reach, then the route's if the
    // type has one, then a plain refusal.
    m_s.messages.show(askHook(m_hooks.productTitle, QString()), RefusedEditText(m_arrays, hasRoute()),
                      MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
    return false;
}

void ProfileShapeDialog::changeEvent(QEvent *event)
{
    // Back from the section editor: the picture follows the arrays.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_picture->update();
    ShapePropertyDialog::changeEvent(event);
}

} // namespace sora
