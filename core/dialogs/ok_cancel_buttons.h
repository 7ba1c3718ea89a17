#pragma once
// The "OK" (the default button, named OKCmd) and "キャンセル" (CancelCmd) row of
// the small modal dialogs, wired to the dialog's own accept() and reject(),
// and the dialogs' other named push buttons.

class QBoxLayout;
class QDialog;
class QPushButton;
class QString;
class QWidget;

namespace sora {

/// Adds the row at the end of `layout`.
void addOkCancelButtons(QDialog &dialog, QBoxLayout &layout);

/// A push button named `name` with `caption`, added to `layout`; it is no
/// default button, so Enter goes to the dialog's own.
QPushButton *addNamedButton(QWidget *parent, QBoxLayout *layout, const char *name, const QString &caption);

} // namespace sora
