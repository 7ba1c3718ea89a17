/*
 * Finds hooks and their connections by matching patterns in source text rather than by parsing it.
 * Comments, literals and directives are blanked first, so that the later searches see code alone.
 * A reader then turns the text of every file into one flat list of class records, and only when
 * that list is complete are the hooks linked to overrides, assignments and aggregate
 * initialisations, since a base or a connection may stand in a later file. Names are compared
 * mostly by their last component, without regard to namespaces. The written list of pending hooks
 * is read separately from Markdown table rows.
 */
#include "hook_scan.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace hooks {

namespace {

/// The code alone: comments, string and character literals and preprocessor
/// lines become blanks (line breaks stay, so that nothing in them is read).
QString codeOnly(const QString &text)
{
    QString out = text;
    const qsizetype n = out.size();
    qsizetype i = 0;
    // True while only white space has been seen on the current line; a '#' opens a directive only
    // then.
    bool lineStart = true;
    auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            if (out[k] != QLatin1Char('\n'))
                out[k] = QLatin1Char(' ');
    };
    while (i < n) {
        const QChar c = out[i];
        const QChar next = i + 1 < n ? out[i + 1] : QChar();
        if (lineStart && c == QLatin1Char('#')) {
            // A directive whose line ends in a backslash goes on to the next line, so the end
            // moves on until a line break without one is found. The break itself is left for the
            // next round, which sets lineStart again.
            qsizetype end = out.indexOf(QLatin1Char('\n'), i);
            while (end > 0 && out[end - 1] == QLatin1Char('\\'))
                end = out.indexOf(QLatin1Char('\n'), end + 1);
            end = end < 0 ? n : end;
            blank(i, end);
            i = end;
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (c == QLatin1Char('\n'))
            lineStart = true;
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            qsizetype end = out.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype end = out.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"') && (i == 0 || !out[i - 1].isLetterOrNumber())) {
            // A raw string has no escapes and may hold quotes, so its end is found by its own
            // delimiter: for R"x(a"b)x" the text between the quote and the parenthesis is x, and
            // the search is for )x".
            const qsizetype open = out.indexOf(QLatin1Char('('), i + 2);
            if (open < 0)
                break;
            const QString closing = QLatin1Char(')') + out.mid(i + 2, open - i - 2) + QLatin1Char('"');
            qsizetype end = out.indexOf(closing, open);
            end = end < 0 ? n : end + closing.size();
            blank(i + 1, end);
            i = end;
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !(i > 0 && out[i - 1].isDigit()))) {
            qsizetype k = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. That step can carry k past the end of the text, hence the std::min below.
            while (k < n && out[k] != c && out[k] != QLatin1Char('\n'))
                k += out[k] == QLatin1Char('\\') ? 2 : 1;
            // Only the content is blanked and the quotes stay, so an argument or initialiser that
            // is a string still counts as a non-empty item in braceItems.
            blank(i + 1, std::min(k, n));
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Expects a '{' at `open`, which takes the depth from 0 to 1; the brace that brings it back to 0
// is the match. Unbalanced text gives the size of the text, so callers must allow for an index one
// past the last character.
qsizetype matchingBrace(const QString &t, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('{'))
            ++depth;
        else if (t[i] == QLatin1Char('}') && --depth == 0)
            return i;
    }
    return t.size();
}

// Template arguments are cut off before the search for "::", because they may hold qualified names
// themselves: "Outer::Inner<x::Y>" gives "Inner", not "Y>".
QString lastComponent(QString name)
{
    name = name.trimmed();
    const qsizetype angle = name.indexOf(QLatin1Char('<'));
    if (angle >= 0)
        name.truncate(angle);
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    return (colons >= 0 ? name.mid(colons + 2) : name).trimmed();
}

/// The name of the function a member declaration declares: the identifier
/// before its first parenthesis.
QString functionName(const QString &declaration)
{
    // Anchored at the parenthesis that ends the cut text, so a templated result does not matter:
    // "std::array<float, 3> where(" gives "where". The optional tilde keeps destructors
    // recognisable for member().
    static const QRegularExpression name(QStringLiteral("(~?\\w+)\\s*\\($"));
    const qsizetype paren = declaration.indexOf(QLatin1Char('('));
    if (paren < 0)
        return {};
    const auto m = name.match(declaration.left(paren + 1));
    return m.hasMatch() ? m.captured(1) : QString();
}

