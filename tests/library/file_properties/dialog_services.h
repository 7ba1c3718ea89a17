#pragma once
// What the property dialogs' tests hand the dialogs: a share folder whose
// "Product" names the product page, the length format, a recording message
// presenter and an opener that keeps the addresses it was given.

#include "app/qstring_printer.h"
#include "recording_program_requests.h"
#include "start_fixture.h"

#include "core/services/asset_locator.h"
#include "core/start/environment_values.h"
#include "library/file_property_dialog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <vector>

namespace file_properties_test {

inline const QString kProductPage = QStringLiteral("https://example.com/product");

struct DialogServices {
    DialogServices()
    {
        QFile product(share.filePath(QStringLiteral("Product")));
        EXPECT_TRUE(product.open(QIODevice::WriteOnly));
        product.write((kProductPage + QStringLiteral(",shop\n")).toUtf8());
    }
    sora::FilePropertyServices services()
    {
        return {assets, environment, messages, program};
    }

    QTemporaryDir share;
    sora::AssetLocator assets{QStringList{share.path()}};
    sora::EnvironmentValues environment;
    RecordingPresenter messages;
    sora::test::RecordingProgramRequests program;
    /// The product pages opened, encoded.
    QStringList openedPages() const
    {
        QStringList pages;
        for (const QUrl &page : program.webPages)
            pages << page.toString(QUrl::FullyEncoded);
        return pages;
    }
};

} // namespace file_properties_test
