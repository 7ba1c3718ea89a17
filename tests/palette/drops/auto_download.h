#pragma once
// The setting AutoDownload for the download tests: 1 lets a fetch start
// without the window's question. The settings folders are the test run's own
// (isolated_test_main.cpp); the product code gives them their root.

#include "core/settings/registry_key.h"
#include "qvi.h"

#include <QString>

inline void SetAutoDownload(int value)
{
    Qvi_RegSetProductCode(9646);
    sora::RegistryKey environment(QStringLiteral("Environment"));
    environment.writeInt(QStringLiteral("AutoDownload"), value);
}

inline void ClearAutoDownload()
{
    Qvi_RegSetProductCode(9646);
    sora::RegistryKey environment(QStringLiteral("Environment"));
    environment.remove(QStringLiteral("AutoDownload"));
}
