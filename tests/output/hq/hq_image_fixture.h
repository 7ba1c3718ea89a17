#pragma once
// A fresh engine with the new document's two lights, the program stand-ins
// the high-quality image talks to, and the steps a user takes in its dialog.

#include "engine/api/api_fixture.h"
#include "modal_dialog_answer.h"
#include "recording_presenter.h"
#include "scripted_dialogs.h"
#include "recording_program_requests.h"

#include "core/documents/file_dialogs.h"
#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "output/hq_output_form.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <optional>
#include <vector>

namespace hqtest {

/// Replaces what a size box holds as a user does: a key goes down (select
/// all), then the new text comes in one change, as a paste brings it.
inline void typeOver(QLineEdit &box, const QString &text)
{
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        box.del();
    else
        box.insert(text);
}

inline int auxLightSwitch() { return Qvi_GetLightSwitch(1); }

class HqTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A new document's lights: "デフォルト光源" and "補助光源", both on.
        Qvi_CreateLight();
        Qvi_CreateLight();
        Qvi_OnLight(0);
        Qvi_OnLight(1);
    }

    sora::test::RecordingProgramRequests program;
    RecordingPresenter messages;
};

} // namespace hqtest
