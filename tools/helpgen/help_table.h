#pragma once
// The table of the help documents (docs/help/help.tsv): one row a document,
// tab-separated, "#" lines and empty lines skipped.
//
//   page    <shortcut file>  <page file>    <source text>   <title>
//   manual  <pdf file>       <source text>  <title>
//
// A page is written as HTML (<page file>, below the output folder) with an
// internet shortcut (<shortcut file>) whose address is the page's path
// relative to the shortcut. A manual is written as a PDF of A4 pages. The
// source texts are Markdown, named relative to the table.

#include <QList>
#include <QString>
#include <QStringList>

namespace sora::helpgen {

struct HelpRow {
    enum class Kind { Page, Manual };
    Kind kind = Kind::Page;
    QString shortcut; ///< pages only
    QString output;   ///< the page or PDF, relative to the output folder
    QString source;   ///< the Markdown text, relative to the table's folder
    QString title;
};

/// The rows of `text`; every line that cannot be read is named in `problems`.
QList<HelpRow> ReadHelpTable(const QString &text, QStringList &problems);

/// The text of the internet shortcut at `shortcut` naming `page` (both
/// relative to the output folder): CRLF line ends, the address relative to
/// the shortcut's folder.
QByteArray ShortcutText(const QString &shortcut, const QString &page);

} // namespace sora::helpgen
