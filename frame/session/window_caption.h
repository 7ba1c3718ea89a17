#pragma once
// The main window's caption: product title, document name, the modified mark
// and the start mode.

#include <QString>

namespace sora {

/// The document name as the caption shows it: "新規" for an unnamed
/// document, the whole path when shorter than 50 characters, else the first
/// three characters, "..." and the tail from the first "/" among its last
/// 31 characters (the last character alone when there is none).
QString CaptionDocumentName(const QString &path);

/// `title` + "  －［" + name + "（変更）］" or "］" (the mark only when modified
/// and in normal start mode), then the start mode's suffix.
QString MainWindowCaption(const QString &title, const QString &path, int documentModified, int startMode);

} // namespace sora
