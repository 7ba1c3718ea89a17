#pragma once
// Helpers shared by the program's file dialogs: the Qt form of a
// "description | pattern" filter, a QFileDialog set up as every dialog of the
// program is, and the extra panel beside the file list.

#include <QString>
#include <QStringList>

class QFileDialog;
class QImage;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace sora {

struct FileDialogRequest;

/// The name filters of a filter given as "description | pattern" pairs joined
/// by "|" ("スクリプトファイル(*.qrs) | *.qrs"): each pair becomes one Qt
/// filter: the description with the pair's patterns in parentheses (in place
/// of the description's own parentheses, if any). Several patterns of one
/// pair may be separated by ";" or blanks.
QStringList NameFilters(const QString &filter);

/// Sets up `dialog` from the request: title, initial folder and name, filter,
/// default suffix; Qt's own dialog is used, so that panels can be added. The
/// dialog comes up in the middle of its screen (CentreWhenFirstShown).
void PrepareFileDialog(QFileDialog &dialog, const FileDialogRequest &request);

/// Moves the top-level `window` so that it sits in the middle of the
/// available area of its screen (its parent's screen when it has a parent).
void CentreOnScreen(QWidget &window);

/// Centres `window` on its screen once, when it is shown for the first time;
/// a place the user gives it later is kept when it is shown again.
void CentreWhenFirstShown(QWidget &window);

/// Puts `panel` to the right of the dialog's file list, over its full height.
/// The dialog takes the panel over. False when the dialog has no layout to
/// take it (the panel is then deleted).
bool AttachSidePanel(QFileDialog &dialog, QWidget *panel);

/// Side length of the preview box of the panels.
inline constexpr int PanelPreviewBox = 128;
/// Adds the caption "プレビュー" and a framed box (object name
/// "PreviewPicture") showing `picture` scaled down to fit, or "プレビューなし"
/// for a null picture, to `layout` of the panel `owner`. The box.
QLabel *AddPanelPreview(QVBoxLayout &layout, QWidget &owner, const QImage &picture);

} // namespace sora
