#pragma once
// Stand-ins for what the output commands use of the program: panes that
// hand out a plain picture (and record the engine's orthographic background
// at the moment of the capture), file dialogs that answer the image save
// dialog from a script, and the shared working state with a temp folder of
// the test's own.

#include "recording_presenter.h"
#include "scripted_dialogs.h"
#include "recording_program_requests.h"

#include "core/documents/file_dialogs.h"
#include "core/start/working_state.h"
#include "output/output_environment.h"
#include "output/pane_capture.h"

#include "qvi.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace output_test {

/// Panes of 120 x 80 pixels, each filled with its own colour; the caption
/// shows as a red top row while g_ShowAxes is 1.
class FakePanes : public sora::PaneCaptureSource {
public:
    explicit FakePanes(const qint16 &showAxes) : m_showAxes(showAxes) {}
    static QRgb colourOf(int pane) { return qRgb(20 + 40 * pane, 200 - 30 * pane, 90); }
    bool IsPaneDrawable(int pane) const override { return drawable[std::size_t(pane)]; }
    QImage CapturePictureImage(int pane) const override
    {
        int back = -1;
        Qvi_GetBackColor(4, back);
        backAtCapture.push_back(back);
        axesAtCapture.push_back(m_showAxes);
        QImage image(size, QImage::Format_RGB32);
        image.fill(colourOf(pane));
        if (m_showAxes == 1)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, 0, qRgb(255, 0, 0));
        return image;
    }
    std::array<bool, 4> drawable{true, true, true, true};
    QSize size{120, 80};
    mutable std::vector<int> backAtCapture;
    mutable std::vector<int> axesAtCapture;

private:
    const qint16 &m_showAxes;
};

/// The image save dialog answered from a script, noting whether the
/// picture it is to preview can be read while it is asked.
class ScriptedImageDialogs : public ScriptedDialogs {
public:
    ScriptedImageDialogs()
    {
        onImageRequest = [this](const sora::ImageSaveDialogRequest &request) {
            previewReadable.push_back(!QImage(request.imagePath).isNull());
        };
    }
    std::vector<bool> previewReadable;
};

class OutputFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(files.isValid());
        state.g_TempFolder = temp.path();
        state.g_PersonalFolder = files.path();
        state.g_ShowAxes = 1;
        state.g_CurrentLevel = 0;
    }

    sora::OutputEnvironment environment()
    {
        return {state, program, messages, panes, externalBusy, QStringLiteral("ソラベルタ2004"), nullptr};
    }

    /// What is left in the run's temp folder.
    QStringList tempEntries() const
    {
        return QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QString file(const QString &name) const { return files.filePath(name); }

    QTemporaryDir temp, files;
    sora::WorkingState state;
    sora::test::RecordingProgramRequests program;
    RecordingPresenter messages;
    FakePanes panes{state.g_ShowAxes};
    qint16 externalBusy = 0;
};

} // namespace output_test
