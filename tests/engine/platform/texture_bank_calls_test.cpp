// OpenMTB, GetTextureData, CloseMTB and the engine's attribute calls over their handles.

#include "bank_fixture.h"

#include "engine/api/api_fixture.h"
#include "platform/mtbhdl.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Writes a sample bank into a temporary folder before each test, then drives the engine's
// integer-handle calls over it. OpenMTB turns a path into a positive handle, the data and
// attribute calls take that handle, and CloseMTB ends its life, after which they must all fail.
// The calls on a handle return zero for success, while a failed open gives zero or less.
class TextureBankCalls : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal failure here makes the framework skip the test body, so no test runs against a
        // missing bank.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(qv::writeTextureBank(bank, sampleBank()));
    }
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
    // Members are initialised in declaration order and path() reads m_dir, so this must stay below
    // it.
    const QString bank = path("床材.mtb");
};

} // namespace

TEST_F(TextureBankCalls, OpenBankGivesItsRecord)
{
    const int handle = OpenMTB(bank);
    ASSERT_GT(handle, 0);
    qv::TextureBankInfo info;
    info.textureNumber = 1;
    EXPECT_EQ(GetTextureData(handle, info), 0);
    EXPECT_EQ(info, sampleBank().info);
    EXPECT_EQ(CloseMTB(handle), 0);
}

TEST_F(TextureBankCalls, AttributesByKey)
{
    struct Row {
        const char *key;
        int dataResult;
        const char *text;
        int longResult;
        int number;
    };
    // A key present with empty text, such as 備考, still gives 0, while an absent one gives 1 and
    // must clear the text. The number call succeeds only for 12800 and -5; elsewhere it must leave
    // the caller's -7 alone.
    const Row rows[] = {
        {"メーカー名", 0, "空色建材株式会社", 1, -7},
        {"名称", 0, "フローリング　オーク", 1, -7},
        {"型番", 0, "FL-300", 1, -7},
        {"金額", 0, "12800", 0, 12800},
        {"備考", 0, "", 1, -7},
        {"コメント", 0, "床材です", 1, -7},
        {"color-code", 0, "-5", 0, -5},
        {"仕上げ", 1, "", 1, -7}, // not in the bank
    };
    const int handle = OpenMTB(bank);
    ASSERT_GT(handle, 0);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        QString text = QStringLiteral("stale");
        EXPECT_EQ(Qvi_MTBGetAttributeData(handle, QString::fromUtf8(row.key), text), row.dataResult);
        EXPECT_EQ(text, QString::fromUtf8(row.text));
        int number = -7;
        EXPECT_EQ(Qvi_MTBGetAttributeLong(handle, QString::fromUtf8(row.key), number), row.longResult);
        EXPECT_EQ(number, row.number);
    }
    CloseMTB(handle);
}

TEST_F(TextureBankCalls, BadHandlesFailCleanly)
{
    const int handle = OpenMTB(bank);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(CloseMTB(handle), 0);
    // Covers a handle that was valid until closed, zero, a negative, and a number well above the
    // one just given out.
    for (const int bad : {handle, 0, -1, handle + 1000}) {
        SCOPED_TRACE(bad);
        qv::TextureBankInfo info;
        info.width = 42;
        EXPECT_NE(GetTextureData(bad, info), 0);
        EXPECT_EQ(info.width, 42) << "the record is left as it was";
        QString text = QStringLiteral("stale");
        EXPECT_NE(Qvi_MTBGetAttributeData(bad, QStringLiteral("型番"), text), 0);
        EXPECT_TRUE(text.isEmpty());
        int number = -7;
        EXPECT_NE(Qvi_MTBGetAttributeLong(bad, QStringLiteral("金額"), number), 0);
        EXPECT_EQ(number, -7);
        EXPECT_NE(CloseMTB(bad), 0);
    }
}

TEST_F(TextureBankCalls, OnlyTextureOneExists)
{
    const int handle = OpenMTB(bank);
    qv::TextureBankInfo info;
    info.textureNumber = 2;
    EXPECT_NE(GetTextureData(handle, info), 0);
    EXPECT_EQ(info.sizeMode, 0);
    CloseMTB(handle);
}

TEST_F(TextureBankCalls, HandlesAreNeverGivenTwice)
{
    const int first = OpenMTB(bank);
    const int second = OpenMTB(bank);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    CloseMTB(first);
    // Opened after the first was closed, so a table that reused freed slots would hand out the
    // same number here.
    const int third = OpenMTB(bank);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    // Closing one leaves the other open.
    qv::TextureBankInfo info;
    EXPECT_EQ(GetTextureData(second, info), 0);
    CloseMTB(second);
    CloseMTB(third);
}

TEST_F(TextureBankCalls, WhatIsNoBankIsRefused)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path("plain.bmp"), "BMP"));
    // The same picture under the bank's extension: the refusal has to come from the contents.
    QFile::copy(path("plain.bmp"), path("plain.mtb"));
    QFile whole(bank);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(path("cut.mtb"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() - 5));
    // Closing flushes the buffered bytes, so OpenMTB sees the shortened file and not an empty one.
    cut.close();

    for (const char *name : {"plain.bmp", "plain.mtb", "cut.mtb", "missing.mtb"}) {
        SCOPED_TRACE(name);
        EXPECT_LE(OpenMTB(path(name)), 0);
    }
}
