#pragma once
// The exports to the sibling programs of the product family, whose menu
// entries stay hidden and disabled:
//  - ExecuteNRXMenu_Click hands the scene to the presentation-board program:
//    five reserved views frame the whole scene from the front, back, right,
//    left and top, the scene is written with them as a ray-tracing snapshot
//    "~zelv.qrb" into the folder the engine names, the clipping and the
//    views are put back, and the program is opened with "/T".
//  - ExportPelnorMenu_Click saves a copy of the document into the work
//    folder and runs the Pelnor converter on it; the main window stays
//    disabled until the converter ends (QvThread1_Completed with index 1),
//    which deletes the copy.

#include "core/start/program_requests.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QProcess;

namespace sora {

class ExportPelnorInfo;
class MessagePresenter;
struct WorkingState;

/// What the exports ask of the main window: the program's requests only.
struct SiblingExportHooks : AsksProgram {
    using AsksProgram::AsksProgram;
};

class SiblingExports : public QObject {
    Q_OBJECT
public:
    /// None is owned; all must outlive the object. `state` holds the
    /// document's path and the work folder; `productTitle` titles the
    /// messages ("ソラベルタ2004").
    SiblingExports(MessagePresenter &messages, ExportPelnorInfo &pelnor, const WorkingState &state,
                   QString productTitle, SiblingExportHooks hooks, QObject *parent = nullptr);
    ~SiblingExports() override;

    void ExecuteNRXMenu_Click();
    void ExportPelnorMenu_Click();
    /// The thread control's completion: index 1 ends a Pelnor export.
    void QvThread1_Completed(int index);

    /// g_PelnorTempFile: the copy handed to the converter, empty when none.
    QString g_PelnorTempFile;
    bool converterRunning() const { return m_converter != nullptr; }

    struct ReservedView {
        const char *name;
        float elevation;
        float direction;
        int axis; ///< 0 X, 1 Y, 2 Z: the half extent added to the distance
    };
    static const std::array<ReservedView, 5> &reservedViews();
    static QString exchangeFileName() { return QStringLiteral("~zelv.qrb"); }
    static QString noDataText() { return QStringLiteral("連携するデータがありません。"); }
    static QString exchangeRefusedText() { return QStringLiteral("ネリクスとの連携に失敗しました。"); }
    static QString writeFailedText() { return QStringLiteral("ファイルの出力に失敗しました。"); }
    static QString openFailedText(const QString &program);
    static QString converterFailedText(const QString &program);

signals:
    /// The exchange file was written and the program asked to open it.
    void handedOver(const QString &exchangeFile);

private:
    void warn(const QString &text);
    /// Opens `program` with `arguments` through the desktop (a program is
    /// started, a document opened); false when nothing could be opened.
    static bool openProgram(const QString &program, const QStringList &arguments);

    MessagePresenter &m_messages;
    ExportPelnorInfo &m_pelnor;
    const WorkingState &m_state;
    QString m_title;
    SiblingExportHooks m_hooks;
    QProcess *m_converter = nullptr;
};

} // namespace sora
