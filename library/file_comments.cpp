/*
 * Fetches comments and background settings from the engine and returns them as plain values, with
 * an empty string when a comment cannot be read.
 */
#include "library/file_comments.h"

#include "library/file_browser_model.h"

#include "platform/mtbhdl.h"
#include "qvi.h"

namespace sora {

QString ModelFileComment(const QString &path, int dataOffset)
{
    QString title, comment;
    if (Qvi_GetFileComment(path, dataOffset, title, comment) != 0)
        return QString();
    return comment;
}

QString BankFileComment(const QString &path)
{
    const int handle = OpenMTB(path);
    if (handle <= 0)
        return QString();
    QStringList values;
    for (const QString &key : BankAttributeKeys()) {
        // Declared anew for each key, so one attribute's text cannot carry over to the next; empty
        // values are skipped by BankCommentText().
        QString value;
        Qvi_MTBGetAttributeData(handle, key, value);
        values << value;
    }
    qv::TextureBankInfo info;
    info.textureNumber = 1;
    GetTextureData(handle, info);
    // The handle is closed before the text is built, from values already copied out.
    CloseMTB(handle);
    return BankCommentText(values, info.sizeMode, info.width, info.height);
}

BackFacts ReadBackFacts()
{
    BackFacts facts;
    Qvi_GetBackInfo(facts.useImage, facts.fitMode, facts.imageName);
    Qvi_GetBackColor(3, facts.colour);
    return facts;
}

} // namespace sora
