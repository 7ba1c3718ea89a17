#pragma once
// The "OK" (the default button, named OKCmd) and "キャンセル" (CancelCmd) row of
// the small modal dialogs, wired to the dialog's own accept() and reject().

class QBoxLayout;
class QDialog;

namespace sora {

/// Adds the row at the end of `layout`.
void addOkCancelButtons(QDialog &dialog, QBoxLayout &layout);

} // namespace sora