// What the reader keeps of one class or struct. Bases are bare names that scanSources resolves
// later, so a record may name a class that is read after it or not at all.
struct ClassInfo {
    QString name; ///< qualified by the enclosing classes
    QString file;
    QStringList bases; ///< last components
    // Names of virtual members with a body, destructors excepted. A pure virtual is no hook,
    // because the compiler already forces a creatable class to answer it.
    QStringList virtualHooks;
    // std::function members by name, without those starting with m_; these still appear in
    // dataMembers, where they take up a place.
    QStringList functionHooks;
    // The order matters: initialisesMember compares a member's index here with the number of
    // initialisers given.
    QStringList dataMembers; ///< in declaration order, for aggregate initialisation
    // Names only, without parameters, so overloads of one name are not told apart.
    QSet<QString> overrides;
};

// Cuts the text into statements and hands those directly inside a class to member(). The list of
// records belongs to the caller and grows with each file read.
class Reader {
public:
    explicit Reader(QList<ClassInfo> &classes) : m_classes(classes) {}

    void read(const QString &file, const QString &text) { scope(file, text, 0, text.size(), QString(), -1); }

private:
    // Reads the statements between `begin` and `end`, calling itself for the bodies of classes and
    // namespaces. `prefix` is the qualified name of the enclosing class, and `owner` its index in
    // m_classes, or -1 where statements belong to no class. Function bodies are stepped over
    // whole, so their local variables are not taken for members.
    void scope(const QString &file, const QString &t, qsizetype begin, qsizetype end, const QString &prefix,
               int owner)
    {
        static const QRegularExpression access(
            QStringLiteral("\\b(public|private|protected|signals|slots|Q_SIGNALS|Q_SLOTS)\\s*:(?!:)"));
        static const QRegularExpression classHead(QStringLiteral(
            "(?:^|[^\\w])(enum\\s+)?(class|struct)\\s+(\\w+(?:::\\w+)*)\\s*(?:final\\s*)?(?::([^:][^{]*))?$"));
        static const QRegularExpression namespaceHead(QStringLiteral("(?:^|[^\\w])namespace(\\s+[\\w:]+)?\\s*$"));

        qsizetype statementStart = begin;
        int parens = 0;
        for (qsizetype i = begin; i < end; ++i) {
            const QChar c = t[i];
            if (c == QLatin1Char('('))
                ++parens;
            else if (c == QLatin1Char(')'))
                --parens;
            // A ';' or '{' inside parentheses, such as a default argument "= {}", does not end a
            // statement.
            if (parens != 0 || (c != QLatin1Char(';') && c != QLatin1Char('{')))
                continue;
            QString statement = t.mid(statementStart, i - statementStart);
            // An access label has no ';' of its own and so sticks to the front of the next
            // declaration; left there, it would defeat the patterns in member() that are anchored
            // at the start.
            statement.replace(access, QStringLiteral(" "));
            statement = statement.simplified();
            if (c == QLatin1Char(';')) {
                if (owner >= 0)
                    member(owner, statement, false);
                statementStart = i + 1;
                continue;
            }
            const qsizetype close = matchingBrace(t, i);
            const auto head = classHead.match(statement);
            // The optional first group catches "enum class", which looks like a class head but has
            // no members to read.
            if (head.hasMatch() && head.captured(1).isEmpty()) {
                ClassInfo info;
                info.name = prefix.isEmpty() ? head.captured(3) : prefix + QStringLiteral("::") + head.captured(3);
                info.file = file;
                for (QString base : head.captured(4).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    base.remove(QRegularExpression(QStringLiteral("\\b(public|private|protected|virtual)\\b")));
                    if (!lastComponent(base).isEmpty())
                        info.bases << lastComponent(base);
                }
                m_classes.append(info);
                // An index is passed on rather than a reference, because nested classes append to
                // the same list and may move its elements.
                const int index = int(m_classes.size() - 1);
                scope(file, t, i + 1, close, info.name, index);
            } else if (namespaceHead.match(statement).hasMatch()) {
                // A namespace adds nothing to the prefix, so hook names hold classes only:
                // "QuitCommand::Hooks::mayQuit" reads the same whatever namespace surrounds it.
                scope(file, t, i + 1, close, prefix, -1);
            } else if (owner >= 0) {
                // Either a function with its body or a member with a braced initialiser. For
                // "std::function<void()> later = {};" the statement ends at the '=', which the
                // patterns in member() accept.
                member(owner, statement, true);
            }
            statementStart = close + 1;
            // A brace-initialised member ends at its ';' after the braces.
            while (statementStart < end && t[statementStart].isSpace())
                ++statementStart;
            if (statementStart < end && t[statementStart] == QLatin1Char(';'))
                ++statementStart;
            // The loop's own ++i then lands on the first character after the closed block.
            i = statementStart - 1;
        }
    }

