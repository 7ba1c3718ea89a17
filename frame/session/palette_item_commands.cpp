#include "palette_item_commands.h"

#include "core/basics/file_util_class.h"
#include "core/basics/message_presenter.h"
#include "core/basics/path_helpers.h"
#include "panes/drop_payload.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace sora {

namespace {

struct MenuEntry {
    const char *caption;
    bool onlyWritable; ///< enabled only for a file that is not read-only
};

constexpr MenuEntry kEntries[] = {
    {"他の分類へ移動(&M)...", true}, {"他の分類へコピー(&C)...", false}, {"名称の変更(&N)...", true},
    {"プロパティ(&P)...", false},    {nullptr, false},                 {"削除(&D)", true},
};

bool readOnly(const QString &path)
{
    const int attributes = FileUtilClass().GetAttribute(path);
    return attributes > 0 && (attributes & FileUtilClass::AttributeReadOnly);
}

} // namespace

PaletteItemCommands::PaletteItemCommands(MessagePresenter &messages, QWidget *window, Services services)
    : m_messages(messages)
    , m_window(window)
    , m_s(std::move(services))
    , m_menu(std::make_unique<QMenu>())
{
    m_menu->setObjectName(QStringLiteral("ContPalMenu"));
    runMenu = [](QMenu &menu, QPoint at) { return menu.exec(at); };
}

PaletteItemCommands::~PaletteItemCommands() = default;

QString PaletteItemCommands::KindWord(int paletteType)
{
    switch (paletteType) {
    case PaletteKind::Textures: return QStringLiteral("テクスチャ");
    case PaletteKind::Parts: return QStringLiteral("パーツ");
    default: return {};
    }
}

void PaletteItemCommands::Pal_ShowItemMenu(const QString &folder, const QString &fileName, QPoint at)
{
    m_folder = WithTrailingSlash(folder);
    m_fileName = fileName;
    const bool locked = readOnly(m_folder + fileName);
    m_menu->clear();
    for (int index = 0; index < int(std::size(kEntries)); ++index) {
        const MenuEntry &entry = kEntries[index];
        if (!entry.caption) {
            m_menu->addSeparator();
            continue;
        }
        QAction *action = m_menu->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QStringLiteral("ContSub(%1)").arg(index));
        action->setEnabled(!(entry.onlyWritable && locked));
        action->setData(index);
    }
    if (QAction *chosen = runMenu ? runMenu(*m_menu, at) : nullptr)
        ContSub_Click(chosen->data().toInt());
}

void PaletteItemCommands::ContSub_Click(int index)
{
    const int kind = m_s.paletteType ? m_s.paletteType() : 0;
    if (kind != PaletteKind::Textures && kind != PaletteKind::Parts)
        return;
    switch (index) {
    case 5:
        deleteFile();
        break;
    default:
        break;
    }
    if (m_s.Pal_ShowFolder)
        m_s.Pal_ShowFolder();
}

void PaletteItemCommands::deleteFile()
{
    const QString path = m_folder + m_fileName;
    const QString named = QStringLiteral("「選択した%1 %2」").arg(KindWord(m_s.paletteType()), m_fileName);
    const QString title = QStringLiteral("確認");
    if (!QFileInfo::exists(path)) {
        m_messages.show(title, named + QStringLiteral("が、\n見つかりません。"), MessagePresenter::Icon::Warning,
                        MessagePresenter::Buttons::Ok);
        return;
    }
    if (readOnly(path)) {
        m_messages.show(title, named + QStringLiteral("は、\n読み取り専用ファイルのため削除できません。"),
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return;
    }
    if (m_messages.show(title, named + QStringLiteral("を、パレットから削除します。\nこの操作は元に戻すことができません。"),
                        MessagePresenter::Icon::Question, MessagePresenter::Buttons::YesNoDefaultNo)
        != MessagePresenter::Answer::Yes)
        return;
    // A file the system keeps is reported, never taken for deleted.
    if (!QFile::remove(path))
        m_messages.show(title, named + QStringLiteral("は、\n削除できません。"), MessagePresenter::Icon::Warning,
                        MessagePresenter::Buttons::Ok);
}

} // namespace sora
