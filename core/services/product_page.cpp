/*
 * Builds the address of the product-information page and opens it when it is a web address.
 * ReadProductId gives the leading part from the share folder; OpenProductPage has
 * ProductPageAddress add the query, passes the result through WebPageUrl, and shows a message
 * instead of opening anything when that returns an empty URL.
 */
#include "core/services/product_page.h"

#include "core/basics/message_presenter.h"
#include "core/basics/query_text.h"
#include "core/services/asset_locator.h"

#include <QDesktopServices>
#include <QFile>

namespace sora {

QString NoProductAddressText()
{
    return QStringLiteral("製品情報ページのアドレスが設定されていません（Product ファイルがありません）");
}

QString ReadProductId(const AssetLocator &assets)
{
    const QString path = assets.find(QStringLiteral("Product"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // One line is all that is read, however large the file.
    QString line = QString::fromUtf8(file.readLine(64 * 1024));
    // trimmed() does not take this mark away, and with it in front the quote test below would
    // fail.
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    line = line.trimmed();
    if (line.startsWith(QLatin1Char('"'))) {
        const qsizetype close = line.indexOf(QLatin1Char('"'), 1);
        // For "abc",x the closing quote is at 4, so three characters from 1 give abc. Without a
        // closing quote the length -1 takes the rest of the line. Commas and tabs between the
        // quotes stay in the item.
        return line.mid(1, close < 0 ? -1 : close - 1);
    }
    qsizetype end = 0;
    while (end < line.size() && line.at(end) != QLatin1Char(',') && line.at(end) != QLatin1Char('\t'))
        ++end;
    return line.left(end).trimmed();
}

QString ProductPageAddress(const QString &productId, const QString &maker, const QString &name,
                           const QString &modelNumber)
{
    const auto value = [](const QString &text) { return EncodeQueryText(ExchangeKanaText(text)); };
    // Only the query values are encoded; productId goes in as written, so the finished address
    // still has to pass WebPageUrl.
    QString address = productId + QStringLiteral("?maker=") + value(maker.isEmpty() ? name : maker);
    if (!modelNumber.isEmpty())
        address += QStringLiteral("&number=") + value(modelNumber);
    return address;
}

QUrl WebPageUrl(const QString &address)
{
    // Strict parsing makes a malformed address invalid, where the tolerant mode would try to
    // repair it.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The host is tested on its own because "http:page" parses with an accepted scheme but names
    // no server.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty())
        return {};
    return url;
}

QString NotAWebPageText(const QString &address)
{
    return QStringLiteral("製品情報ページのアドレスが http または https のアドレスではないため、開けません。\n%1")
        .arg(address);
}

void OpenProductPage(const QString &productId, const QString &maker, const QString &name,
                     const QString &modelNumber, MessagePresenter &messages,
                     const std::function<void(const QUrl &page)> &openWebPage)
{
    const QString address = ProductPageAddress(productId, maker, name, modelNumber);
    const QUrl page = WebPageUrl(address);
    if (page.isEmpty()) {
        messages.show(QStringLiteral("製品情報ページ"), NotAWebPageText(address), MessagePresenter::Icon::Warning,
                      MessagePresenter::Buttons::Ok);
        return;
    }
    if (openWebPage)
        openWebPage(page);
    else
        QDesktopServices::openUrl(page);
}

} // namespace sora
