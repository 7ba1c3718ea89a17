#include "openning_form.h"

#include "core/services/application_icon.h"
#include "core/services/asset_locator.h"
#include "core/lifecycle/instance_handover.h"
#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"
#include "core/basics/program_error.h"
#include "core/services/progress_message.h"
#include "core/settings/read_reg_long.h"
#include "core/settings/registry_key.h"
#include "qvi.h"

#include <QDir>

namespace sora {

namespace {

const QString kExchangeInfo = QStringLiteral("ExchangeInfo");

} // namespace

OpenningForm::OpenningForm(ProgramContext &context, MessagePresenter &messages)
    : m_c(context)
    , m_messages(messages)
{
}

int OpenningForm::BridgeFlag()
{
    RegistryKey key(kExchangeInfo);
    return key.readInt(QStringLiteral("BridgeFlag")).value_or(0);
}

void OpenningForm::setBridgeFlag(int value)
{
    RegistryKey key(kExchangeInfo);
    key.writeInt(QStringLiteral("BridgeFlag"), value);
}

void OpenningForm::ClearFailedStartMark()
{
    RegistryKey key(kExchangeInfo);
    if (key.readInt(QStringLiteral("BridgeFlag")) == kFailedStartMark)
        key.remove(QStringLiteral("BridgeFlag"));
}

void OpenningForm::Opn_LoadStatus(int status, const QString &)
{
    if (m_c.start.g_BridgeMessageActive && m_c.g_BridgeMessage())
        m_c.g_BridgeMessage()->SetProgressPos(progressPositionFrom(m_c.start.ProgressBase, status));
}

bool OpenningForm::connectServices()
{
    // The sound player and the progress window run inside the program, so
    // they are always there; "BridgeFlag" still lets the user switch both off.
    if (BridgeFlag() != 0) {
        m_c.start.g_SoundEnabled = false;
        m_c.start.g_BridgeMessageActive = false;
        m_c.WriteOperationLog(QStringLiteral("BridgeFlag != 0 : Goto retry_point5"));
        return false;
    }
    m_c.WriteOperationLog(QStringLiteral("retry_point3"));
    {
        RegistryKey key(kExchangeInfo);
        int soundOption = 1;
        ReadRegLongWithDefault(key.handle(), QStringLiteral("SoundOption"), soundOption, 1);
        m_c.start.g_SoundEnabled = soundOption != 0;
    }
    m_startStep = 4;
    m_c.WriteOperationLog(QStringLiteral("retry_point4"));
    ProgressMessage *bridge = m_c.g_BridgeMessage();
    m_bridgeData = bridge->GetData();
    if (m_bridgeData >= 1) {
        m_c.start.ProgressBase = bridge->GetProgressPos();
    } else {
        m_c.start.ProgressBase = 0;
        bridge->SetProgressRange(0, 100);
        bridge->setData(0);
    }
    m_c.start.g_BridgeMessageActive = true;
    m_c.WriteOperationLog(QStringLiteral("ActiveX参照作成終了"));
    return true;
}

bool OpenningForm::checkColourDepth(int depth)
{
    m_c.start.g_ColorDepth = depth;
    if (depth >= 16)
        return true;
    using Icon = MessagePresenter::Icon;
    using Buttons = MessagePresenter::Buttons;
    using Answer = MessagePresenter::Answer;
    const QString title = m_c.start.g_ProductTitle;
    const QString first = QStringLiteral("２５６色モードになっています。32000色以上に設定し直して下さい。\n"
                                         "２５６色モードでは、ファイルの保存ができません。\n"
                                         "また、正常に動作しない場合があります｡ （［いいえ］で強行します）");
    if (m_messages.show(title, first, Icon::Warning, Buttons::YesNo) == Answer::No) {
        const QString second = QStringLiteral("２５６色モードでは、保存ができません。\n"
                                              "また、操作中に異常終了する可能性があります。\n"
                                              "よろしいですか？");
        if (m_messages.show(title, second, Icon::Warning, Buttons::YesNo) == Answer::Yes)
            return true;
    }
    m_messages.show(title,
                    QStringLiteral("画面の設定で\nカラーパレットを32000色以上に設定して下さい。"),
                    Icon::Information, Buttons::Ok);
    return false;
}

void OpenningForm::playStartSound()
{
    // Played whatever the sound option says; a missing file is no error.
    const QString path = AssetLocator().find(QStringLiteral("open1.wav"));
    if (!path.isEmpty())
        Qvi_PlaySound(path, 0);
}

OpenningForm::Outcome OpenningForm::errorExit(qint64 number)
{
    m_c.WriteOperationLog(QStringLiteral("位置%1： ENum=%2").arg(m_startStep).arg(number));
    // A failure is this start's own: nothing is written that would switch the
    // sound and progress services off for later starts.
    m_messages.show(m_c.start.g_ProductTitle,
                    QStringLiteral("３Ｄ画面を起動できませんでした。\nメインメニューから選び直してください。"),
                    MessagePresenter::Icon::Information, MessagePresenter::Buttons::Ok);
    if (m_startStep > 1)
        Qvi_ReleaseSynchroObject();
    if (m_c.start.g_BridgeMessageActive && m_c.g_BridgeMessage()) {
        m_c.g_BridgeMessage()->setData(0);
        m_c.g_BridgeMessage()->HideBridgeMessage();
    }
    return {false, 1};
}

OpenningForm::Outcome OpenningForm::handOverToRunningInstance(const QStringList &arguments)
{
    // Another instance runs: it gets the document, this start ends. That
    // instance may still be starting (on a busy machine its channel can take
    // many seconds to open): this start keeps knocking meanwhile, and says
    // so when the document could not be handed over at all.
    // Every file is handed over, documents or not: the running instance
    // opens a document and answers anything else with its refusal, so that
    // nothing handed to the program is dropped without a word. A wizard
    // number (/U) is no file.
    const CommandLine line = SplitCommandLine(arguments);
    const bool wizardNumber = line.option.size() == 2 && line.option[1].toUpper() == QLatin1Char('U');
    const QString document = wizardNumber ? QString() : line.file;
    if (HandOverToRunningInstance(document, InstanceHandoverServer::defaultName(), m_handoverLimitMs) || document.isEmpty())
        return {false, 0};
    m_messages.show(QStringLiteral("ソラベルタ2004"),
                    QStringLiteral("起動中のソラベルタ2004にファイルを渡せませんでした。\n%1\n"
                                   "しばらくしてから、もう一度開いてください。")
                        .arg(QDir::toNativeSeparators(document)),
                    MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
    return {false, 1};
}

OpenningForm::Outcome OpenningForm::Form_Load(const QStringList &arguments, int screenDepth,
                                              const LoadMainWindow &load)
{
    m_startStep = 1;
    // The settings object and the lock come before the log: a second start
    // ends here without touching the running instance's log.
    m_c.g_RegistClass.setProductCode(QvRegistClass::SoraberutaProductCode);
    m_startStep = 2;
    if (Qvi_CreateSynchroObject() != 0)
        return handOverToRunningInstance(arguments);

    m_c.log.start(QDateTime::currentDateTime(), QDir::currentPath());
    m_c.WriteOperationLog(QStringLiteral("OpeningForm Form_Load"));
    m_c.WriteOperationLog(QStringLiteral("グラフィックチェック終了"));
    m_c.WriteOperationLog(QStringLiteral("二重起動チェック終了"));
    m_c.WriteOperationLog(QStringLiteral("プロダクトコードセット終了"));

    try {
        m_startStep = 3;
        m_c.createServices();
        connectServices();
        m_c.WriteOperationLog(QStringLiteral("retry_point5"));
        m_startStep = 6;
        m_c.WriteOperationLog(QStringLiteral("retry_point6"));
        m_c.start.g_ProductTitle = QStringLiteral("ソラベルタ2004");
        if (!SetApplicationIcon())
            m_c.WriteOperationLog(QStringLiteral("アイコンが見つかりません"));
        m_c.WriteOperationLog(QStringLiteral("アイコン設定終了"));

        m_startStep = 7;
        const CommandLine commandLine = SplitCommandLine(arguments);
        const StartRequest request = EvaluateCommandLine(commandLine);
        if (!request.accepted) {
            if (m_bridgeData > 0 && m_c.start.g_BridgeMessageActive) {
                m_c.g_BridgeMessage()->HideBridgeMessage();
                m_c.g_BridgeMessage()->setData(0);
            }
            m_messages.show(request.refusalTitle, request.refusalMessage,
                            MessagePresenter::Icon::Information, MessagePresenter::Buttons::Ok);
            Qvi_ReleaseSynchroObject();
            return {false, 2};
        }
        m_c.WriteOperationLog(QStringLiteral("コマンドラインチェック終了"));
        if (!checkColourDepth(screenDepth)) {
            Qvi_ReleaseSynchroObject();
            return {false, 3};
        }
        m_c.WriteOperationLog(QStringLiteral("色数チェック終了"));

        m_startStep = 8;
        if (m_bridgeData < 1 && m_c.start.g_BridgeMessageActive) {
            m_c.g_BridgeMessage()->ShowBridgeMessageTo3D(true);
            m_c.g_BridgeMessage()->setData(5);
        }
        Opn_LoadStatus(0, QStringLiteral("ロードしています．．．"));
        m_c.WriteOperationLog(QStringLiteral("ロード開始"));
        playStartSound();
        m_c.start.bridgeDataAtStart = m_bridgeData;
        load(commandLine);
        ClearFailedStartMark();
        m_c.WriteOperationLog(QStringLiteral("OpenningForm Form_Load Exit"));
        return {true, 0};
    } catch (...) {
        return errorExit(CurrentErrorInfo().number);
    }
}

} // namespace sora
