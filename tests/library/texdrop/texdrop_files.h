#pragma once
// Texture banks and plain pictures written for the drop-settings tests, and
// the palettes' options as they were stored.

#include "core/settings/registry_key.h"
#include "platform/texture_bank.h"
#include "settings_keys.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace texdrop_test {

/// A bank whose texture 1 prefers `object`, `method` and `direction` and
/// fixes the choices of `fixed` (TextureBankInfo::Fixed bits).
inline QString writeBank(const QString &path, std::uint32_t fixed, int object, int method, int direction)
{
    qv::TextureBank bank;
    bank.picture = QImage(32, 32, QImage::Format_RGB32);
    bank.picture.fill(Qt::darkRed);
    bank.info.fixedFlags = fixed;
    bank.info.objectIndex = object;
    bank.info.methodIndex = method;
    bank.info.directionIndex = direction;
    bank.info.sizeMode = 1;
    bank.info.width = 300;
    bank.info.height = 450;
    bank.info.text = QStringLiteral("tile");
    QString error;
    EXPECT_TRUE(qv::writeTextureBank(path, bank, &error)) << error.toStdString();
    return path;
}

inline QString writePicture(const QString &path)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    EXPECT_TRUE(picture.save(path, "BMP"));
    return path;
}

/// The stored palette option `name`, "<missing>" when there is none.
inline QString stored(const char *name)
{
    return sora::RegistryKey(kPalette).readString(QLatin1String(name)).value_or(QStringLiteral("<missing>"));
}

} // namespace texdrop_test
