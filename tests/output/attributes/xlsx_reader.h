#pragma once
// Workbooks read back by openpyxl (read_xlsx.py), a reader the program has
// no part in: each sheet's non-empty cells by reference.

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <optional>

/// The python3 that has openpyxl: Debian's (python3-openpyxl) before
/// whichever comes first on PATH; empty when none has it.
inline QString xlsxPython()
{
    static const QString found = [] {
        for (const QString &candidate : {QStringLiteral("/usr/bin/python3"),
                                         QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
            if (candidate.isEmpty() || !QFileInfo(candidate).isExecutable())
                continue;
            QProcess python;
            python.start(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
            if (python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0)
                return candidate;
        }
        return QString();
    }();
    return found;
}

/// True when a python3 with openpyxl is there to read workbooks with.
inline bool xlsxReaderAvailable() { return !xlsxPython().isEmpty(); }

/// The workbook at `path` as {sheet: {cell: value}}; nothing when openpyxl
/// refused it (`error` says why).
inline std::optional<QJsonObject> readXlsxFile(const QString &path, QString *error = nullptr)
{
    QProcess python;
    python.start(xlsxPython(), {QStringLiteral(SORA_READ_XLSX_SCRIPT), path});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(python.readAllStandardError());
        return std::nullopt;
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}
