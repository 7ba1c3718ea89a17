/*
 * Builds a fresh texture bank by value on each call, with settings, picture and attributes
 * distinct enough that a dropped or swapped one shows when banks are compared.
 */
#pragma once
// A bank with every field set, Japanese attributes and a picture that is not square.

#include "platform/texture_bank.h"

#include <QColor>

inline qv::TextureBank sampleBank()
{
    qv::TextureBank bank;
    bank.picture = QImage(40, 20, QImage::Format_RGB32);
    bank.picture.fill(QColor(200, 120, 40));
    // One odd pixel off both middle lines gives away a flip: mirrored sideways it would sit at
    // (36, 5).
    bank.picture.setPixelColor(3, 5, QColor(10, 20, 30));
    qv::TextureBankInfo &i = bank.info;
    i.fixedFlags = qv::TextureBankInfo::FixedObject | qv::TextureBankInfo::FixedDirection;
    i.objectIndex = 2;
    i.methodIndex = 3;
    i.directionIndex = 1;
    i.sizeMode = 1;
    i.width = 300;
    i.height = 1.5;
    i.flags = 2;
    i.reserved[0] = 7;
    i.reserved[23] = 9;
    i.text = QStringLiteral("木目調 オーク");
    // Mixes text with 32-bit numbers, one negative, so the kind of each value must be kept as
    // well.
    bank.attributes = {
        {QStringLiteral("メーカー名"), QStringLiteral("空色建材株式会社")},
        {QStringLiteral("名称"), QStringLiteral("フローリング　オーク")},
        {QStringLiteral("型番"), QStringLiteral("FL-300")},
        {QStringLiteral("金額"), std::int32_t(12800)},
        {QStringLiteral("備考"), QStringLiteral("")},
        {QStringLiteral("コメント"), QStringLiteral("床材です")},
        {QStringLiteral("color-code"), std::int32_t(-5)},
    };
    return bank;
}
