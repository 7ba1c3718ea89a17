#pragma once
// The window a message box belongs to. A box without one is a window of its
// own, which the window manager may stack below a dialog kept above the
// others, or below the start-up splash: the box is then hidden and the
// program looks frozen. A box with an owner stands above it.

class QMessageBox;
class QWidget;

namespace sora {

/// The window a message box asked for now is shown over: the modal dialog
/// in charge, else the active window, else a shown window kept above the
/// others (the start-up splash), else `asking`. Null when there is none, or
/// without a QApplication.
QWidget *messageParentWidget(QWidget *asking = nullptr);

/// A new message box owned by messageParentWidget(asking), and kept above
/// the others itself when its owner is: window managers keep a box above
/// an ordinary owner, but not always above a splash.
QMessageBox *newMessageBox(QWidget *asking = nullptr);

/// Shows `box` (from newMessageBox) modally, deletes it and answers its
/// result. A box whose owner went while it was open, taking the box along,
/// answers as if closed (0).
int execMessageBox(QMessageBox *box);

} // namespace sora