    // Sorts one declaration into the record of its class. The order of the tests matters: virtual
    // members and overrides return early, so that what remains can only be a std::function member,
    // plain data or something to ignore.
    void member(int owner, const QString &statement, bool hasBody)
    {
        static const QRegularExpression virtualWord(QStringLiteral("(?:^|\\s)virtual\\s"));
        // The word must follow the last closing parenthesis, which keeps parameter names and
        // results out of the match.
        static const QRegularExpression overrideWord(QStringLiteral("\\)[^()]*\\b(override|final)\\b[^()]*$"));
        static const QRegularExpression functionMember(
            QStringLiteral("^(?:mutable\\s+)?std::function\\s*<.*>\\s*(\\w+)\\s*(?:=.*)?$"));
        ClassInfo &info = m_classes[owner];
        if (virtualWord.match(statement).hasMatch()) {
            const QString name = functionName(statement);
            if (hasBody && !name.isEmpty() && !name.startsWith(QLatin1Char('~')))
                info.virtualHooks << name;
            return;
        }
        if (overrideWord.match(statement).hasMatch()) {
            const QString name = functionName(statement);
            if (!name.isEmpty())
                info.overrides.insert(name);
            return;
        }
        const auto f = functionMember.match(statement);
        // Private data (m_...) handed in through a constructor is the owner's own.
        if (f.hasMatch() && !f.captured(1).startsWith(QLatin1String("m_")))
            info.functionHooks << f.captured(1);
        const QString data = f.hasMatch() ? f.captured(1) : dataMemberName(statement);
        if (!data.isEmpty())
            info.dataMembers << data;
    }

    /// The name a data member declaration declares; empty for anything else
    /// (functions, aliases, static members, friends, macros).
    static QString dataMemberName(const QString &statement)
    {
        static const QRegularExpression notData(
            QStringLiteral("^(?:using|typedef|friend|static|enum|template|return|Q_\\w+)\\b|^[\\w:]+$"));
        // Takes the last word before an optional array bound, bit-field width or initialiser: "int
        // &level" gives "level", and so does "int level = 0".
        static const QRegularExpression declared(
            QStringLiteral("[\\w>\\*&\\]]\\s*[\\s\\*&]\\s*(\\w+)\\s*(?:\\[[^\\]]*\\]\\s*)*(?::\\s*\\d+\\s*)?(?:=.*)?$"));
        // A parenthesis marks a function here; std::function members, whose type may hold one,
        // were already matched by the caller.
        if (statement.contains(QLatin1Char('(')) || notData.match(statement).hasMatch())
            return {};
        const auto m = declared.match(statement);
        return m.hasMatch() ? m.captured(1) : QString();
    }

    QList<ClassInfo> &m_classes;
};

/// The files (of `files`) that create an object of the class named `last`.
QStringList filesCreating(const QString &last, const QList<SourceFile> &files)
{
    const QString q = QStringLiteral("(?:\\w+::)*") + QRegularExpression::escape(last);
    // Three shapes count as creation: make_unique or make_shared, new, and a declared variable
    // such as "Answers answers;". The lookahead keeps "class Last final {" from being read as a
    // variable named final.
    const QRegularExpression made(QStringLiteral("make_(?:unique|shared)\\s*<\\s*") + q + QStringLiteral("\\s*>|\\bnew\\s+") +
                                  q + QStringLiteral("\\b|(?:^|[\\s;{(,])") + q +
                                  QStringLiteral("\\s+(?!final\\b|override\\b)\\w+\\s*[;({=]"));
    QStringList where;
    for (const SourceFile &f : files)
        if (made.match(f.text).hasMatch())
            where << f.path;
    return where;
}

