/*
 * Lets the user pick a new origin for one part and try it out before accepting it. The buttons and
 * the window's own close paths go through m_protocol, and the private overrides are the steps it
 * works with. saveValues() takes the snapshot, readControls() and applyValues() lead to adjust(),
 * and recallSaved() puts the snapshot back. m_changed tells whether there is anything to put back,
 * and m_recalled keeps a recalled part from being adjusted again.
 */
#include "origin_dialog.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/dialogs/edit_dialog_buttons.h"
#include "core/start/environment_values.h"
#include "core/start/working_state.h"
#include "core/start/part_requests.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

PartOriginDialog::PartOriginDialog(WorkingState &state, const EnvironmentValues &environment, PartOriginHooks hooks,
                                   int part, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_environment(environment)
    , m_hooks(std::move(hooks))
    , m_part(part)
{
    setWindowTitle(QStringLiteral("パーツ配置基準点設定"));
    setModal(true);
    buildControls();
}

PartOriginDialog::~PartOriginDialog() = default;

QComboBox &PartOriginDialog::adjustCombo(int axis) const { return *m_combos.at(std::size_t(axis)); }

void PartOriginDialog::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("パーツの原点の位置を調整します"), this));
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    const QString captions[] = {QStringLiteral("左右方向(Ｘ軸)："), QStringLiteral("前後方向(Ｙ軸)："),
                                QStringLiteral("上下方向(Ｚ軸)：")};
    // The order of the items is the meaning of the choice: the combo index is used directly as
    // OriginCentre 0, OriginPlusEnd 1 or OriginMinusEnd 2.
    const QStringList items[] = {
        {QStringLiteral("中心"), QStringLiteral("右端（Ｘ軸＋）"), QStringLiteral("左端（Ｘ軸－）")},
        {QStringLiteral("中心"), QStringLiteral("奥（Ｙ軸＋）"), QStringLiteral("手前（Ｙ軸－）")},
        {QStringLiteral("中心"), QStringLiteral("上端（Ｚ軸＋）"), QStringLiteral("下端（Ｚ軸－）")}};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        auto *combo = new QComboBox(this);
        combo->addItems(items[axis]);
        auto *label = new QLabel(captions[axis], this);
        label->setBuddy(combo);
        grid->addWidget(label, int(axis), 0);
        grid->addWidget(combo, int(axis), 1);
        m_combos[axis] = combo;
    }
    m_buttons = new EditDialogButtons(m_protocol, this);
    layout->addWidget(m_buttons);
}

void PartOriginDialog::openEditing()
{
    m_protocol.open();
    // The walls are collected while the part still stands where it was, before adjust() can change
    // it and fit them.
    if (m_hooks.program().wallOpeningMode())
        m_hooks.program().parts().Prt_CollectWallsAtPart(m_part);
}

// While the protocol is open, Escape must go through cancel() so that the part is put back.
// finished() ends the dialog with done(), which does not call reject() again.
void PartOriginDialog::reject()
{
    if (m_protocol.isOpen())
        m_protocol.cancel();
    else
        QDialog::reject();
}

void PartOriginDialog::closeEvent(QCloseEvent *event)
{
    if (m_protocol.isOpen())
        m_protocol.cancel();
    event->accept();
}

void PartOriginDialog::keyPressEvent(QKeyEvent *event)
{
    // P and U go to Preview and Restore, each only while it can be pressed.
    if (event->modifiers() == Qt::NoModifier) {
        QPushButton *target = event->key() == Qt::Key_P   ? m_buttons->previewButton()
                              : event->key() == Qt::Key_U ? m_buttons->restoreButton()
                                                          : nullptr;
        if (target) {
            // The key moves the focus and does not press the button. A disabled button still
            // swallows the key.
            if (target->isEnabled())
                target->setFocus();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------- the protocol's steps

void PartOriginDialog::saveValues()
{
    m_choices = ReadOriginChoices();
    // Has to happen before adjust() touches the part; a snapshot taken after a Preview would make
    // Restore return to the previewed state.
    m_saved = PartContentsSnapshot::of(m_part);
    m_changed = false;
    m_recalled = false;
}

void PartOriginDialog::showValues()
{
    for (std::size_t axis = 0; axis < 3; ++axis)
        m_combos[axis]->setCurrentIndex(m_choices[axis]);
}

void PartOriginDialog::readControls()
{
    for (std::size_t axis = 0; axis < 3; ++axis)
        m_choices[axis] = m_combos[axis]->currentIndex();
    // Values freshly read from the combos end the recall, so the next applyValues() adjusts the
    // part again.
    m_recalled = false;
}

void PartOriginDialog::applyValues()
{
    // Cancel applies what recallSaved() put back, which is already on the part.
    if (!m_recalled)
        adjust();
}

void PartOriginDialog::previewed()
{
    // After a Preview there is something to restore.
    m_protocol.edited();
}

void PartOriginDialog::recallSaved()
{
    // Restore takes back what happened to the part; the choices stay as the
    // combos have them, ready for the next Preview.
    for (std::size_t axis = 0; axis < 3; ++axis)
        m_choices[axis] = m_combos[axis]->currentIndex();
    // Set ahead of the m_changed test, so that a Cancel without any Preview does not adjust the
    // part either.
    m_recalled = true;
    if (!m_changed)
        return;
    // Exactly the offsets from before the dialog: the size is not rounded again.
    m_saved.restore();
    m_changed = false;
    m_hooks.program().parts().Prt_UpdatePasteShift();
    if (m_hooks.program().wallOpeningMode())
        m_hooks.program().parts().Prt_RestoreFittedWalls();
    m_hooks.program().RefreshPanes();
}

void PartOriginDialog::finished(bool accepted)
{
    // Set before done(), which ends exec(), so the caller finds the right answer in confirmed().
    m_confirmed = accepted;
    if (accepted)
        WriteOriginChoices(m_choices);
    done(accepted ? Accepted : Rejected);
}

void PartOriginDialog::adjust()
{
    // Without a valid snapshot the change could not be taken back, so the part is left alone.
    if (!m_saved.valid() || !AdjustPartOrigin(m_part, m_choices))
        return;
    RoundPartSize(m_part, m_environment.g_LengthFormat, m_environment.g_MinLength);
    m_changed = true;
    m_hooks.program().parts().Prt_UpdatePasteShift();
    if (m_hooks.program().wallOpeningMode()) {
        OffsetTriple o;
        // The offset is read afresh because RoundPartSize() has just changed the size. It is
        // written again after the fit, so the part gets what o holds by then.
        if (ReadObjectOffset(m_part, -1, -1, o)) {
            m_hooks.program().parts().Prt_FitWalls(o.location, o.rotation, o.size);
            WriteObjectOffset(m_part, -1, -1, o);
        }
    }
    m_hooks.program().RefreshPanes();
    m_state.g_DocumentModified = 1;
}

} // namespace sora
