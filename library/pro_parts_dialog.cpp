/*
 * Shows the properties of one part file: width, depth and height, and for files other than DXF
 * also the preview picture, the maker and the attribute fields. InitDialog empties all of these,
 * then reads the file, and a single status decides between the sizes and the note that they cannot
 * be read.
 */
#include "pro_parts_dialog.h"

#include "thumbnail_cache.h"

#include "core/basics/number_format.h"
#include "core/basics/path_helpers.h"
#include "core/start/environment_values.h"
#include "parts/maker_data.h"
#include "qvi.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace sora {

QString Pro_PartsDialog::SizeUnreadableText()
{
    return QStringLiteral("サイズを読み取れません");
}

Pro_PartsDialog::Pro_PartsDialog(FilePropertyServices services, QWidget *parent)
    : FilePropertyDialog(std::move(services), QStringLiteral("パーツプロパティ"), QPoint(8, 8), parent)
{
    setObjectName(QStringLiteral("Pro_PartsDialog"));
    static const std::array<QString, 3> labels{QStringLiteral("幅:"), QStringLiteral("奥行き:"),
                                               QStringLiteral("高さ:")};
    for (int i = 0; i < 3; ++i) {
        m_sizes[std::size_t(i)] = addRow(1 + i, labels[std::size_t(i)], QStringLiteral("SizeText(%1)").arg(i),
                                         QStringLiteral("CaptionLabel(%1)").arg(6 + i));
        m_sizes[std::size_t(i)]->setReadOnly(true);
    }
    m_sizeNote = new QLabel(this);
    m_sizeNote->setObjectName(QStringLiteral("SizeNote"));
    m_sizeNote->hide();
    rows().addWidget(m_sizeNote, 4, 1);
    fileNameBox().setReadOnly(true);
    addMakerRows();
}

void Pro_PartsDialog::InitDialog(int /*TabIndex*/, int /*SelectedPartsNo*/, const QString &FilePath,
                                 const QString &PartsFileName)
{
    // Clearing comes before the file test, so a missing file leaves empty boxes instead of the
    // previous part's values.
    clearFrame(PartsFileName);
    for (QLineEdit *box : m_sizes)
        box->clear();
    m_sizeNote->clear();
    m_sizeNote->hide();
    readProductId();

    const QString path = WithTrailingSlash(FilePath) + PartsFileName;
    if (!QFileInfo(path).isFile())
        return;

    Vector3 size;
    // Only 0 counts as success, so the start value already means unreadable.
    int status = -1;
    if (PartsFileName.right(3).toLower() == QLatin1String("dxf")) {
        status = Qvi_MeasureDXFFile(path, size);
    } else {
        showPicture(ReadHeadPicture(path));
        int width = 0, height = 0, bits = 0, pictureSize = 0;
        // Must come before the measuring call, which takes pictureSize: a part file starts with
        // its preview picture.
        Qvi_GetBmpSize(path, width, height, bits, pictureSize);
        QString attribute, maker;
        status = Qvi_MeasurePartsFile(path, pictureSize, size, attribute, maker);
        if (status == 0) {
            makerBox(0).setText(maker);
            // Box 0 holds the maker, so attribute field 0 goes to box 1, field 1 to box 2 and so
            // on.
            const AttributeText::Fields fields = AttributeText::split(attribute);
            for (int i = 0; i < AttributeText::kFieldCount; ++i)
                makerBox(1 + i).setText(fields[std::size_t(i)].trimmed());
        }
    }
    if (status != 0) {
        // Sizes of a part that was never read would be made up: say so instead.
        m_sizeNote->setText(SizeUnreadableText());
        m_sizeNote->show();
        return;
    }
    // The components of size follow the order of the labels: width, depth, height.
    for (int i = 0; i < 3; ++i)
        m_sizes[std::size_t(i)]->setText(FormatNumber(size[i], m_s.environment.g_LengthFormat));
}

} // namespace sora
