#pragma once
// Every save of the scene: under the current name, as a new name, the
// current level or the selected part as a part file, or a temporary copy for
// another program. The file is written beside its target and renamed into
// place (DocumentFileWriter), so a failed save leaves the previous file as
// it was; a failed save is always reported and never counts as done.

#include "core/documents/document_collaborators.h"

#include <QImage>
#include <QString>

namespace sora {

class DocumentFileWriter;

/// The argument of Mai_WriteQrFile.
enum SaveMode : int {
    SaveInPlace = 0,      ///< under the current name (an unnamed document: as SaveAs)
    SaveAs = 1,           ///< a name from the dialog, prefilled with the current one
    SaveCurrentLevel = 2, ///< the current editing level as a part file
    SaveFavourite = 3,    ///< the selected part as a part file into the favourites
    SaveTemporaryCopy = 4,///< a copy to g_CurrentFilePath, which the caller has set
    SaveTemporaryCopyWithoutTrace = 5, ///< as 4 with flag 32
};

/// Flags of the file the engine writes (SaveFileFlags).
enum SaveFileFlag : int { TextureOption = 1, SoundOption = 2, WithoutTrace = 32 };

class DocumentSave {
public:
    /// `writer` writes the files; the program's own unless a test gives one.
    DocumentSave(const DocumentCollaborators &collaborators, DocumentFileWriter &writer);

    /// Saves in `mode` (SaveMode). Returns 0 when the file was written, -1
    /// when the save was refused, cancelled or failed; a failure is told to
    /// the user. Only modes 0 and 1 name the document and clear its modified
    /// mark. The editing level, the view and the pane layout are as before.
    int Mai_WriteQrFile(int mode);

    /// The Save (0) and Save As (1) commands; Save of an unnamed document is Save As.
    void WriteMenu_Click(int index);

    /// Writes a temporary copy of the whole document to `fileName` for
    /// another program (flag 32 when `forbidTrace`); the document's record is
    /// unchanged. True when the copy was written.
    bool Mai_SaveTempQrmFile(const QString &fileName, bool forbidTrace);

    /// A preview picture made beforehand by a caller for its next temporary
    /// copy (mode 4); used while the file exists.
    void setPreparedPreview(const QString &file, int tab)
    {
        m_preparedPreviewFile = file;
        m_preparedPreviewTab = tab;
    }

    /// The preview of a save in `mode`: the perspective pane drawn off-screen
    /// (the whole scene for the document modes, the current level for mode
    /// 2, the selected part fitted into the view for mode 3), thinned.
    QImage Mai_MakePreviewImage(int mode);

private:
    bool refused(int mode);
    bool chooseName(int mode, const QImage &preview, QString &path, QString &comment);
    void reportFailure(int mode, const QString &path, bool folderMissing);

    DocumentCollaborators m_c;
    DocumentFileWriter &m_writer;
    QString m_preparedPreviewFile;
    int m_preparedPreviewTab = -1;
};

} // namespace sora
