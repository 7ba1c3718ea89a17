#pragma once
// Lit_MainForm "光源設定": the modeless, topmost light dialog. It edits the
// working copy of the scene's lights (Lit_LightRows) one row at a time.
// Most edits stay in the working copy until プレビュー (every row to the
// engine, the dialog stays) or OK (every row and its switch, then the
// dialog closes); a type change, an on/off switch and a list selection
// reach the engine at once while the dialog is shown. 元に戻す puts the
// current row back; キャンセル puts the lights back from the restore copy
// of a loaded light-setting file, else from the backup rows when Preview or
// a pane drag changed the engine. 読込 and 登録 read and write light-setting
// files (.mlt). Unlike the property dialogs, its number boxes filter no keys
// and act on Enter or on leaving them.
//
// The light session opens it (fillLightList), runs the pane drag of the
// current light and closes it (LightDialogServices::Lit_CloseLightDialog).

#include "core/basics/view_pose.h"
#include "core/dialogs/angle_picture.h"
#include "core/documents/file_dialogs.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace sora {

class CommonDialog;
class Lit_LightRows;
class MessagePresenter;
class ProgramRequests;

/// What the light dialog needs of the running program.
struct LightDialogServices {
    /// The parts tree drops the node of a deleted light.
    std::function<void(int light)> Lev_RemoveLightNode;
    /// Lit_CloseLightDialog: program state 0, no current light, the dialog
    /// hidden and let go. Called last by OK and Cancel.
    std::function<void()> Lit_CloseLightDialog;
    /// The file dialogs: a file to read, a file to write; nothing when cancelled.
    std::function<std::optional<QString>(const FileDialogRequest &)> openFile;
    std::function<std::optional<QString>(const FileDialogRequest &)> saveFile;
    /// g_LengthFormat: the pattern the position boxes are written with.
    QString lengthFormat = QStringLiteral("####0.0");
    /// The user's light-setting folder (created before a file dialog opens)
    /// and the folder of the shipped presets (read only; may be empty).
    QString lightFolder;
    QString shippedLightFolder;
    /// The restore copy "復元.ml0" of the lights before the first load.
    QString restoreCopyPath;
};

/// The light-setting file filter "光源設定記録ファイル(*.mlt) | *.mlt".
QString LightFileFilter();
/// True when `folder` holds a file matching "*.mlt".
bool FolderHoldsLightFiles(const QString &folder);
/// Copies the shipped presets (昼光, 夕方, 夜間 ...) into the user's light
/// folder while it holds no light-setting file, so that the load and save
/// dialogs, which open there, list them beside the user's own files.
void OfferShippedLightFiles(const QString &shippedFolder, const QString &userFolder);

class Lit_MainForm : public QDialog {
    Q_OBJECT
public:
    /// `rows`, `colours` and `messages` must outlive the dialog. The load
    /// steps run here: topmost, the restore-copy mark 0, the type list, the
    /// load button, the saved view captured.
    Lit_MainForm(LightDialogServices services, ProgramRequests &program, Lit_LightRows &rows, CommonDialog &colours,
                 MessagePresenter &messages,
                 QWidget *parent = nullptr);
    ~Lit_MainForm() override;

    /// Lit_FillLightList(level) with the list and controls: the rows rebuilt,
    /// the list filled, row 0 shown. At the root the add, delete, restore and
    /// type controls are enabled, inside a part disabled.
    void fillLightList(int level);
    /// Row `row` made current, shown and selected in the list (nothing reaches the engine).
    void selectRow(int row);
    /// Lit_ShowLight: the working row in the controls; the row's light becomes the engine's current light.
    void Lit_ShowLight(int row);
    /// Both pictures from their texts; the saved view captured again unless ViewCheck is ticked.
    void Lit_Redraw();
    /// The perspective view from the current light, or back to the saved view.
    void Lit_SetView();
    /// The saved view back into the engine (ViewCheck unticked first).
    void restoreSavedView();

    // The dialog's steps, as its controls run them.
    void LightName_Click(int item);
    void LightName_LostFocus();
    void LightType_Click(int type);
    void Switch_Click();
    void RGBScroll_Change(int i);
    // What a checked box's value does (the range check runs before).
    void RGBValue_LostFocus(int i, int value);
    void XYZValue_LostFocus(int i, float value);
    void AngleValue_LostFocus();
    void ElevationValue_LostFocus(float value);
    void DirectionValue_LostFocus(float value);
    /// The current light's coordinate `i` (0, 1, 2: X, Y, Z).
    float &lightAxis(int i);
    void RefCmd_Click();
    void NewCmd_Click();
    /// What Lit_NewForm's OK does with the entered name: a new light, listed
    /// and shown; a warning when the scene holds as many lights as it can.
    void addLight(const QString &name);
    void DeleteCmd_Click();
    void PreviewCmd_Click();
    void RestoreCmd_Click();
    void OKCmd_Click();
    void CancelCmd_Click();
    void LoadCmd_Click();
    void SaveCmd_Click();
    /// The picture press of `kind` (1 elevation, 2 direction) at (x, y) and its release.
    void anglePicturePressed(int kind, float x, float y);
    void anglePictureReleased(int kind);
    /// Loads `path` into the engine and rebuilds the working copy; the rows
    /// are switched by their switches. A file that cannot be read leaves
    /// the lights as they were and answers false.
    bool Lit_LoadLightFile(const QString &path);
    /// 読込 is enabled when the user's or the shipped light folder holds a .mlt file.
    void Lit_UpdateLoadButton();

