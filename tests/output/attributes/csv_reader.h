#pragma once
// CSV files read back by Python's csv module (read_csv.py), a reader the
// program has no part in: the rows as it sees them.

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <optional>
#include <vector>

using CsvRows = std::vector<QStringList>;

/// True when python3 is there to read CSV files with.
inline bool csvReaderAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty(); }

/// The rows of the CSV file at `path`; nothing when the reader refused it
/// (`error` says why).
inline std::optional<CsvRows> readCsvFile(const QString &path, QString *error = nullptr)
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral(SORA_READ_CSV_SCRIPT), path});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(python.readAllStandardError());
        return std::nullopt;
    }
    CsvRows rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &field : row.toArray())
            fields << field.toString();
        rows.push_back(fields);
    }
    return rows;
}
