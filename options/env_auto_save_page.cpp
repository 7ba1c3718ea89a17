/*
 * Moves the auto-save interval and timing between the registry, the running program's values and
 * the page's controls. Loading reads the registry into the program's values, remembers them for
 * Cancel and shows them; OK goes the other way and stores both. An interval accepted in its box
 * changes the program's value at once but not the registry, which is why Cancel has something to
 * undo. An interval of 0 means that auto-save is off.
 */
#include "options/env_auto_save_page.h"

#include "core/basics/range_limited_input.h"
#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "core/start/start_environment.h"
#include "options/env_main_form.h"
#include "options/env_number_box.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sora {

namespace {

// The range leaves out 0, which is free to mean "off" in the stored value.
constexpr int IntervalMinimum = 1;
constexpr int IntervalMaximum = 60;
/// The interval a bad entry and a page with auto-save off show.
constexpr int IntervalOnBadEntry = 10;

} // namespace

// The controls belong to `page` through their Qt parent. The steps handed to the form capture this
// object, so it must live as long as the form may run them.
EnvAutoSavePage::EnvAutoSavePage(Env_MainForm &form, QWidget &page)
    : m_form(form)
{
    auto *layout = new QVBoxLayout(&page);
    m_switch = new QCheckBox(QStringLiteral("自動保存を行う"), &page);
    m_switch->setObjectName(QStringLiteral("AutoSaveSwitch"));
    layout->addWidget(m_switch);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("自動保存の間隔"), &page));
    auto *interval = new QLineEdit(&page);
    interval->setObjectName(QStringLiteral("AutoSaveIntervalText"));
    row->addWidget(interval);
    row->addWidget(new QLabel(QStringLiteral("分"), &page));
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("自動保存実行のタイミング："), &page));
    // The index is the stored timing value: 0 saves at once, 1 waits for an operation.
    m_timing[0] = new QRadioButton(QStringLiteral("上記時間が経過した時、直ちに保存する"), &page);
    m_timing[1] = new QRadioButton(QStringLiteral("上記時間が経過した後、以下の操作を行った時点で保存する"), &page);
    // Gives the pair a choice from the start, since loading with auto-save off does not touch the
    // timing buttons.
    m_timing[0]->setChecked(true);
    m_notes[0] = new QLabel(QStringLiteral("・ﾒﾆｭｰ、ﾂｰﾙﾊﾞｰ、ﾊﾟﾚｯﾄﾀﾌﾞのいずれかを選択"), &page);
    m_notes[1] = new QLabel(QStringLiteral("・ｵﾌﾞｼﾞｪｸﾄの選択を解除"), &page);
    for (std::size_t i = 0; i < 2; ++i) {
        m_timing[i]->setObjectName(QStringLiteral("ExecAutoSaveOption%1").arg(i));
        layout->addWidget(m_timing[i]);
    }
    for (QLabel *note : m_notes)
        layout->addWidget(note);
    layout->addWidget(new QLabel(QStringLiteral("ｳｫｰｸｽﾙｰ時、再生時、ｳｨｻﾞｰﾄﾞ起動時は保存実行されません。"), &page));
    layout->addStretch();

    RangeLimitedInput *intervalCheck = RangeLimitedInput::integer(*interval, IntervalOnBadEntry, IntervalMinimum,
                                                                  IntervalMaximum, m_form.services().messages);
    m_interval = new EnvNumberBox(*intervalCheck, form.okCommand(), EnvNumberBox::Enter::PressesOk);
    // A text that is no number always gives the same interval, not the last one taken.
    intervalCheck->setDefaultValue(IntervalOnBadEntry);
    // A confirmed interval is in force at once.
    m_interval->setAccepted([this](float minutes) {
        // Set before announce(), whose callback carries no values. Nothing is stored here, so
        // restoreLoaded can still go back.
        m_form.services().startEnvironment.g_AutoSaveInterval = int(minutes);
        announce();
    });
    // clicked comes from the user and not from setChecked, so Env_LoadAutoSave calls the handler
    // itself. The switch alone changes only what is enabled; the program's interval follows on OK.
    connect(m_switch, &QCheckBox::clicked, this, [this] { AutoSaveSwitch_Click(); });

    form.setGroupSteps(EnvGroup::AutoSave, [this] { Env_LoadAutoSave(); }, [this] { Env_UpdateAutoSave(); });
    form.addCancelStep([this] { restoreLoaded(); });
}

QLineEdit &EnvAutoSavePage::autoSaveIntervalText() const { return m_interval->box(); }

// The callback is optional and is skipped when none is connected.
void EnvAutoSavePage::announce()
{
    if (m_form.services().autoSaveChanged)
        m_form.services().autoSaveChanged();
}

void EnvAutoSavePage::Env_LoadAutoSave()
{
    StartEnvironmentValues &values = m_form.services().startEnvironment;
    RegistryKey environment(QLatin1String(env::Key));
    values.g_AutoSaveInterval = ReadSetting(environment, env::AutoSaveInterval);
    values.g_AutoSaveTiming = ReadSetting(environment, env::AutoSaveExecTiming);
    // Taken before the user can edit anything, with 0 kept as 0, so Cancel can also return to
    // "off".
    m_loadedInterval = values.g_AutoSaveInterval;
    m_loadedTiming = values.g_AutoSaveTiming;
    const bool on = values.g_AutoSaveInterval != 0;
    m_switch->setChecked(on);
    // A stored 15 shows 15 with the switch on; a stored 0 shows 10 in a disabled box, because 0
    // lies outside the box's range.
    const int shown = on ? values.g_AutoSaveInterval : IntervalOnBadEntry;
    m_interval->show(float(shown), QString::number(shown));
    // Any timing other than 0 selects the second option.
    if (on)
        m_timing[values.g_AutoSaveTiming != 0 ? 1 : 0]->setChecked(true);
    AutoSaveSwitch_Click();
}

void EnvAutoSavePage::AutoSaveSwitch_Click()
{
    const bool on = m_switch->isChecked();
    m_interval->box().setEnabled(on);
    for (QRadioButton *option : m_timing)
        option->setEnabled(on);
    for (QLabel *note : m_notes)
        note->setEnabled(on);
}

void EnvAutoSavePage::Env_UpdateAutoSave()
{
    StartEnvironmentValues &values = m_form.services().startEnvironment;
    // The box is checked only when its number is used. With the switch off 0 is stored in its
    // place, so the typed interval is not kept and the next load shows 10.
    values.g_AutoSaveInterval = m_switch->isChecked() ? int(m_interval->check()) : 0;
    values.g_AutoSaveTiming = m_timing[0]->isChecked() ? 0 : 1;
    RegistryKey environment(QLatin1String(env::Key));
    environment.writeInt(QLatin1String(env::AutoSaveInterval.name), values.g_AutoSaveInterval);
    environment.writeInt(QLatin1String(env::AutoSaveExecTiming.name), values.g_AutoSaveTiming);
    // Comes after both values are set, so a listener reading them sees the new pair.
    announce();
}

// Puts back memory only, as the registry is written by Env_UpdateAutoSave alone. With 10 loaded
// and 20 confirmed in the box, Cancel makes it 10 again. Env_LoadAutoSave must have run before, or
// the fields' initial zeros would go back.
void EnvAutoSavePage::restoreLoaded()
{
    StartEnvironmentValues &values = m_form.services().startEnvironment;
    values.g_AutoSaveInterval = m_loadedInterval;
    values.g_AutoSaveTiming = m_loadedTiming;
    announce();
}

} // namespace sora

