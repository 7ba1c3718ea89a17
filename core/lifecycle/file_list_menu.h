#pragma once
// The File menu's lists of recent documents and auto-saved copies, as the
// document lifecycle sees them: items addressed by control id
// ("OpenFileName(3)", "AutoSaveFile(0)", "separatorSFile", "separatorAFile"),
// each with a caption and a visibility. The main window's menus implement it
// (frame/lifecycle/command_file_list_menu.h); tests use a plain table.

#include <QString>

namespace sora {

class FileListMenu {
public:
    virtual ~FileListMenu() = default;

    /// The caption as set ("&&" for a literal "&"); empty for an unknown id.
    virtual QString itemCaption(const QString &id) const = 0;
    /// Sets the caption of an item; an unknown id is ignored.
    virtual void setItemCaption(const QString &id, const QString &caption) = 0;
    /// False for an unknown id.
    virtual bool isItemVisible(const QString &id) const = 0;
    /// Shows or hides an item; an unknown id is ignored.
    virtual void setItemVisible(const QString &id, bool visible) = 0;

    /// The ids of the two lists and their separators.
    static QString recentEntry(int index) { return QStringLiteral("OpenFileName(%1)").arg(index); }
    static QString autoSaveEntry(int index) { return QStringLiteral("AutoSaveFile(%1)").arg(index); }
    static QString recentSeparator() { return QStringLiteral("separatorSFile"); }
    static QString autoSaveSeparator() { return QStringLiteral("separatorAFile"); }
};

} // namespace sora
