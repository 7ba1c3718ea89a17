#pragma once
// Message boxes of the program, behind one small interface so that the
// start-up and other sequences can be run by tests with scripted answers.

#include <QString>

namespace sora {

class MessagePresenter {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    /// YesNoDefaultNo: Yes and No with No preselected; YesNoCancel answers
    /// Cancel also when the box is closed; RetryCancel preselects Cancel and
    /// answers Cancel when the box is closed; OkCancel answers Cancel when
    /// the box is closed; CancelTryContinue: "キャンセル", "再実行(&T)" and
    /// "続行(&C)", answering Cancel also when the box is closed.
    enum class Buttons { Ok, YesNo, YesNoCancel, YesNoDefaultNo, RetryCancel, OkCancel, CancelTryContinue };
    enum class Answer { Ok, Yes, No, Cancel, Retry, TryAgain, Continue };

    virtual ~MessagePresenter() = default;
    /// Shows a modal box and answers the button the user chose.
    virtual Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons) = 0;
};

/// Real message boxes (QMessageBox).
class DialogMessagePresenter : public MessagePresenter {
public:
    Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons) override;
};

} // namespace sora
