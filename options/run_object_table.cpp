/*
 * Reads the program stored for an extension and turns such a text into the words to run.
 * runObjectProgramUsable() puts a text through the same splitting, so what it accepts agrees with
 * what runObjectCommand() can run.
 */
#include "options/run_object_table.h"

#include "core/settings/registry_key.h"
#include "core/settings/registry_layout.h"
#include "options/desktop_entry.h"

#include <QFileInfo>

namespace sora {

std::optional<QString> runObjectProgram(const QString &extension)
{
    const QString key = QString::fromLatin1(layout::RunObject);
    // Opening the user's key would create it: look first.
    if (extension.isEmpty() || RegistryKey::check(key, RegistryKey::User) != 0)
        return std::nullopt;
    const RegistryKey table(key);
    const std::optional<QString> program = table.readString(extension);
    if (!program)
        return std::nullopt;
    return program->trimmed();
}

std::optional<QStringList> runObjectCommand(const QString &program, const QString &file)
{
    const QString text = program.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A whole path: a name that begins with "-" is never read as an option.
    const QString path = file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
    // Tested before any splitting, since a program path such as "/opt/My App/view" would otherwise
    // break at its blank.
    const QFileInfo whole(text);
    if (whole.isAbsolute() && whole.isFile() && whole.isExecutable())
        return QStringList{text, path};
    bool usedFile = false;
    std::optional<QStringList> words = splitCommandLine(text, {path}, &usedFile);
    if (!words || words->isEmpty() || words->first().isEmpty())
        return std::nullopt;
    // A command without a file code gets the file last: "viewer -r" gives "viewer", "-r" and the
    // path.
    if (!usedFile)
        *words << path;
    return words;
}

bool runObjectProgramUsable(const QString &program)
{
    return program.trimmed().isEmpty() || runObjectCommand(program, QStringLiteral("/file")).has_value();
}

} // namespace sora
