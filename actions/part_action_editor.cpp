#include "actions/part_action_editor.h"

#include "core/basics/message_presenter.h"

#include <utility>

namespace sora {

QString ActionTypeText(int) { return {}; }
QString LoopItemText(int) { return {}; }

PartActionEditor::PartActionEditor(PartActionEditorHooks hooks, MessagePresenter &messages)
    : m_hooks(std::move(hooks)), m_messages(messages)
{
}

bool PartActionEditor::LoadPartAction(int) { return false; }
void PartActionEditor::RestoreOriginalAction() {}
void PartActionEditor::StorePartAction() {}
void PartActionEditor::readBaseOffset() {}
void PartActionEditor::SelectActionKey(int) {}
ActionKeyFields PartActionEditor::KeyFields() const { return {}; }
void PartActionEditor::ApplyKeyFields(const OffsetTriple &, int) {}
void PartActionEditor::ActionTypeCombo_Click(int) {}
void PartActionEditor::LoopCombo_Click(int) {}
void PartActionEditor::SoundMenu_Click() {}
void PartActionEditor::UpdatePers() {}
void PartActionEditor::KeyToPartOffset(OffsetTriple &) const {}
OffsetTriple PartActionEditor::ShowPartOffsetAsKey(const OffsetTriple &o) const { return o; }
void PartActionEditor::Prt_SetData(const OffsetTriple &) {}
void PartActionEditor::setCellSize(int, int) {}
KeyAtX PartActionEditor::FindKeyAtX(int) const { return {}; }
int PartActionEditor::SelectKeysInRange() { return 0; }
int PartActionEditor::keyX(int) const { return -1; }
bool PartActionEditor::CheckOverlappedKeys() { return true; }
int PartActionEditor::FindActionKeyByTime(double) const { return -1; }
bool PartActionEditor::FPSMenu_Click(int, int) { return false; }
int PartActionEditor::fittedScrollMaximum(int maximum) const { return maximum; }
void PartActionEditor::press(int, bool) {}
void PartActionEditor::drag(int, bool) {}
void PartActionEditor::release(int, bool) {}
void PartActionEditor::moveCursorLeft() {}
void PartActionEditor::moveCursorRight(int) {}
bool PartActionEditor::doubleClick(const OffsetTriple &) { return false; }
void PartActionEditor::deleteKeyPressed() {}
void PartActionEditor::setActionScrollX(int) {}
void PartActionEditor::ShiftMenu_Click() {}
void PartActionEditor::AddMenu_Click(const OffsetTriple &) {}
void PartActionEditor::CopyMenu_Click() {}
void PartActionEditor::CutMenu_Click() {}
void PartActionEditor::DeleteMenu_Click() {}
void PartActionEditor::PasteMenu_Click() {}
DeleteAllResult PartActionEditor::DeleteAll_Click(bool) { return DeleteAllResult::Declined; }
void PartActionEditor::StopPreview() {}
void PartActionEditor::storeOnOk() {}
void PartActionEditor::cancelEdits() {}
CloseChoice PartActionEditor::ClosePanel_Click() { return CloseChoice::Discard; }
void PartActionEditor::putPartAtBase() {}
bool PartActionEditor::IsChildOfCurrentLevel(int, int) { return false; }
void PartActionEditor::syncPartPose() {}
void PartActionEditor::clearRange() {}
void PartActionEditor::insertKey(int, const ActionKey &) {}
void PartActionEditor::removeKeys(int, int) {}
void PartActionEditor::copySelection() {}
void PartActionEditor::deleteSelection() {}
void PartActionEditor::dragKey(int, bool) {}
void PartActionEditor::dragRange(int, bool) {}
bool PartActionEditor::ask(const QString &, const QString &, bool) { return false; }

} // namespace sora
