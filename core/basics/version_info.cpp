/*
 * Puts together the about box as a column of labels above an OK button and runs it modally. The
 * menu command asks the engine for its graphics library and hands the number to the constructor,
 * which chooses the text from it. The box is centred before it is run, and being a local object it
 * is gone once the command returns.
 */
#include "core/basics/version_info.h"

#include "core/settings/registry_layout.h"
#include "qvi.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace sora {

namespace {

void centreOnScreen(QWidget &box)
{
    // The box's own screen comes first, then the primary one; with neither, the box is not moved.
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The centring below uses the box's width and height, so it must have its final size first.
    box.adjustSize();
    const QRect area = screen->geometry();
    // The screen's own corner is added because a second screen need not start at 0: one starting
    // at 1920 and 1280 wide puts a box 300 wide at 1920 + 490 = 2410.
    box.move(area.left() + (area.width() - box.width()) / 2, area.top() + (area.height() - box.height()) / 2);
}

} // namespace

QString VersionInfo::openGlText() { return QStringLiteral("ｸﾞﾗﾌｨｯｸﾗｲﾌﾞﾗﾘ： OpenGLモードで動作しています"); }
QString VersionInfo::threeDrText() { return QStringLiteral("ｸﾞﾗﾌｨｯｸﾗｲﾌﾞﾗﾘ： 3DRモードで動作しています"); }

VersionInfo::VersionInfo(int graphicLibrary, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VersionInfo"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    auto *layout = new QVBoxLayout(this);

    m_name = new QLabel(QStringLiteral("ソラベルタ2004"), this);
    m_name->setObjectName(QStringLiteral("NameLabel"));
    QFont font = m_name->font();
    font.setPointSize(14);
    m_name->setFont(font);
    layout->addWidget(m_name);

    m_graphicLib = new QLabel(graphicLibrary == 1 ? openGlText() : threeDrText(), this);
    m_graphicLib->setObjectName(QStringLiteral("GraphicLibLabel"));
    layout->addWidget(m_graphicLib);

    const QString notices[3] = {
        QStringLiteral("Version %1").arg(QLatin1String(layout::ProgramVersion)),
        QStringLiteral("3次元住宅・インテリアデザインソフト"),
        QStringLiteral("Linux / Qt %1 版").arg(QLatin1String(qVersion())),
    };
    for (int i = 0; i < 3; ++i) {
        m_notice[i] = new QLabel(notices[i], this);
        // The number in the name is the index that NoticeLabel takes.
        m_notice[i]->setObjectName(QStringLiteral("NoticeLabel(%1)").arg(i));
        layout->addWidget(m_notice[i]);
    }

    m_ok = new QPushButton(QStringLiteral("O K"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

QLabel *VersionInfo::NoticeLabel(int index) const { return index >= 0 && index < 3 ? m_notice[index] : nullptr; }

void VersionInfo::VersionInfoMenu_Click(QWidget *parent)
{
    VersionInfo box(Qvi_GetGraphicLibrary(), parent);
    centreOnScreen(box);
    box.exec();
}

} // namespace sora
