#include "core/documents/file_dialog_panel.h"

#include "core/documents/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QRegularExpression>

namespace sora {

QStringList NameFilters(const QString &filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
        if (patterns.isEmpty())
            continue;
        // Qt reads blank-separated patterns from the last parentheses of the
        // text; the description's own "(*.a;*.b)" is written that way.
        const QString list = patterns.join(QLatin1Char(' '));
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
            filters << description.left(description.lastIndexOf(QLatin1Char('('))) + QLatin1Char('(') + list
                           + QLatin1Char(')');
        else
            filters << description + QStringLiteral(" (") + list + QLatin1Char(')');
    }
    return filters;
}

void PrepareFileDialog(QFileDialog &dialog, const FileDialogRequest &request)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty() && QDir(request.folder).exists())
        dialog.setDirectory(request.folder);
    const QStringList filters = NameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // A pattern in place of a name ("*.qrs") only says what to list.
    if (!request.fileName.isEmpty() && !request.fileName.contains(QLatin1Char('*')))
        dialog.selectFile(request.fileName);
}

bool AttachSidePanel(QFileDialog &dialog, QWidget *panel)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!grid) {
        delete panel;
        return false;
    }
    grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
    return true;
}

} // namespace sora
