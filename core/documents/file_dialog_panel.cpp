/*
 * Sets up Qt file dialogs in one common form and adds extra widgets beside their file list.
 * PrepareFileDialog comes first: it forces Qt's own widget dialog, whose grid layout
 * AttachSidePanel then needs, and installs the listing proxy and the centring filter.
 * AddPanelPreview fills a panel's layout with a picture box and does not depend on the dialog.
 */
#include "core/documents/file_dialog_panel.h"

#include "core/documents/file_dialogs.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace sora {

namespace {

/// Centres the window it watches at its first showing, then goes away.
class FirstShowCentring : public QObject {
public:
    // The watched window is the parent, so a window that is never shown still deletes its filter.
    explicit FirstShowCentring(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show) {
            // Removed before the move, so that a later show leaves the window where the user put
            // it. Deletion is deferred because this object is still running its own handler.
            m_window.removeEventFilter(this);
            CentreOnScreen(m_window);
            deleteLater();
        }
        // The event is passed on, since the window must still handle its own Show.
        return false;
    }

private:
    QWidget &m_window;
};

/// The file dialog's listing with sizes and dates written in the interface's
/// language (the default locale), not the desktop's: Qt writes both in the
/// system locale.
class FileListingInInterfaceLocale : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Icons, alignment and other roles keep the model's answers; only the displayed text is
        // replaced.
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        // QFileSystemModel has the size in column 1 and the modification date in column 3. A
        // folder has no size to format and falls through to the base text.
        case 1:
            if (!files->isDir(source))
                return QLocale().formattedDataSize(files->size(source));
            break;
        case 3:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

QStringList NameFilters(const QString &filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Walks description and pattern two at a time; a last description without a pattern is
    // dropped. "A(*.a;*.b) | *.a;*.b" gives the patterns "*.a" and "*.b" and ends as "A(*.a *.b)",
    // while "B | *" becomes "B (*)".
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
    // Set before the other properties, because the proxy model and the side panels work only with
    // Qt's widget dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new FileListingInInterfaceLocale(&dialog));
    dialog.setWindowTitle(request.title);
    // A missing folder is skipped, which leaves the dialog in its own starting directory.
    if (!request.folder.isEmpty() && QDir(request.folder).exists())
        dialog.setDirectory(request.folder);
    const QStringList filters = NameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.sidebarFolders.isEmpty()) {
        // setSidebarUrls replaces the whole list, so the standard places are read first and the
        // existing extra folders appended.
        QList<QUrl> places = dialog.sidebarUrls();
        for (const QString &folder : request.sidebarFolders)
            if (QDir(folder).exists())
                places.append(QUrl::fromLocalFile(folder));
        dialog.setSidebarUrls(places);
    }
    // A pattern in place of a name ("*.qrs") only says what to list.
    if (!request.fileName.isEmpty() && !request.fileName.contains(QLatin1Char('*')))
        dialog.selectFile(request.fileName);
    CentreWhenFirstShown(dialog);
}

void CentreOnScreen(QWidget &window)
{
    // The parent's screen wins, so a dialog opens on the monitor of its owner even if Qt has
    // placed it elsewhere.
    QScreen *screen = window.parentWidget() ? window.parentWidget()->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window.frameGeometry().size();
    // The area's own origin is added because a second monitor or a taskbar shifts it. An 800 x 600
    // window in a 1920 x 1040 area at (0, 0) goes to (560, 220).
    window.move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void CentreWhenFirstShown(QWidget &window)
{
    window.installEventFilter(new FirstShowCentring(window));
}

bool AttachSidePanel(QFileDialog &dialog, QWidget *panel)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!grid) {
        delete panel;
        return false;
    }
    // columnCount() is the first free column, so a grid of 3 columns and 4 rows takes the panel in
    // column 3 across rows 0 to 3.
    grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
    return true;
}

QLabel *AddPanelPreview(QVBoxLayout &layout, QWidget &owner, const QImage &picture)
{
    layout.addWidget(new QLabel(QStringLiteral("プレビュー"), &owner));
    auto *preview = new QLabel(&owner);
    preview->setObjectName(QStringLiteral("PreviewPicture"));
    // The 4 extra pixels leave 2 on each side for the frame around a full-size picture.
    preview->setFixedSize(PanelPreviewBox + 4, PanelPreviewBox + 4);
    preview->setFrameShape(QFrame::StyledPanel);
    preview->setAlignment(Qt::AlignCenter);
    if (picture.isNull()) {
        preview->setText(QStringLiteral("プレビューなし"));
    } else {
        QImage shown = picture;
        // Pictures are only ever shrunk: 256 x 128 becomes 128 x 64, and 100 x 80 stays as it is.
        if (shown.width() > PanelPreviewBox || shown.height() > PanelPreviewBox)
            shown = shown.scaled(PanelPreviewBox, PanelPreviewBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        preview->setPixmap(QPixmap::fromImage(shown));
    }
    layout.addWidget(preview);
    return preview;
}

} // namespace sora
