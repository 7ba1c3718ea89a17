/*
 * Fills a property dialog for one texture file: its name, its picture, how a bank pastes its
 * texture, and the attributes read through an MTB handle. InitDialog empties the previous file's
 * values first, so a path that is no file leaves only the name. Reading the bank goes through the
 * shared CurrentPaletteTexture, so the program's current texture changes even when the user only
 * looks at the properties. The paste row comes from that shared record and the attribute boxes
 * from a handle opened separately, so one can be filled without the other.
 */
#include "pro_tex_dialog.h"

#include "current_palette_texture.h"
#include "thumbnail_cache.h"

#include "core/basics/display_units.h"
#include "core/basics/path_helpers.h"
#include "platform/mtbhdl.h"
#include "qvi.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>

#include <array>
#include <utility>

namespace sora {

namespace {

/// A picture file as Qt reads it, else the picture at the head of the file
/// (a texture bank's texture).
QImage readTexturePicture(const QString &path)
{
    // A file Qt cannot decode gives a null image here and falls through to ReadHeadPicture, which
    // uses the BMP decoder whatever the extension is.
    QImageReader reader(path);
    QImage picture = reader.read();
    return picture.isNull() ? ReadHeadPicture(path) : picture;
}

QString numberText(double value)
{
    // Up to 15 significant digits without trailing zeros: 2.50 shows as 2.5 and 3.0 as 3.
    return QString::number(value, 'g', 15);
}

} // namespace

Pro_TexDialog::Pro_TexDialog(FilePropertyServices services, CurrentPaletteTexture &current, QWidget *parent)
    : FilePropertyDialog(std::move(services), QStringLiteral("テクスチャプロパティ"), QPoint(18, 11), parent),
      m_current(current)
{
    setObjectName(QStringLiteral("Pro_TexDialog"));
    fileNameBox().setReadOnly(true);
    m_harituke = addRow(1, QStringLiteral("貼付方法:"), QStringLiteral("harituke"));
    m_harituke->setReadOnly(true);
    addMakerRows();
}

void Pro_TexDialog::InitDialog(int /*TabIndex*/, int /*SelectedTexNo*/, const QString &FilePath,
                               const QString &texFileName)
{
    clearFrame(texFileName);
    m_harituke->clear();
    readProductId();

    const QString path = WithTrailingSlash(FilePath) + texFileName;
    if (!QFileInfo(path).isFile())
        return;
    showPicture(readTexturePicture(path));

    m_current.ReadBankTexture(path);
    // Only a bank says how its texture is pasted; a plain picture would show
    // the record of whatever bank was read before it.
    if (m_current.Loaded && m_current.IsBank) {
        int unit = 0;
        Qvi_GetUnit(unit);
        const qv::TextureBankInfo &info = m_current.Info;
        const QString method = info.sizeMode == 0 ? QStringLiteral("反復回数 ") : QStringLiteral("サイズ ");
        m_harituke->setText(method + numberText(info.width) + QStringLiteral("×") + numberText(info.height)
                            + DisplayUnitName(unit));
    }

    const int handle = OpenMTB(path);
    if (handle > 0) {
        // Box number and attribute key; box 3 is absent because the price is read as a number
        // below.
        static const std::array<std::pair<int, QString>, 4> texts{
            std::pair{1, QStringLiteral("名称")}, std::pair{2, QStringLiteral("型番")},
            std::pair{4, QStringLiteral("備考")}, std::pair{0, QStringLiteral("メーカー名")}};
        for (const auto &[box, key] : texts) {
            QString value;
            Qvi_MTBGetAttributeData(handle, key, value);
            makerBox(box).setText(value);
        }
        int price = 0;
        // Only a return of 0 fills the price box, so a failed read does not show up as a price of
        // 0.
        if (Qvi_MTBGetAttributeLong(handle, QStringLiteral("金額"), price) == 0)
            makerBox(3).setText(QString::number(price));
        CloseMTB(handle);
    }
}

} // namespace sora