    /// Restore-copy mark: a file was loaded since the dialog opened.
    bool restoreCopyLoaded() const { return m_restoreCopyMark != 0; }
    const ViewPose &savedView() const { return m_savedView; }

    QComboBox *LightName() const { return m_lightName; }
    QComboBox *LightType() const { return m_lightType; }
    QRadioButton *Switch(int i) const { return m_switch[size_t(i)]; }
    QLineEdit *RGBValue(int i) const { return m_rgbValue[size_t(i)]; }
    QSlider *RGBScroll(int i) const { return m_rgbScroll[size_t(i)]; }
    QLineEdit *XYZValue(int i) const { return m_xyzValue[size_t(i)]; }
    QLineEdit *ElevationValue() const { return m_elevationValue; }
    QLineEdit *DirectionValue() const { return m_directionValue; }
    QLineEdit *AngleValue() const { return m_angleValue; }
    AnglePicture *ElevationPicture() const { return m_elevationPicture; }
    AnglePicture *DirectionPicture() const { return m_directionPicture; }
    QCheckBox *ViewCheck() const { return m_viewCheck; }
    QPushButton *NewCmd() const { return m_newCmd; }
    QPushButton *DeleteCmd() const { return m_deleteCmd; }
    QPushButton *RefCmd() const { return m_refCmd; }
    QPushButton *PreviewCmd() const { return m_previewCmd; }
    QPushButton *RestoreCmd() const { return m_restoreCmd; }
    QPushButton *CancelCmd() const { return m_cancelCmd; }
    QPushButton *OKCmd() const { return m_okCmd; }
    QPushButton *LoadCmd() const { return m_loadCmd; }
    QPushButton *SaveCmd() const { return m_saveCmd; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void fillList();
    void Lit_DrawAnglePicture(int kind, float angle);
    void redrawPictures();
    void Lit_EnableAngleControls(int on);
    void Lit_EnableLocationControls(int on);
    void Lit_EnableDirectionControls(int on);
    void enableForType(int type);
    void setColourValue(int i, int value);
    void setRestoreEnabled(bool on);
    void keepOnTop(bool topmost);
    /// The restore copy back, or the backup rows when the engine was changed.
    void putLightsBack();
    bool visibleForEngine() const { return isVisible(); }
    /// A file dialog on the user's light folder (made first when missing).
    FileDialogRequest lightFileRequest(const QString &title, const QString &fileName);
    /// The message about a light-setting file that could not be read or written.
    void fileFailed(const QString &text, const QString &path);
    /// The dialog closes: Lit_CloseLightDialog, then every pane drawn.
    void finish();

    LightDialogServices m_s;
    ProgramRequests &m_program;
    Lit_LightRows &m_rows;
    CommonDialog &m_colours;
    MessagePresenter &m_messages;
    ViewPose m_savedView; ///< g_LightSavedView
    float m_centreX = 0, m_centreY = 0;
    bool m_dragging = false;  ///< drag mark
    int m_displayMark = 1;    ///< 0 while a list selection shows its row
    float m_lastElevation = 0, m_lastDirection = 0;
    int m_restoreCopyMark = 0;
    bool m_closing = false;

    QComboBox *m_lightName = nullptr;
    QComboBox *m_lightType = nullptr;
    std::array<QRadioButton *, 2> m_switch{};
    std::array<QLabel *, 4> m_rgbLabel{};
    std::array<QLineEdit *, 4> m_rgbValue{};
    std::array<QSlider *, 4> m_rgbScroll{};
    std::array<QLabel *, 3> m_xyzLabel{};
    std::array<QLineEdit *, 3> m_xyzValue{};
    QLabel *m_locationLabel = nullptr;
    QLabel *m_elevationLabel = nullptr;
    QLineEdit *m_elevationValue = nullptr;
    AnglePicture *m_elevationPicture = nullptr;
    QLabel *m_directionLabel = nullptr;
    QLineEdit *m_directionValue = nullptr;
    AnglePicture *m_directionPicture = nullptr;
    QLabel *m_angleLabel = nullptr;
    QLineEdit *m_angleValue = nullptr;
    QCheckBox *m_viewCheck = nullptr;
    QPushButton *m_newCmd = nullptr;
    QPushButton *m_deleteCmd = nullptr;
    QPushButton *m_refCmd = nullptr;
    QPushButton *m_previewCmd = nullptr;
    QPushButton *m_restoreCmd = nullptr;
    QPushButton *m_cancelCmd = nullptr;
    QPushButton *m_okCmd = nullptr;
    QPushButton *m_loadCmd = nullptr;
    QPushButton *m_saveCmd = nullptr;
};

/// Lit_NewForm "新規作成": asks for the name of a new light ("新規光源" to
/// start with). OK with an empty name is refused with a message and the
/// form stays; with a name it hands the name to `create` and closes.
class Lit_NewForm : public QDialog {
    Q_OBJECT
public:
    Lit_NewForm(std::function<void(const QString &)> create, MessagePresenter &messages, QWidget *parent = nullptr);

    QLineEdit *NewLightName() const { return m_name; }
    void OKCmd_Click();

private:
    std::function<void(const QString &)> m_create;
    MessagePresenter &m_messages;
    QLineEdit *m_name = nullptr;
};

} // namespace sora