/// The top-level initialisers between the brace at `open` and its match.
QStringList braceItems(const QString &t, qsizetype open)
{
    QStringList items;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('{') || c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char('}') || c == QLatin1Char(')') || c == QLatin1Char(']'))
            --depth;
        // A comma splits only at depth 1, directly inside the outer brace, and depth 0 closes the
        // last item: "{l, [] {}}" gives "l" and "[] {}". Empty items are dropped, so "{}" gives an
        // empty list.
        if ((depth == 1 && c == QLatin1Char(',')) || depth == 0) {
            const QString item = t.mid(start, i - start).trimmed();
            if (!item.isEmpty())
                items << item;
            start = i + 1;
        }
        if (depth == 0)
            break;
    }
    return items;
}

/// Aggregate initialisations of `iface` in one file: "Type{a, b}",
/// "Type name{a, b}", "Type name = {a, b}" (not its own definition).
QList<QStringList> aggregatesIn(const ClassInfo &iface, const QString &text)
{
    // The last two components, such as "QuitCommand::Hooks". A nested type is accepted under this
    // name or its bare one, while the lookbehind for ':' rejects "Other::Hooks{", which belongs to
    // another class.
    const QString qualified = iface.name.section(QStringLiteral("::"), -2);
    QString type = QRegularExpression::escape(lastComponent(iface.name));
    if (qualified.contains(QStringLiteral("::")))
        type = QStringLiteral("(?:") + QRegularExpression::escape(qualified) + QLatin1Char('|') + type + QLatin1Char(')');
    // Not the type's own definition, nor a base in another's list of bases
    // ("struct Derived : Hooks {"), whose braces open that class's body.
    const QRegularExpression made(QStringLiteral("(?<![\\w])(?<!struct )(?<!class )(?<!:)(?<!: )(?<!, )(?<!public )"
                                                 "(?<!protected )(?<!private )(?<!virtual )") +
                                  type +
                                  QStringLiteral("(?:\\s+\\w+)?\\s*(?:=\\s*)?\\{"));
    QList<QStringList> found;
    for (auto it = made.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The pattern ends with the opening brace, so the last matched character is where
        // braceItems has to start.
        found << braceItems(text, m.capturedEnd() - 1);
    }
    return found;
}

// Narrows the search to the files that hold such an initialisation at all; initialisesMember then
// decides for each member.
QStringList aggregateInitialisers(const ClassInfo &iface, const QList<SourceFile> &files)
{
    QStringList where;
    for (const SourceFile &f : files)
        if (!aggregatesIn(iface, f.text).isEmpty())
            where << f.path;
    return where;
}

