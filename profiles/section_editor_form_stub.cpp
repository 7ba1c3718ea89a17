// Stands in for the section editor until it is built: an empty modal window.
#include "profiles/section_editor_form.h"
#include "profiles/profile_shape_owner.h"

namespace sora {

struct SectionEditorForm::Impl {};

SectionEditorForm::SectionEditorForm(Services services)
    : QDialog(&services.owner.ownerWindow())
    , d(std::make_unique<Impl>())
{
    setWindowTitle(QStringLiteral("断面編集"));
}

SectionEditorForm::~SectionEditorForm() = default;

} // namespace sora
