#pragma once
// The palette libraries are plain folders: a library folder's sub-folders
// are a palette's tabs, a tab folder's sub-folders its pop-up items, and the
// files in them the palette's thumbnails. LibraryFolderLists lists them for
// the palette panel and the move/copy dialog, and finds each tab's caption
// (TabCaption: the "tabname.txt" rule).
//
// Names are sorted without regard to case (code-point order after case
// folding, ties by the name itself). Hidden entries (dot files) are skipped.
// An operation that fails leaves every list and the ListsValid flag as they
// were: new lists are built aside and taken over only on success.

#include <QString>
#include <QStringList>

namespace sora {

class LibraryFolderLists {
public:
    /// The caption file of a tab folder.
    static QString tabNameFileName() { return QStringLiteral("tabname.txt"); }

    /// The caption of the tab folder `folder`: the first field of its
    /// "tabname.txt" (found without regard to case) when that is a readable
    /// file with a non-empty first field, otherwise the folder's own name.
    /// A "tabname.txt" that is there but gives no caption is logged.
    static QString TabCaption(const QString &folder);

    /// The first field of a "tabname.txt" text: leading blank lines and
    /// blanks are skipped; a field starting with a double quote runs to the
    /// next double quote (which may be followed by anything) and keeps what
    /// lies between them; any other field runs to the first comma or the end
    /// of its line, blanks around it trimmed. Empty when the text holds no
    /// field.
    static QString FirstField(const QString &text);

    /// The text of a "tabname.txt": UTF-8 (a byte-order mark dropped), or
    /// Shift_JIS when the bytes are not valid UTF-8.
    static QString DecodeTabNameText(const QByteArray &bytes);

    /// The patterns of a ";"-separated pattern list, in order: an empty text
    /// after the last ";" is dropped, others are kept (they match nothing);
    /// blanks around each pattern are trimmed.
    static QStringList SplitPatterns(const QString &patternList);

    /// Lists the sub-folders of `folder` into PalDir (full paths without a
    /// trailing "/") and their captions into TabNameList, and sets
    /// ListsValid. The text "tabname.txt" itself stands for no folder:
    /// ListsValid becomes false, the lists stay, and the answer is true.
    /// A folder that does not exist or cannot be read: false, nothing changes.
    bool SetPalettePath(const QString &folder);

    /// SetPaletteFile2 with the same arguments.
    bool SetPaletteFile(const QString &folder, const QString &patternList);

    /// Lists the files (not folders) of `folder` that match any pattern of
    /// `patternList` ("*" and "?" wildcards, without regard to case) into
    /// PalFile, each name once, and the folder's sub-folders into PalDir;
    /// TabNameList keeps its contents. Sets ListsValid. The text
    /// "tabname.txt" itself: PalFile is emptied, ListsValid becomes false and
    /// the answer is false. A folder that does not exist or cannot be read:
    /// false, nothing changes.
    bool SetPaletteFile2(const QString &folder, const QString &patternList);

    /// The number of entries of PalDir while ListsValid holds, otherwise 0.
    int GetPalDirCount() const;

    const QStringList &PalDir() const { return m_palDir; }
    const QStringList &TabNameList() const { return m_tabNameList; }
    const QStringList &PalFile() const { return m_palFile; }
    bool ListsValid() const { return m_listsValid; }

private:
    QStringList m_palDir;
    QStringList m_tabNameList;
    QStringList m_palFile;
    bool m_listsValid = false;
};

} // namespace sora