/// True when an aggregate initialisation in `file` gives `member` a value:
/// by its place among the data members, or by a designator ".member =".
bool initialisesMember(const ClassInfo &iface, const QString &member, const QString &file,
                       const QList<SourceFile> &files)
{
    const qsizetype place = iface.dataMembers.indexOf(member);
    for (const SourceFile &f : files) {
        if (f.path != file)
            continue;
        for (const QStringList &items : aggregatesIn(iface, f.text)) {
            // The first item decides for the whole list, since C++ does not allow designated and
            // positional initialisers to be mixed.
            const bool designated = !items.isEmpty() && items.first().startsWith(QLatin1Char('.'));
            if (designated) {
                const QRegularExpression named(QStringLiteral("^\\.") + member + QStringLiteral("\\s*="));
                for (const QString &item : items)
                    if (named.match(item).hasMatch())
                        return true;
            } else if (place >= 0 && place < items.size()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Works in two passes: every file is blanked and read into class records first, then each hook is
// looked up across all files. Virtual hooks need an overriding class that is created;
// std::function hooks need an assignment or an aggregate initialisation.
Scan scanSources(const QList<SourceFile> &sources)
{
    QList<SourceFile> files;
    for (const SourceFile &s : sources)
        files.append({s.path, codeOnly(s.text)});
    QList<ClassInfo> classes;
    Reader reader(classes);
    for (const SourceFile &f : files)
        reader.read(f.path, f.text);

    // Derived classes by the last component of their bases' names.
    auto derivesFrom = [&classes](const ClassInfo &c, const QString &base) {
        // Walks up through the bases with a list of names still to visit. `seen` stops a base
        // reached by two ways from being expanded again, and ends the walk should names form a
        // circle. A class does not count as derived from itself.
        QStringList todo = c.bases;
        QSet<QString> seen;
        while (!todo.isEmpty()) {
            const QString b = todo.takeLast();
            if (b == base)
                return true;
            if (seen.contains(b))
                continue;
            seen.insert(b);
            for (const ClassInfo &other : classes)
                if (lastComponent(other.name) == b)
                    todo << other.bases;
        }
        return false;
    };
    // Remembers the answer for each class, because finding it runs patterns over the text of all
    // files and several hooks ask about the same class.
    QMap<QString, bool> created;
    auto createdSomewhere = [&](const ClassInfo &c) {
        // The class itself or one that derives from it.
        auto known = created.constFind(c.name);
        if (known != created.cend())
            return *known;
        bool made = !filesCreating(lastComponent(c.name), files).isEmpty();
        for (const ClassInfo &other : classes)
            if (!made && derivesFrom(other, lastComponent(c.name)))
                made = !filesCreating(lastComponent(other.name), files).isEmpty();
        created.insert(c.name, made);
        return made;
    };

    Scan scan;
    for (const ClassInfo &iface : classes) {
        const QString ifaceLast = lastComponent(iface.name);
        for (const QString &name : iface.virtualHooks) {
            Hook hook;
            hook.declaredIn = iface.file;
            // Records the file that declares the overriding class, not the one that creates it. An
            // override alone is not enough: without an object, nobody would ever answer the hook.
            for (const ClassInfo &c : classes)
                if (c.overrides.contains(name) && derivesFrom(c, ifaceLast) && createdSomewhere(c))
                    hook.connectedIn << c.file;
            hook.connected = !hook.connectedIn.isEmpty();
            scan.hooks.insert(iface.name + QStringLiteral("::") + name, hook);
        }
        if (iface.functionHooks.isEmpty())
            continue;
        // The variables of the struct's type or of a struct derived from it
        // (plain, references, pointers, smart pointers) and the accessors
        // answering a reference to one.
        QStringList typeNames{QRegularExpression::escape(ifaceLast)};
        for (const ClassInfo &c : classes)
            if (derivesFrom(c, ifaceLast))
                typeNames << QRegularExpression::escape(lastComponent(c.name));
        const QString typeAlternatives = QStringLiteral("(?:") + typeNames.join(QLatin1Char('|')) + QLatin1Char(')');
        const QString type = QStringLiteral("(?:^|[^\\w:])(?:\\w+::)*") + typeAlternatives;
        // The optional '>' lets smart pointers through: "std::unique_ptr<Steps> m_steps;" gives
        // m_steps, just as "DropHooks &hooks =" gives hooks.
        const QRegularExpression variable(type + QStringLiteral("\\s*>?(?:\\s*[&\\*]\\s*|\\s+)(\\w+)\\s*[;({=,)]"));
        const QRegularExpression accessor(type + QStringLiteral("\\s*[&\\*]\\s*(\\w+)\\s*\\(\\s*\\)"));
        const QString typeName = QStringLiteral("(?:\\w+::)*") + typeAlternatives;
        // With auto the type stands on the right of the name, where the pattern for variables
        // cannot find it: "auto *area = new Area(nullptr)" gives area.
        const QRegularExpression madeAuto(QStringLiteral("\\bauto\\s*[&\\*]?\\s*(\\w+)\\s*=\\s*(?:new\\s+") + typeName +
                                          QStringLiteral("\\b|std::make_(?:unique|shared)\\s*<\\s*") + typeName +
                                          QStringLiteral("\\s*>)"));
        // Pattern pieces rather than plain names, since an accessor must be followed by its empty
        // parentheses. They are pooled over all files, because a member declared in a header is
        // usually assigned in a .cpp file. The leading \b keeps "hooks" from matching the end of a
        // longer name.
        QSet<QString> objects;
        for (const SourceFile &f : files) {
            for (auto it = variable.globalMatch(f.text); it.hasNext();)
                objects.insert(QStringLiteral("\\b") + it.next().captured(1));
            for (auto it = madeAuto.globalMatch(f.text); it.hasNext();)
                objects.insert(QStringLiteral("\\b") + it.next().captured(1));
            for (auto it = accessor.globalMatch(f.text); it.hasNext();)
                objects.insert(QStringLiteral("\\b") + it.next().captured(1) + QStringLiteral("\\s*\\(\\s*\\)"));
        }
        const QString objectPattern = QStringList(objects.begin(), objects.end()).join(QLatin1Char('|'));
        const QStringList initialised = aggregateInitialisers(iface, files);
        // The class's own member functions, which assign its members unqualified.
        const QRegularExpression ownMembers(QStringLiteral("\\b") + QRegularExpression::escape(ifaceLast) +
                                            QStringLiteral("::~?\\w+\\s*\\("));
        for (const QString &name : iface.functionHooks) {
            Hook hook;
            hook.declaredIn = iface.file;
            // The lookahead after '=' leaves out comparisons, so "drops.refresh == nullptr"
            // connects nothing.
            const QRegularExpression assigned(QStringLiteral("(?:") + objectPattern + QStringLiteral(")\\s*(?:\\.|->)\\s*") +
                                              name + QStringLiteral("\\s*=(?!=)"));
            // An unqualified assignment counts only where a statement can begin, or after this->.
            // In "Form::Form() { runDrag = [] {}; }" the opening brace provides that place.
            const QRegularExpression assignedOwn(QStringLiteral("(?:^|[;{}]|\\bthis\\s*->)\\s*") + name +
                                                 QStringLiteral("\\s*=(?!=)"));
            for (const SourceFile &f : files) {
                // Without objects the pattern's first group is empty and would accept an
                // assignment to a member of this name on anything, so the check for an empty set
                // has to come first.
                const bool viaObject = !objects.isEmpty() && assigned.match(f.text).hasMatch();
                // The bare name says nothing about its class, so the same file must also name a
                // member function of it, as in "Form::Form(".
                const bool viaOwn = ownMembers.match(f.text).hasMatch() && assignedOwn.match(f.text).hasMatch();
                if (viaObject || viaOwn)
                    hook.connectedIn << f.path;
            }
            // A file already found through an assignment is not listed a second time.
            for (const QString &file : initialised)
                if (initialisesMember(iface, name, file, files) && !hook.connectedIn.contains(file))
                    hook.connectedIn << file;
            hook.connected = !hook.connectedIn.isEmpty();
            scan.hooks.insert(iface.name + QStringLiteral("::") + name, hook);
        }
    }
    return scan;
}

// Reads the headers and .cpp files below the listed folders and passes them on with paths relative
// to `root`. A file that cannot be opened is left out.
Scan scanProgram(const QString &root)
{
    // A new source folder has to be added here; until then neither the hooks it declares nor the
    // connections it makes are seen.
    static const char *const kFolders[] = {"app",       "core",  "frame",   "panes",    "parts",  "shapes",  "library",
                                           "palette",   "materials", "views", "actions", "profiles", "output", "options"};
    QList<SourceFile> files;
    for (const char *folder : kFolders) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // The extra 1 drops the slash after the root, so that hooks are reported as "app/..."
            // wherever the sources lie.
            if (file.open(QIODevice::ReadOnly))
                files.append({path.mid(root.size() + 1), QString::fromUtf8(file.readAll())});
        }
    }
    return scanSources(files);
}

// Bad rows are collected as errors instead of ending the reading, so one run reports them all. A
// row without an owner enters no hook, and of two rows for one hook the first keeps its owner.
PendingList parsePendingList(const QString &markdown)
{
    // The first cell must be wrapped in backticks, which is what sets hook rows apart from the
    // table's heading, its "|---|" line and the prose around it.
    static const QRegularExpression row(QStringLiteral("^\\|\\s*`([^`]+)`\\s*\\|([^|]*)\\|"));
    PendingList list;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        const auto m = row.match(line.trimmed());
        if (!m.hasMatch())
            continue;
        const QString hook = m.captured(1).trimmed();
        const QString owner = m.captured(2).trimmed();
        if (owner.isEmpty())
            list.errors << QStringLiteral("`%1` has no owner").arg(hook);
        else if (list.owners.contains(hook))
            list.errors << QStringLiteral("`%1` is listed twice").arg(hook);
        else
            list.owners.insert(hook, owner);
    }
    return list;
}

PendingList readPendingList(const QString &path)
{
    QFile file(path);
    // An unreadable file comes back as an error, so that a caller checking `errors` does not
    // mistake it for a list with nothing pending.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        PendingList list;
        list.errors << QStringLiteral("cannot read ") + path;
        return list;
    }
    return parsePendingList(QString::fromUtf8(file.readAll()));
}

} // namespace hooks
