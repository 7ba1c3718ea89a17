/*
 * Checks the stair's values, converts them to and from the parameter file's text and writes the
 * stair's script. setValue is the one way in for text: readParameterText passes it each line after
 * the header, so a file obeys the same names and ranges as a single assignment.
 */
#include "stair_parameters.h"

#include <QList>

namespace stair {

namespace {

// The first line of a parameter file. readParameterText refuses text that starts otherwise, so
// files already saved become unreadable when this changes.
constexpr const char *kFileHeader = "stair-plugin 1";

bool within(double value, const Limits &limits) { return value >= limits.low && value <= limits.high; }

// Up to ten significant digits without trailing zeros: 180 gives "180" and 187.5 gives "187.5".
QString number(double value) { return QString::number(value, 'g', 10); }

} // namespace

bool isValid(const StairParameters &p)
{
    return within(p.rise, kRise) && within(p.run, kRun) && within(p.width, kWidth) && within(p.steps, kSteps);
}

bool setValue(StairParameters &p, const QString &assignment)
{
    // Refuses both a missing "=" (-1) and an empty name (0).
    const qsizetype at = assignment.indexOf(u'=');
    if (at <= 0)
        return false;
    const QString name = assignment.left(at).trimmed();
    bool ok = false;
    const double value = assignment.mid(at + 1).trimmed().toDouble(&ok);
    if (!ok)
        return false;
    // Works on a copy, so that a refused value leaves `p` as it was.
    StairParameters changed = p;
    // steps takes whole numbers only: "12" and "12.0" pass, while "12.5" falls through to the last
    // branch and is refused.
    if (name == QLatin1String("rise"))
        changed.rise = value;
    else if (name == QLatin1String("run"))
        changed.run = value;
    else if (name == QLatin1String("width"))
        changed.width = value;
    else if (name == QLatin1String("steps") && value == double(int(value)))
        changed.steps = int(value);
    else
        return false;
    if (!isValid(changed))
        return false;
    p = changed;
    return true;
}

QByteArray parameterText(const StairParameters &p)
{
    return QStringLiteral("%1\nrise=%2\nrun=%3\nwidth=%4\nsteps=%5\n")
        .arg(QLatin1String(kFileHeader), number(p.rise), number(p.run), number(p.width))
        .arg(p.steps)
        .toUtf8();
}

std::optional<StairParameters> readParameterText(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.front().trimmed() != kFileHeader)
        return std::nullopt;
    // Starts from the defaults, so a value the file leaves out keeps its default. When a name
    // occurs twice, the later line wins.
    StairParameters p;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (!line.isEmpty() && !setValue(p, line))
            return std::nullopt;
    }
    return p;
}

QByteArray stairScript(const StairParameters &p)
{
    QString text = QStringLiteral("qrs 1\n# 階段: 蹴上げ %1 踏面 %2 幅 %3 段数 %4\nunit mm\n")
                       .arg(number(p.rise), number(p.run), number(p.width))
                       .arg(p.steps);
    text += QStringLiteral("colour stair \"階段\" 0.72 0.56 0.38 highlight 0.1\n");
    text += QStringLiteral("part \"階段\"\n");
    for (int i = 0; i < p.steps; ++i) {
        // Each cuboid is placed by its centre. With a rise of 180 and a run of 250, the third step
        // (i = 2) is 540 high and centred at height 270, so it stands on the floor. Its centre
        // along Y is 625, so it covers 500 to 750, where the second step ends and the fourth
        // begins.
        const double height = p.rise * (i + 1);
        text += QStringLiteral("shape cuboid \"段%1\"\n").arg(i + 1);
        text += QStringLiteral("size %1 %2 %3\n").arg(number(p.width), number(p.run), number(height));
        text += QStringLiteral("location 0 %1 %2\n").arg(number(p.run * (i + 0.5)), number(height / 2));
        text += QStringLiteral("paint stair\n");
    }
    return text.toUtf8();
}

} // namespace stair
