#pragma once
// The document lifecycle against folders of the test's own (settings, data,
// lock, temp), with a window and a File menu that record what they are asked.

#include "start_fixture.h"

#include "core/lifecycle/file_list_menu.h"
#include "core/start/main_window_hooks.h"
#include "core/settings/registry_key.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

/// The File menu's two lists as a plain table; every id starts hidden.
class TableMenu : public sora::FileListMenu {
public:
    struct Item {
        QString caption;
        bool visible = false;
    };
    QString itemCaption(const QString &id) const override { return items.value(id).caption; }
    void setItemCaption(const QString &id, const QString &caption) override { items[id].caption = caption; }
    bool isItemVisible(const QString &id) const override { return items.value(id).visible; }
    void setItemVisible(const QString &id, bool visible) override { items[id].visible = visible; }

    QHash<QString, Item> items;
};

/// The window as the lifecycle sees it: status texts, the wait pointer,
/// opened documents, redraws.
class LifecycleWindow : public sora::MainWindowHooks {
public:
    int programState() const override { return state; }
    void ShowStatusMessage(const QString &text) override { statusTexts.append(text); }
    void setBusyCursor(bool busy) override { busyCalls.append(busy); }
    bool Mai_OpenFileByPath(const QString &path, int kind) override
    {
        opened.append(QStringLiteral("%1:%2").arg(path).arg(kind));
        return true;
    }
    void RefreshPanes() override { ++refreshes; }
    void RefreshByChange(int kind) override { changes.append(kind); }
    void ShowCommandHelp(const QString &key) override { commandHelp.append(key); }
    void Mai_RegistPerseSize(int handle) override
    {
        Qvi_RegSetValueLong(handle, QStringLiteral("PerseWidth"), 640);
        Qvi_RegSetValueLong(handle, QStringLiteral("PerseHeight"), 480);
        calls.append(QStringLiteral("Mai_RegistPerseSize"));
    }

    int state = 0;
    QStringList statusTexts;
    QList<bool> busyCalls;
    QStringList opened;
    int refreshes = 0;
    QList<int> changes;
    QStringList commandHelp;
    QStringList calls;
};

class LifecycleTest : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        context->g_RegistClass.setProductCode(sora::QvRegistClass::SoraberutaProductCode);
        context->log.start(QDateTime(QDate(2004, 5, 1), QTime(9, 0)), folder());
    }

    /// The auto-save folder of this test (below its data folder).
    QString autoSaveFolder() const { return folder() + QStringLiteral("/data/soraberuta/ZELV2004TEMP"); }

    /// A file with `text` at `path`, its folder created.
    static void writeFile(const QString &path, const QByteArray &text = "x")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    static QString filesValue(const QString &name)
    {
        return userString("Files", name.toUtf8().constData()).value_or(QStringLiteral("<missing>"));
    }

    LifecycleWindow window;
    TableMenu menu;
};
