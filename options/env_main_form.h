#pragma once
// The options dialog 環境設定 (Env_MainForm): ten tab pages over the
// program-wide settings. Each opening loads every page afresh, in a fixed
// order; OK applies every page, shown or not, in another fixed order (the
// grid interval reaches the engine before its unit switches, the base size
// after it); Cancel and the close box leave every value as it was when the
// dialog opened.
//
// The pages register what they load, apply and undo for their group of
// settings, and what they check before OK.

#include "options/env_dialog_services.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPushButton;
class QTabWidget;

namespace sora {

class EnvAutoSavePage;
class EnvClipPage;
class EnvDisplayPage;
class EnvFogPage;
class EnvGridPage;
class EnvJoystickPage;
class EnvOtherPage;
class EnvPalettePathPage;
class EnvSearchPathPage;
class EnvWalkPage;

/// The groups of settings, each with its loader and updater.
enum class EnvGroup {
    Fog,
    Clip,
    Grid,
    Unit,
    WalkOperation,
    Display,
    Joystick,
    SearchPath,
    AutoSave,
    Other,
    PalPath,
};
inline constexpr int EnvGroupCount = 11;

/// The order the loaders run in when the dialog opens.
inline constexpr std::array<EnvGroup, EnvGroupCount> EnvLoadOrder{
    EnvGroup::Fog,      EnvGroup::Clip,       EnvGroup::Grid,     EnvGroup::Unit,    EnvGroup::WalkOperation,
    EnvGroup::Display,  EnvGroup::Joystick,   EnvGroup::SearchPath, EnvGroup::AutoSave, EnvGroup::PalPath,
    EnvGroup::Other};
/// The order the updaters run in on OK.
inline constexpr std::array<EnvGroup, EnvGroupCount> EnvUpdateOrder{
    EnvGroup::Fog,      EnvGroup::Clip,       EnvGroup::Grid,     EnvGroup::Unit,    EnvGroup::WalkOperation,
    EnvGroup::Display,  EnvGroup::Joystick,   EnvGroup::SearchPath, EnvGroup::AutoSave, EnvGroup::Other,
    EnvGroup::PalPath};

/// The pages in tab order (the page index is the tab's position less one).
enum EnvPage : int {
    EnvGridPageIndex = 0,
    EnvAutoSavePageIndex = 1,
    EnvPalettePageIndex = 2,
    EnvShadingPageIndex = 3,
    EnvWalkPageIndex = 4,
    EnvJoystickPageIndex = 5,
    EnvClippingPageIndex = 6,
    EnvFogPageIndex = 7,
    EnvSearchPathPageIndex = 8,
    EnvOtherPageIndex = 9,
};
inline constexpr int EnvPageCount = 10;

/// Caption, key and tool tip of one tab.
struct EnvTabText {
    const char16_t *caption;
    const char *key;
    const char16_t *toolTip;
};
/// The ten tabs in order.
extern const std::array<EnvTabText, EnvPageCount> EnvTabTexts;

class Env_MainForm : public QDialog {
    Q_OBJECT
public:
    /// The services' references must outlive the dialog.
    explicit Env_MainForm(EnvDialogServices services, QWidget *parent = nullptr);
    ~Env_MainForm() override;

    /// Form_Load: the hierarchy window steps back, the first page is shown,
    /// the dialog is centred over its parent and every page is loaded.
    void Form_Load();
    /// OK: the pages' checks first (one that fails keeps the dialog open and
    /// applies nothing), then every page applied in EnvUpdateOrder, the
    /// dialog closed, all panes redrawn and the document marked modified.
    void OKCmd_Click();
    /// Cancel: the pages undo what they applied at once, the dialog closes
    /// and all panes are redrawn. Nothing is stored.
    void CancelCmd_Click();

    /// What a page runs for `group` when the dialog loads and on OK.
    void setGroupSteps(EnvGroup group, std::function<void()> load, std::function<void()> update);
    /// What a page runs on Cancel (and the close box), in the order added.
    void addCancelStep(std::function<void()> step);
    /// What a page checks before OK applies anything; false refuses the OK
    /// (the check has told the user why).
    void addOkCheck(std::function<bool()> check);

    // ---- the unit the dialog's length boxes are in
    /// The dialog's current display unit (the engine's at load, until a unit switch).
    int dialogUnit() const { return m_unit; }
    /// Format and smallest length of the dialog's length boxes.
    const QString &lengthFormat() const { return m_lengthFormat; }
    float minLength() const { return m_minLength; }
    /// The engine's unit at load: the dialog's unit, with the program's
    /// format for a unit that has none of its own.
    void loadDialogUnit(int unit);
    /// A unit switch on the grid page: the length boxes take the new unit's
    /// format and lower bound; lengthUnitSwitched follows.
    void switchDialogUnit(int unit);

    EnvDialogServices &services() { return m_s; }
    const EnvDialogServices &services() const { return m_s; }

    QTabWidget &envTab() const { return *m_tab; }
    /// PagePicture(page): the page widget of tab `page`.
    QWidget &pagePicture(int page) const { return *m_pages[std::size_t(page)]; }
    QPushButton &okCommand() const { return *m_ok; }
    QPushButton &cancelCommand() const { return *m_cancel; }
    EnvGridPage &gridPage() const { return *m_grid; }
    EnvAutoSavePage &autoSavePage() const { return *m_autoSave; }
    EnvWalkPage &walkPage() const { return *m_walk; }
    EnvOtherPage &otherPage() const { return *m_other; }
    EnvDisplayPage &displayPage() const { return *m_display; }
    EnvClipPage &clipPage() const { return *m_clip; }
    EnvFogPage &fogPage() const { return *m_fog; }
    EnvJoystickPage &joystickPage() const { return *m_joystick; }
    EnvSearchPathPage &searchPathPage() const { return *m_searchPath; }
    EnvPalettePathPage &palettePathPage() const { return *m_palettePath; }

signals:
    /// The length boxes of every page show their numbers in the new format.
    void lengthUnitSwitched(int unit);
    /// Env_Tab_Click: the user brought page `page` to the front (the fog,
    /// joystick and search-path pages start and stop what they run on it).
    void pageSelected(int page);

public slots:
    /// The close box and Escape: Cancel.
    void reject() override;

protected:
    /// Form_QueryUnload: the hierarchy window is kept on top again.
    void done(int result) override;

private:
    EnvDialogServices m_s;
    QTabWidget *m_tab = nullptr;
    std::array<QWidget *, EnvPageCount> m_pages{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    /// Each group's loader and updater.
    std::array<std::pair<std::function<void()>, std::function<void()>>, EnvGroupCount> m_steps;
    std::vector<std::function<void()>> m_cancelSteps;
    std::vector<std::function<bool()>> m_okChecks;
    int m_unit = 0;
    QString m_lengthFormat;
    float m_minLength = 0.1f;
    bool m_loweredTree = false;
    bool m_finishing = false;
    std::unique_ptr<EnvGridPage> m_grid;
    std::unique_ptr<EnvAutoSavePage> m_autoSave;
    std::unique_ptr<EnvWalkPage> m_walk;
    std::unique_ptr<EnvOtherPage> m_other;
    std::unique_ptr<EnvDisplayPage> m_display;
    std::unique_ptr<EnvClipPage> m_clip;
    std::unique_ptr<EnvFogPage> m_fog;
    std::unique_ptr<EnvJoystickPage> m_joystick;
    std::unique_ptr<EnvSearchPathPage> m_searchPath;
    std::unique_ptr<EnvPalettePathPage> m_palettePath;
};

} // namespace sora
