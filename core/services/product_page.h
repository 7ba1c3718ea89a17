#pragma once
// The product-information page: its address comes from the file "Product"
// in the share folder (the distributor's; see docs/formats/product.md), and a
// query names the maker (or the product) and the model number.

#include <QString>
#include <QUrl>

#include <functional>

namespace sora {

class AssetLocator;
class MessagePresenter;

/// The status text of a product-page button that cannot work because the
/// share folder holds no address.
QString NoProductAddressText();

/// The product page's address: the first item of the file "Product" in the
/// share folder (its first line up to a comma or a tab, spaces around it
/// removed; a quoted item loses its quotes). Empty when there is no such
/// file or it cannot be read.
QString ReadProductId(const AssetLocator &assets);

/// `productId` + "?maker=" and the maker (the name when the maker is empty),
/// then "&number=" and the model number when there is one; each value goes
/// through ExchangeKanaText and EncodeQueryText.
QString ProductPageAddress(const QString &productId, const QString &maker, const QString &name,
                           const QString &modelNumber);

/// `address` as a web page a browser may be asked to open: an http or https
/// address with a host. Null (isEmpty()) for anything else.
QUrl WebPageUrl(const QString &address);

/// Why `address` is not opened (WebPageUrl refused it), for a message box.
QString NotAWebPageText(const QString &address);

/// The product-page button of the property dialogs: the page of
/// ProductPageAddress opened through `openWebPage` (the system's browser
/// when that is empty), or, when the address is not a web page, the reason
/// in a message box titled "製品情報ページ".
void OpenProductPage(const QString &productId, const QString &maker, const QString &name,
                     const QString &modelNumber, MessagePresenter &messages,
                     const std::function<void(const QUrl &page)> &openWebPage);

} // namespace sora
