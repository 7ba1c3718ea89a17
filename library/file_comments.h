#pragma once
// What the browser asks the engine about one file or the view: the comment
// of a document or part file, the comment of a texture bank, and the
// background of the perspective pane.

#include <QString>

namespace sora {

/// The comment stored in a document or part file whose data starts at
/// `dataOffset`; empty when it cannot be read.
QString ModelFileComment(const QString &path, int dataOffset);

/// ShowMtbAttributes' text: the bank's attribute values and size line
/// (BankCommentText); empty for a file that is not a readable bank.
QString BankFileComment(const QString &path);

/// The perspective pane's background as the engine holds it.
struct BackFacts {
    int useImage = 0;
    int fitMode = 0;
    QString imageName;
    int colour = 0; ///< 0x00BBGGRR
};
BackFacts ReadBackFacts();

} // namespace sora
