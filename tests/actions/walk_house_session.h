#pragma once
// The running program on the walk-through sample (its textures named from
// the build's share folder), with the engine clock stepped by the test.

#include "running_session.h"

#include "qvi.h"

class WalkHouseSession : public RunningSession {
protected:
    /// The sample as the build installs it.
    static QString samplePath() { return QStringLiteral(SORA_TEST_SHARE_DIR "/sample/walk_house.qrm"); }

    /// Starts the program on the sample (or on `file`, a copy of it);
    /// false when it did not come up.
    bool startOnSample(const QString &file = samplePath())
    {
        qputenv("SORABERUTA_SHARE_DIR", SORA_TEST_SHARE_DIR);
        setUserString("Directories", "InstallDir", QStringLiteral(SORA_TEST_SHARE_DIR "/"));
        qv::setClock([this] { return now; });
        return start({file});
    }
    void TearDown() override
    {
        qv::setClock({});
        RunningSession::TearDown();
        qunsetenv("SORABERUTA_SHARE_DIR");
    }

    double now = 1000; ///< the engine clock, seconds
};
