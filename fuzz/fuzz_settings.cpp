// The settings files (settings.ini): what the parser accepts must write out
// and parse again to the same text.

#include "fuzz_support.h"

#include "store/settings_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    sorafuzz::setUp();
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<qv::SettingsDocument> document = qv::SettingsDocument::parse(text);
    if (!document)
        return 0;
    const QByteArray written = document->serialize();
    const std::optional<qv::SettingsDocument> again = qv::SettingsDocument::parse(written);
    if (!again)
        sorafuzz::fail("a settings file written from an accepted one is refused");
    if (again->serialize() != written)
        sorafuzz::fail("a settings file does not read back as it was written");
    return 0;
}
