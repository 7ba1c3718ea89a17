/*
 * Cuts a recipe string into commands in two passes and reads the numbers and colours found in
 * them. splitRecipe() first cuts at semicolons outside quotes, then hands each part to
 * splitWords(), which cuts at blanks and takes the quotes off. The first word of a part becomes
 * the command's name; the rest become options or positional words. toNumber() and toColour() are
 * separate steps for the caller, since the splitting keeps all values as text.
 */
#include "recipe_tokens.h"

namespace sora::assetgen {

namespace {

struct Word {
    QString text;
    bool quoted = false;
};

bool splitWords(const QString &text, QList<Word> &words, QString &error)
{
    Word word;
    bool inQuote = false;
    bool hasWord = false;
    for (const QChar c : text) {
        if (inQuote) {
            if (c == u'"')
                inQuote = false;
            else
                word.text += c;
        } else if (c == u'"') {
            inQuote = true;
            // An opening quote starts a word even before a character follows, so "" gives an empty
            // word instead of vanishing.
            hasWord = true;
            word.quoted = true;
        } else if (c.isSpace()) {
            if (hasWord)
                words << word;
            word = Word();
            hasWord = false;
        } else {
            word.text += c;
            hasWord = true;
        }
    }
    if (inQuote) {
        error = QStringLiteral("unterminated quote");
        return false;
    }
    if (hasWord)
        words << word;
    return true;
}

} // namespace

bool splitRecipe(const QString &recipe, QList<RecipeCommand> &commands, QString &error)
{
    QStringList parts;
    QString part;
    bool inQuote = false;
    for (const QChar c : recipe) {
        // The quotes stay in the part, because splitWords() has to see them again. After an
        // unclosed quote no further semicolon cuts, so splitWords() meets the open quote in the
        // last part and reports it.
        if (c == u'"')
            inQuote = !inQuote;
        if (c == u';' && !inQuote) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;

    for (const QString &text : parts) {
        QList<Word> words;
        if (!splitWords(text, words, error))
            return false;
        if (words.isEmpty())
            continue;
        RecipeCommand command;
        command.name = words.takeFirst().text;
        for (const Word &word : words) {
            // The first "=" divides the word: a=b=c gives key a and value b=c. A word starting
            // with "=" would have an empty key and stays positional. When a key is repeated, the
            // last value wins.
            const qsizetype eq = word.text.indexOf(u'=');
            // Quoted text never counts as an option, even with "=" in it.
            if (eq > 0 && !word.quoted)
                command.options.insert(word.text.left(eq), word.text.mid(eq + 1));
            else
                command.args << word.text;
        }
        commands << command;
    }
    return true;
}

std::optional<double> toNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QColor> toColour(const QString &text, const QHash<QString, QColor> &palette)
{
    if (text == QLatin1String("none"))
        return QColor(Qt::transparent);
    if (text.startsWith(u'@')) {
        // The palette's keys include the "@", as the text is looked up whole.
        const auto it = palette.constFind(text);
        if (it == palette.constEnd())
            return std::nullopt;
        return *it;
    }
    if (!text.startsWith(u'#'))
        return std::nullopt;
    // QColor also reads longer forms, such as nine or twelve digits, so the length is checked
    // first.
    const qsizetype digits = text.size() - 1;
    if (digits != 3 && digits != 6 && digits != 8)
        return std::nullopt;
    QColor colour = QColor::fromString(text);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

} // namespace sora::assetgen
