// sora-helpgen: makes the shipped web pages, their internet shortcuts and the
// PDF manuals from the help table and its Markdown texts.
//
//   sora-helpgen --table docs/help/help.tsv --out build/share/soraberuta --stamp s

#include "common/command_options.h"
#include "helpgen/help_table.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

using namespace sora::helpgen;
using sora::tools::failWith;

namespace {

constexpr const char *kProgram = "sora-helpgen";

// QSaveFile writes to a temporary file and replaces the target on commit(), so a failed write
// leaves an earlier file as it was. Empty content counts as success, which the stamp relies on.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

/// The document of a Markdown text, in the program's own Japanese face. Its
/// pictures ("![...](help/pictures/x.png)") are read from the share folder
/// `share`, where the asset generator drew them.
void readMarkdown(QTextDocument &document, const QString &markdown, const QString &title, const QString &share)
{
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    // Relative names of pictures count from the document's address.
    document.setMetaInformation(QTextDocument::DocumentUrl, QUrl::fromLocalFile(QDir(share).absolutePath() + u'/').toString());
    // The address set above ends in a slash because resolving a relative name drops whatever
    // follows the last slash; without it, picture names would count from the parent of the share
    // folder.
    document.setMarkdown(markdown);
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
}

// Pages and manuals read their Markdown through the same readMarkdown(), so font, title and
// picture folder agree between them.
bool writePage(const QString &path, const QString &markdown, const QString &title, const QString &share)
{
    QTextDocument document;
    readMarkdown(document, markdown, title, share);
    // Qt's HTML says it is UTF-8 (<meta charset="utf-8" />).
    return writeFile(path, document.toHtml().toUtf8());
}

// Prints into a ".part" file beside the target and renames it at the end, so an unfinished PDF
// does not appear under the final name. print() returns no result, so the size of the partial file
// has to tell whether anything was written.
bool writeManual(const QString &path, const QString &markdown, const QString &title, const QString &share)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString partial = path + QStringLiteral(".part");
    {
        // The inner block matters: the writer must be destroyed, which finishes and closes the
        // PDF, before the size is read and the file renamed.
        QPdfWriter writer(partial);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("ソラベルタ2004"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                         QPageLayout::Millimeter));
        QTextDocument document;
        readMarkdown(document, markdown, title, share);
        document.print(&writer);
    }
    // QFile::rename() does not overwrite, so an existing manual has to go first.
    QFile::remove(path);
    return QFileInfo(partial).size() > 0 && QFile::rename(partial, path);
}

} // namespace

int main(int argc, char **argv)
{
    sora::tools::UseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("table"), QStringLiteral("The help table."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("The share folder."), QStringLiteral("folder")});
    parser.addOption({QStringLiteral("stamp"), QStringLiteral("Touched when done."), QStringLiteral("file")});
    // process() ends the program by itself on an unknown option, so the code below sees the three
    // known ones.
    parser.process(app);
    const QString tablePath = parser.value(QStringLiteral("table"));
    const QString out = parser.value(QStringLiteral("out"));
    if (tablePath.isEmpty() || out.isEmpty())
        return failWith(kProgram, QStringLiteral("--table and --out are needed"));

    QFile tableFile(tablePath);
    if (!tableFile.open(QIODevice::ReadOnly))
        return failWith(kProgram, QStringLiteral("cannot read ") + tablePath);
    QStringList problems;
    const QList<HelpRow> rows = ReadHelpTable(QString::fromUtf8(tableFile.readAll()), problems);
    // The whole table is checked before the first document is written, so a bad row stops the run
    // with the output folder untouched.
    if (!problems.isEmpty())
        return failWith(kProgram, tablePath + QStringLiteral(": ") + problems.join(QStringLiteral("; ")));
    // Two folders are in play: source texts are found from the table's folder, while pages,
    // shortcuts and manuals go below the output folder.
    const QDir sources = QFileInfo(tablePath).absoluteDir();
    const QDir target(out);
    // The first failure ends the run. Documents already written stay, but the stamp is not
    // touched.
    for (const HelpRow &row : rows) {
        QFile source(sources.filePath(row.source));
        if (!source.open(QIODevice::ReadOnly))
            return failWith(kProgram, QStringLiteral("cannot read ") + source.fileName());
        const QString markdown = QString::fromUtf8(source.readAll());
        const QString output = target.filePath(row.output);
        if (row.kind == HelpRow::Kind::Manual) {
            if (!writeManual(output, markdown, row.title, out))
                return failWith(kProgram, QStringLiteral("cannot write ") + output);
            continue;
        }
        if (!writePage(output, markdown, row.title, out))
            return failWith(kProgram, QStringLiteral("cannot write ") + output);
        // The shortcut's text is made from the names in the row, not from the full target paths,
        // as the address depends on how the two lie to each other below the output folder.
        if (!writeFile(target.filePath(row.shortcut), ShortcutText(row.shortcut, row.output)))
            return failWith(kProgram, QStringLiteral("cannot write ") + target.filePath(row.shortcut));
    }
    // The stamp comes last, so a build that watches it sees a new time after a complete run.
    // Without the option nothing is written here.
    const QString stamp = parser.value(QStringLiteral("stamp"));
    if (!stamp.isEmpty() && !writeFile(stamp, QByteArray()))
        return failWith(kProgram, QStringLiteral("cannot write ") + stamp);
    return 0;
}
