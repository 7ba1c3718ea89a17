#pragma once
// Splitting of the recipe column of the asset table: commands are separated
// by ";", words by blanks; a word in double quotes may hold blanks and ";".

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace sora::assetgen {

/// One recipe command: its name, its positional words and its key=value options.
struct RecipeCommand {
    QString name;
    QStringList args;
    QHash<QString, QString> options;
};

/// Splits `recipe` into commands. Fails (false, with `error` set) on an
/// unterminated quote. Empty commands are skipped.
bool splitRecipe(const QString &recipe, QList<RecipeCommand> &commands, QString &error);

/// Reads a number; nullopt when `text` is not one.
std::optional<double> toNumber(const QString &text);

/// Reads a colour: "#rgb", "#rrggbb", "#aarrggbb", "@name" from `palette`, or
/// "none" (transparent). nullopt when it is none of these.
std::optional<QColor> toColour(const QString &text, const QHash<QString, QColor> &palette);

} // namespace sora::assetgen
