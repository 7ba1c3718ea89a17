#pragma once
// Prt_NameForm, "新規パーツの作成": names a new child part and makes it. The
// part starts at the centre of the views with no rotation and unit size and
// becomes the current editing level; in floor mode it also becomes the layer
// that receives new objects. The dialog is modal and used once.

#include "core/start/program_requests.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;

namespace sora {

struct WorkingState;

/// What making a child part asks of the rest of the program; an empty hook is skipped.
struct NewPartHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// Lev_WindowForm.SetWindowPos: -2 lowers the window from topmost, -1 makes it topmost again.
    std::function<void(int insertAfter)> SetWindowPos;
    /// Mai_PrintGridInterval and Mai_PrintBaseSize: the status bar's grid and base-size texts.
    std::function<void()> printGridAndBaseSize;
};

class Prt_NameForm : public QDialog {
    Q_OBJECT
public:
    /// `parent` is the part that receives the child; nothing: the target part
    /// (Mdl_GetTargetParts) when OK is pressed. `state` must outlive the dialog.
    Prt_NameForm(WorkingState &state, NewPartHooks hooks, std::optional<int> parent = std::nullopt,
                 QWidget *owner = nullptr);
    ~Prt_NameForm() override;

    /// createLevel: asks the name and makes a child of the target part.
    static int createLevel(WorkingState &state, const NewPartHooks &hooks);
    /// createLevelIn: asks the name and makes a child of `part`.
    static int createLevelIn(WorkingState &state, const NewPartHooks &hooks, int part);

    /// NewNameText: the new part's name, "新規パーツ" at first.
    QLineEdit &NewNameText() const { return *m_name; }
    /// The part OK made; -1 before OK, after Cancel or when there was no parent.
    int createdPart() const { return m_created; }

    /// OK: makes the part (see the class comment) and closes.
    void accept() override;
    /// Cancel, Escape and the close box: nothing is made.
    void reject() override;

private:
    int runModal();
    void makePart(int parent);

    WorkingState &m_state;
    NewPartHooks m_hooks;
    std::optional<int> m_parent;
    QLineEdit *m_name = nullptr;
    int m_created = -1;
    bool m_lowered = false;
};

} // namespace sora
