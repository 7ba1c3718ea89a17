#pragma once
// How the fatal-error path shows its message. The program uses a message
// box; tests install a presenter that records the text instead.

#include <QString>

namespace sora {

class FatalErrorPresenter {
public:
    virtual ~FatalErrorPresenter() = default;
    /// Shows the error to the user and returns once it has been acknowledged.
    virtual void showError(const QString &title, const QString &text) = 0;
};

/// A modal message box with an exclamation icon and an OK button; without
/// a QApplication (a failure before the windows exist) the text goes to the
/// standard error stream.
class MessageBoxFatalErrorPresenter : public FatalErrorPresenter {
public:
    void showError(const QString &title, const QString &text) override;
};

} // namespace sora
