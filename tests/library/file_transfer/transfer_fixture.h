#pragma once
// Small helpers of the file-transfer suites: files with known contents in a
// temporary folder, the names a folder holds (hidden ones included, so that
// a left-over temporary file shows), and the recording message presenter.

#include "recording_presenter.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace transfer_test {

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

/// Every entry of the folder except "." and "..", sorted.
inline QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

/// A part file's bytes: large enough that a copy stopped half-way is short.
inline QByteArray partBytes(char fill = 'p')
{
    return QByteArray(300 * 1024, fill) + QByteArray("end");
}

using RecordingMessages = RecordingPresenter;

} // namespace transfer_test
