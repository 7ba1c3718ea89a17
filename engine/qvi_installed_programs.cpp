// The engine's lists of installed wizards and plug-ins.

#include "qvi.h"
#include "qvi_internal.h"

#include "store/program_registration.h"
#include "store/settings_store.h"

#include <optional>
#include <vector>

namespace {

using qv::RegisteredProgram;

/// One list of registered programs with the cursor of a First/Next walk.
/// Every question reads the registration as the settings hold it now (it is
/// small and kept in memory), so an answer never speaks of an older one.
class ProgramList {
public:
    // Keeps a reference to the layout, not a copy, so the layout must outlive the list.
    explicit ProgramList(const qv::RegistrationLayout &layout)
        : m_layout(layout)
    {
    }

    /// The first program's id (-1 none), the cursor at it.
    int first()
    {
        // Rewound even when the list turns out empty. A walk has to begin here: the cursor starts
        // at 0, so next() on its own would answer the second program and skip the first.
        m_cursor = 0;
        const std::vector<RegisteredProgram> all = read();
        return all.empty() ? -1 : all.front().id;
    }

    /// The next program's id after the cursor, -1 at the end.
    int next()
    {
        // The cursor is a position, not an id, and the list is read afresh; if programs were added
        // or removed since the last call, the walk goes on from the same position in the new list.
        const std::vector<RegisteredProgram> all = read();
        // Written as cursor + 1 because size() - 1 would wrap round for an empty list. With three
        // programs the cursor goes 0, 1, 2; the next call parks it at 3 and answers -1, as do
        // later calls while the list stays the same.
        if (m_cursor + 1 >= all.size()) {
            m_cursor = all.size();
            return -1;
        }
        return all[++m_cursor].id;
    }

    std::optional<RegisteredProgram> byId(int id) const
    {
        // read() returns a vector by value that lives until the loop ends, so moving an entry out
        // of it takes nothing from the registration.
        for (RegisteredProgram &p : read())
            if (p.id == id)
                return std::move(p);
        return std::nullopt;
    }

    std::optional<RegisteredProgram> byName(const QString &name) const
    {
        // Case is ignored, and if several names match, the first in the list wins.
        for (RegisteredProgram &p : read())
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return std::move(p);
        return std::nullopt;
    }

private:
    std::vector<RegisteredProgram> read() const
    {
        return qv::ReadRegistration(qv::SettingsStore::instance(), m_layout);
    }

    const qv::RegistrationLayout &m_layout;
    std::size_t m_cursor = 0;
};

ProgramList &wizards()
{
    // Built on the first call and kept until the program ends, so its cursor lasts between calls
    // and is shared by all callers. Wizards and plug-ins have separate cursors.
    static ProgramList list(qv::kWizardRegistration);
    return list;
}

ProgramList &plugIns()
{
    static ProgramList list(qv::kPlugInRegistration);
    return list;
}

int answerName(const std::optional<RegisteredProgram> &program, QString &name)
{
    // A miss empties the name, so no earlier value of the caller's stays behind the answer 1.
    name = program ? program->name : QString();
    return program ? 0 : 1;
}

// `name` is both question and answer: on a hit it takes the registered spelling, so "abc" may come
// back as "ABC". On a miss it stays as asked and only the path is cleared.
int answerExePath(const std::optional<RegisteredProgram> &program, QString &name, QString &exePath)
{
    if (!program) {
        exePath.clear();
        return 1;
    }
    name = program->name;
    exePath = program->exePath;
    return 0;
}

int answerFirst(int found, int &id)
{
    // On an empty list or at the end of a walk the caller's id becomes -1 and the status 1.
    id = found;
    return found == -1 ? 1 : 0;
}

} // namespace

int Qvi_GetWizardFirstNum(int &id) { return answerFirst(wizards().first(), id); }

int Qvi_GetWizardName(int id, QString &name) { return answerName(wizards().byId(id), name); }

int Qvi_GetWizardExePathforName(QString &name, QString &exePath)
{
    // The lookup has finished and holds its own copy of the entry before `name` is overwritten.
    return answerExePath(wizards().byName(name), name, exePath);
}

int Qvi_GetWizardIconforName(const QString &name, QString &iconPath)
{
    const std::optional<RegisteredProgram> program = wizards().byName(name);
    iconPath = program ? program->iconPath : QString();
    return program ? 0 : 1;
}

int Qvi_GetPlugInFirstNum(int &id) { return answerFirst(plugIns().first(), id); }

// Moves the cursor shared with Qvi_GetPlugInFirstNum, which must be called first to start the
// walk.
int Qvi_GetPlugInNextNum(int &id) { return answerFirst(plugIns().next(), id); }

int Qvi_GetPlugInName(int id, QString &name) { return answerName(plugIns().byId(id), name); }

int Qvi_GetPlugInExePath(int id, QString &exePath)
{
    const std::optional<RegisteredProgram> program = plugIns().byId(id);
    exePath = program ? program->exePath : QString();
    return program ? 0 : 1;
}

int Qvi_GetPlugInExePathforName(QString &name, QString &exePath)
{
    return answerExePath(plugIns().byName(name), name, exePath);
}

int Qvi_GetPlugInNumforName(const QString &name)
{
    const std::optional<RegisteredProgram> program = plugIns().byName(name);
    // Returns the id itself, with -1 for an unknown name, not the 0 or 1 status of the functions
    // around it.
    return program ? program->id : -1;
}
