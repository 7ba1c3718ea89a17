/*
 * Holds the choices for dropping a texture, decides which of them the user may change, and keeps
 * seven values in the registry. The rules depend on automatic or manual size, the texture's
 * extension and the bank record read with it. SetComboStatus changes indexes and enabled flags and
 * then derives Pal_UseDefalut from the method, while SetMtbParam changes the indexes alone.
 * PaletteRegSet and PaletteRegGet share the key names, and the two sizes pass as text through
 * DropNumberText and DropNumberValue.
 */
#include "library/texture_drop_settings.h"

#include "core/settings/leading_number.h"
#include "core/settings/registry_key.h"
#include "library/current_palette_texture.h"

#include <QRegularExpression>

#include <charconv>

namespace sora {

namespace {

// The declared range of the stored angle only bounds it to 0..270, so 45 gets through there and is
// caught by this test.
bool isQuarterTurn(int degrees)
{
    return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270;
}

float readNumberText(RegistryKey &key, const NumberTextSetting &decl)
{
    const QString name = QLatin1String(decl.name);
    if (!key.has(name))
        key.writeString(name, QString::fromLatin1(decl.defaultText));
    const std::optional<QString> stored = key.readString(name);
    // The default number covers a read that still returns nothing after the write above.
    return float(decl.settle(stored ? DropNumberValue(*stored) : decl.defaultNumber()));
}

} // namespace

// These equal the member initialisers, so a later call undoes choices made during the run. The
// enabled flags are not touched.
void TextureDropSettings::SetStartUpIndexes()
{
    Pal_ObjectIndex = 2;
    Pal_DirectionIndex = 0;
    Pal_MethodIndex = kMethodBox;
    Pal_SizeIndex = 2;
}

void TextureDropSettings::enableByMethod()
{
    Pal_ObjectEnabled = true;
    Pal_MethodEnabled = true;
    // Indexes 0 to 2 lie below kMethodBox; box (3) and replace (4) switch the direction off.
    Pal_DirectionEnabled = Pal_MethodIndex < kMethodBox;
}

// An extension other than bmp or mtb, or an mtb that is no bank under automatic size, leaves the
// enabled flags as they were. The comparison is case-sensitive, so Ext has to be in lower case to
// match.
void TextureDropSettings::SetComboStatus(bool bSelected, bool bIsFirstDrop, const CurrentPaletteTexture &texture)
{
    if (!bSelected) {
        if (IsAutoSize())
            Pal_ObjectEnabled = Pal_MethodEnabled = Pal_DirectionEnabled = false;
        else
            enableByMethod();
    } else if (texture.Ext == QLatin1String("bmp")) {
        enableByMethod();
    } else if (texture.Ext == QLatin1String("mtb")) {
        if (!IsAutoSize()) {
            enableByMethod();
        } else if (texture.IsBank) {
            const qv::TextureBankInfo &info = texture.Info;
            // A choice the exterior-material rule fixes stays as it is; one
            // the bank fixes is taken; any other is offered on a first drop.
            const auto take = [&](bool cantChange, std::uint32_t bit, qint16 &index, std::int32_t preferred,
                                  bool &enabled) {
                // Tested first so that the exterior-material rule wins: a target it fixes is not
                // replaced even by a bank that fixes another one.
                if (cantChange) {
                    enabled = false;
                } else if (info.fixedFlags & bit) {
                    index = qint16(preferred);
                    enabled = false;
                } else {
                    // On later drops the index stays, so a choice the user made since is not
                    // overwritten by the bank's preference.
                    if (bIsFirstDrop)
                        index = qint16(preferred);
                    enabled = true;
                }
            };
            take(Pal_ObjectCantChange, qv::TextureBankInfo::FixedObject, Pal_ObjectIndex, info.objectIndex,
                 Pal_ObjectEnabled);
            take(Pal_MethodCantChange, qv::TextureBankInfo::FixedMethod, Pal_MethodIndex, info.methodIndex,
                 Pal_MethodEnabled);
            // The direction has no exterior-material lock and also depends on the method, so it
            // does not go through take.
            if (info.fixedFlags & qv::TextureBankInfo::FixedDirection) {
                Pal_DirectionIndex = qint16(info.directionIndex);
                Pal_DirectionEnabled = false;
            } else {
                if (bIsFirstDrop)
                    Pal_DirectionIndex = qint16(info.directionIndex);
                // Needs the method settled above: if that is now 1 the direction can be chosen, if
                // it is 3 it cannot.
                Pal_DirectionEnabled = Pal_MethodIndex < kMethodBox;
            }
        }
    }
    // Reached on every path, so IsReplaceMode agrees with the method index after each call.
    Pal_UseDefalut = Pal_MethodIndex == kMethodReplace ? 1 : 0;
}

// Pal_UseDefalut keeps its value here even when the method index changes; SetComboStatus is what
// brings the two together.
void TextureDropSettings::SetMtbParam(bool bSelected, bool bIsFirstDrop, const CurrentPaletteTexture &texture)
{
    if (!bSelected || !IsAutoSize() || texture.Ext != QLatin1String("mtb") || !texture.IsBank)
        return;
    const qv::TextureBankInfo &info = texture.Info;
    if ((info.fixedFlags & qv::TextureBankInfo::FixedObject) || bIsFirstDrop)
        Pal_ObjectIndex = qint16(info.objectIndex);
    if ((info.fixedFlags & qv::TextureBankInfo::FixedMethod) || bIsFirstDrop)
        Pal_MethodIndex = qint16(info.methodIndex);
    if ((info.fixedFlags & qv::TextureBankInfo::FixedDirection) || bIsFirstDrop)
        Pal_DirectionIndex = qint16(info.directionIndex);
}

void TextureDropSettings::PaletteRegSet() const
{
    RegistryKey key(QLatin1String(pal::Key));
    key.writeInt(QLatin1String(pal::TexMethod.name), Pal_method);
    key.writeInt(QLatin1String(pal::TexRotate.name), Pal_rotate);
    key.writeInt(QLatin1String(pal::TexReverse.name), Pal_reverse);
    key.writeString(QLatin1String(pal::TexHDiv.name), DropNumberText(Pal_HDiv));
    key.writeString(QLatin1String(pal::TexVDiv.name), DropNumberText(Pal_VDiv));
    key.writeInt(QLatin1String(pal::TexModulation.name), Pal_modulation);
    key.writeInt(QLatin1String(pal::TexUseDefalut.name), Pal_UseDefalut);
}

void TextureDropSettings::PaletteRegGet()
{
    RegistryKey key(QLatin1String(pal::Key));
    Pal_method = ReadSetting(key, pal::TexMethod);
    Pal_rotate = ReadSetting(key, pal::TexRotate);
    if (!isQuarterTurn(Pal_rotate))
        Pal_rotate = 0;
    Pal_reverse = ReadSetting(key, pal::TexReverse);
    Pal_HDiv = readNumberText(key, pal::TexHDiv);
    Pal_VDiv = readNumberText(key, pal::TexVDiv);
    Pal_modulation = ReadSetting(key, pal::TexModulation);
    Pal_UseDefalut = qint16(ReadSetting(key, pal::TexUseDefalut));
}

QStringList TextureSizeItems()
{
    // 手動 must stay at index 9, the value of kManualSize; an entry inserted before it would make
    // IsAutoSize misjudge the choice.
    return {QStringLiteral("0.5倍"), QStringLiteral("0.75倍"), QStringLiteral("自動"), QStringLiteral("1.25倍"),
            QStringLiteral("1.5倍"), QStringLiteral("2倍"),    QStringLiteral("3倍"),  QStringLiteral("4倍"),
            QStringLiteral("5倍"),   QStringLiteral("手動")};
}

QStringList TextureObjectItems()
{
    return {QStringLiteral("全体"), QStringLiteral("要素"), QStringLiteral("形状"), QStringLiteral("面")};
}

QStringList TextureMethodItems()
{
    // 直方体 and 入替え must stay at 3 and 4, the values of kMethodBox and kMethodReplace.
    return {QStringLiteral("平行投影"), QStringLiteral("円筒"), QStringLiteral("球"), QStringLiteral("直方体"),
            QStringLiteral("入替え")};
}

QStringList TextureDirectionItems()
{
    return {QStringLiteral("Ｚ軸"), QStringLiteral("Ｙ軸"), QStringLiteral("Ｘ軸")};
}

QString DropNumberText(float value)
{
    char buffer[64];
    // The shortest form of a float fits easily in 64 characters. to_chars writes no terminating
    // zero, so the length is taken from ptr.
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

double DropNumberValue(const QString &text)
{
    // Written by hand or by an older version in a locale with a decimal
    // comma: "2,5" is two and a half, not two.
    static const QRegularExpression decimalComma(QStringLiteral("^(\\s*[+-]?\\d+),(\\d)"));
    QString normal = text;
    // Only a comma directly between digits at the start is replaced, so "1,234" reads as 1.234 and
    // not as a thousand, while "2, 5" is left alone.
    normal.replace(decimalComma, QStringLiteral("\\1.\\2"));
    return LeadingNumber(normal);
}

} // namespace sora
