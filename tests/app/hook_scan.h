#pragma once
// Finds the hooks of the program in its sources and where the program
// connects each; reads the written list of hooks still waiting for their
// owner. A reader of declarations, not a C++ parser: it knows the few shapes
// in which this program declares and connects its hooks.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace hooks {

struct Hook {
    QString declaredIn;      ///< file of the declaration, relative to the source root
    bool connected = false;
    QStringList connectedIn; ///< files where the program connects it
};

struct Scan {
    /// "Interface::member" (nested structs qualified: "QuitCommand::Hooks::mayQuit").
    QMap<QString, Hook> hooks;
};

struct SourceFile {
    QString path;
    QString text;
};

/// Scans the given sources as one program.
Scan scanSources(const QList<SourceFile> &files);
/// Scans the program's own folders below `root` (never tests/, bench/ or tools/).
Scan scanProgram(const QString &root);

struct PendingList {
    QMap<QString, QString> owners; ///< hook -> the subsystem that will connect it
    QStringList errors;            ///< rows without an owner, hooks listed twice
};

/// The rows "| `Interface::member` | owner |" of a Markdown table.
PendingList parsePendingList(const QString &markdown);
PendingList readPendingList(const QString &path);

} // namespace hooks
