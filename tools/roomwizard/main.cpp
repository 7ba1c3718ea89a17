// The room wizard: asks for a room's width, depth, height, wall thickness and
// whether it has a door, and hands the room to the program as a script.
//
//   sora-roomwizard SCRIPT PARAMS [--accept] [--set NAME=VALUE]...
//
// SCRIPT is where the room's script goes (~QRWIZ.QRS), PARAMS the parameter
// file: read first when it is there (a re-edit starts from the old values),
// written with the values chosen. Cancel writes nothing. Exit code 0 when
// the user answered (OK or Cancel), 1 when the files cannot be written.
//
// For tests and scripted runs, --accept (or SORA_WIZARD_ACCEPT=1 in the
// environment) takes the values without showing a window; --set (or
// SORA_WIZARD_SET="width=6000 door=0") changes values before that.

#include "room_plan.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QMessageBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdio>

using namespace roomwizard;

namespace {

class RoomDialog : public QDialog {
public:
    explicit RoomDialog(const RoomPlan &plan)
    {
        setWindowTitle(QStringLiteral("部屋ウィザード"));
        auto *layout = new QVBoxLayout(this);
        auto *form = new QFormLayout;
        m_width = box(form, QStringLiteral("幅(mm)"), kMinSide, kMaxSide, plan.width);
        m_depth = box(form, QStringLiteral("奥行き(mm)"), kMinSide, kMaxSide, plan.depth);
        m_height = box(form, QStringLiteral("高さ(mm)"), kMinHeight, kMaxHeight, plan.height);
        m_thickness = box(form, QStringLiteral("壁の厚さ(mm)"), kMinThickness, kMaxThickness, plan.wallThickness);
        m_door = new QCheckBox(QStringLiteral("ドアを付ける"), this);
        m_door->setChecked(plan.door);
        form->addRow(m_door);
        layout->addLayout(form);
        auto *buttons = new QDialogButtonBox(this);
        buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
    }

    RoomPlan plan() const
    {
        return {m_width->value(), m_depth->value(), m_height->value(), m_thickness->value(), m_door->isChecked()};
    }

private:
    QSpinBox *box(QFormLayout *form, const QString &label, int min, int max, int value)
    {
        auto *spin = new QSpinBox(this);
        spin->setRange(min, max);
        spin->setSingleStep(100);
        spin->setValue(value);
        form->addRow(label, spin);
        return spin;
    }

    QSpinBox *m_width, *m_depth, *m_height, *m_thickness;
    QCheckBox *m_door;
};

int fail(const QString &message)
{
    std::fprintf(stderr, "sora-roomwizard: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool accept = qEnvironmentVariable("SORA_WIZARD_ACCEPT") == QLatin1String("1");
    QStringList assignments = qEnvironmentVariable("SORA_WIZARD_SET").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--accept"))
            accept = true;
        else if (args[i] == QLatin1String("--set") && i + 1 < args.size())
            assignments << args[++i];
        else
            files << args[i];
    }
    if (files.size() != 2)
        return fail(QStringLiteral("usage: sora-roomwizard SCRIPT PARAMS [--accept] [--set NAME=VALUE]..."));

    RoomPlan plan;
    QFile params(files[1]);
    if (params.exists() && params.open(QIODevice::ReadOnly)) {
        if (const std::optional<RoomPlan> old = ReadParamText(QString::fromUtf8(params.readAll())))
            plan = *old;
    }
    for (const QString &assignment : assignments)
        if (!SetValue(plan, assignment))
            return fail(QStringLiteral("cannot set \"%1\"").arg(assignment));

    if (!accept) {
        RoomDialog dialog(plan);
        for (;;) {
            if (dialog.exec() != QDialog::Accepted)
                return 0;
            plan = dialog.plan();
            const QString problem = CheckPlan(plan);
            if (problem.isEmpty())
                break;
            QMessageBox::warning(&dialog, QStringLiteral("部屋ウィザード"), problem);
        }
    }
    if (const QString problem = CheckPlan(plan); !problem.isEmpty())
        return fail(problem);
    // The parameters first: a script without them could not be re-edited.
    if (!WriteFileText(files[1], ParamText(plan)) || !WriteFileText(files[0], ScriptText(plan)))
        return fail(QStringLiteral("cannot write %1 or %2").arg(files[0], files[1]));
    return 0;
}
