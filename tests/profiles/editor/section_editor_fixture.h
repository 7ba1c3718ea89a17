#pragma once
// A section editor opened on an extrusion of the engine, its profile
// (0, 0) - (1, 0) - (1, 1) in the shared arrays, with the owner dialog, the
// message boxes and the program's requests recorded. The settings key
// "Environment" starts empty and is cleared again afterwards.

#include "recording_presenter.h"
#include "recording_program_requests.h"
#include "settings_keys.h"

#include "core/settings/registry_key.h"
#include "core/start/environment_values.h"
#include "engine.h"
#include "qvi.h"
#include "profiles/profile_arrays.h"
#include "profiles/profile_shape_owner.h"
#include "profiles/section_editor_form.h"
#include "profiles/section_mouse_editing.h"
#include "profiles/section_picture.h"
#include "profiles/section_profile.h"
#include "profiles/section_view.h"
#include "shapes/shape_dialog_hooks.h"

#include <QAction>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace sora::test {

/// The owner dialog: its window, and Shp_ApplyToShape as the extrusion
/// dialog does it (the section switch off).
class FakeExtrusionOwner : public ProfileShapeOwner {
public:
    explicit FakeExtrusionOwner(ProfileArrays &arrays) : m_arrays(arrays) {}
    int profileShapeType() const override { return 7; }
    QWidget &ownerWindow() override { return window; }
    bool applyProfileToShape() override
    {
        ++applied;
        return Qvi_SetPullParameter(model, shape, 0, m_arrays.g_ProfileCount, m_arrays.g_ProfilePoints,
                                    m_arrays.g_ProfileFlags)
               == 0;
    }
    QWidget window;
    int model = -1, shape = -1;
    int applied = 0;

private:
    ProfileArrays &m_arrays;
};

class SectionEditorFixture : public testing::Test {
protected:
    void SetUp() override
    {
        RegistryKey::deleteKey(kEnvironment, RegistryKey::User);
        qputenv("SORABERUTA_SHARE_DIR", SORA_TEST_SHARE_DIR);
        environment.g_BitmapFolder = QStringLiteral(SORA_TEST_SHARE_DIR "/bitmap/");
        qv::engine().reset();
        const int part = Qvi_CreateChildParts(0);
        group = Qvi_CreateModel();
        Qvi_AddModel(part, group);
        shape = Qvi_CreateShape(group, 7);
        owner.model = group;
        owner.shape = shape;
        setProfile({{0, 0}, {1, 0}, {1, 1}});
        owner.window.show();
    }
    void TearDown() override
    {
        editor.reset();
        RegistryKey::deleteKey(kEnvironment, RegistryKey::User);
    }

    /// The shared arrays hold `points`, all corners, as the owner dialog's load leaves them.
    void setProfile(const std::vector<ProfilePoint> &points)
    {
        arrays.g_ProfileCount = int(points.size());
        arrays.resizeProfile(arrays.g_ProfileCount);
        for (std::size_t i = 0; i < points.size(); ++i) {
            arrays.g_ProfilePoints[i] = points[i];
            arrays.g_ProfileFlags[i] = kCornerPoint;
        }
        arrays.keepProfile();
    }

    /// Opens the editor and shows it, as the owner's edit button does
    /// (without a nested event loop).
    void open()
    {
        editor = std::make_unique<SectionEditorForm>(
            SectionEditorForm::Services{arrays, owner, messages, environment, hooks});
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        QTRY_VERIFY(editor->picture().side() > 100);
    }

    QAction *menu(const char *name) const { return editor->findChild<QAction *>(QLatin1String(name)); }
    /// The tool bar's button `key` (its action).
    QAction *tool(const char *key) const
    {
        for (QAction *a : toolBar()->actions())
            if (a->objectName() == QLatin1String(key))
                return a;
        return nullptr;
    }
    QToolBar *toolBar() const { return editor->findChild<QToolBar *>(QStringLiteral("Toolbar1")); }

    /// The profile point (x, y) on the picture.
    QPoint pixelOf(double x, double y) const
    {
        return editor->picture().toPixel(QPointF(x, y)).toPoint();
    }
    void press(double x, double y, Qt::KeyboardModifiers m = {})
    {
        QTest::mousePress(&editor->picture(), Qt::LeftButton, m, pixelOf(x, y));
    }
    void moveTo(double x, double y) { QTest::mouseMove(&editor->picture(), pixelOf(x, y)); }
    void release(double x, double y) { QTest::mouseRelease(&editor->picture(), Qt::LeftButton, {}, pixelOf(x, y)); }

    static std::optional<int> storedInt(const char *name)
    {
        return RegistryKey(kEnvironment).readInt(QLatin1String(name));
    }
    static std::optional<QString> storedText(const char *name)
    {
        return RegistryKey(kEnvironment).readString(QLatin1String(name));
    }

    std::vector<ProfilePoint> sharedPoints() const
    {
        return {arrays.g_ProfilePoints.begin(), arrays.g_ProfilePoints.begin() + arrays.g_ProfileCount};
    }
    std::vector<int> sharedFlags() const
    {
        return {arrays.g_ProfileFlags.begin(), arrays.g_ProfileFlags.begin() + arrays.g_ProfileCount};
    }

    int group = -1, shape = -1;
    ProfileArrays arrays;
    FakeExtrusionOwner owner{arrays};
    RecordingPresenter messages;
    EnvironmentValues environment;
    RecordingProgramRequests program;
    ShapeDialogHooks hooks = [this] {
        ShapeDialogHooks h(program);
        h.productTitle = [] { return QStringLiteral("SoraBeruta"); };
        return h;
    }();
    std::unique_ptr<SectionEditorForm> editor;
};

} // namespace sora::test
