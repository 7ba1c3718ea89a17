#pragma once
// The options dialog's auto-save page (自動保存): whether the open document
// is saved automatically, every how many minutes (1 to 60), and whether as
// soon as the interval has passed or at the next operation after it.
//
// An interval confirmed in its box is in force at once, for the running
// program; Cancel gives the program back the interval and timing the page
// loaded. OK stores both, the interval as 0 when auto-save is off.

#include <QObject>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace sora {

class Env_MainForm;
class EnvNumberBox;

class EnvAutoSavePage : public QObject {
    Q_OBJECT
public:
    /// Builds the page's controls on `page`; registers the AutoSave steps and its Cancel.
    EnvAutoSavePage(Env_MainForm &form, QWidget &page);

    /// Env_LoadAutoSave: the stored interval and timing become the program's again and are shown.
    void Env_LoadAutoSave();
    /// Env_UpdateAutoSave: the program's interval and timing from the page, both stored.
    void Env_UpdateAutoSave();
    /// AutoSaveSwitch_Click: the interval box, the timing options and the notes follow the switch.
    void AutoSaveSwitch_Click();

    QCheckBox &autoSaveSwitch() const { return *m_switch; }
    QLineEdit &autoSaveIntervalText() const;
    QRadioButton &execAutoSaveOption(int index) const { return *m_timing[std::size_t(index)]; }

private:
    void restoreLoaded();
    void announce();

    Env_MainForm &m_form;
    QCheckBox *m_switch = nullptr;
    EnvNumberBox *m_interval = nullptr;
    std::array<QRadioButton *, 2> m_timing{};
    std::array<QLabel *, 2> m_notes{};
    int m_loadedInterval = 0;
    int m_loadedTiming = 0;
};

} // namespace sora
