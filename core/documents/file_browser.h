#pragma once
// The thumbnail file browser's entries, as the commands of the program call
// them: the open command and the read-parts command (model documents), the
// texture dialogs (images and texture banks) and the background command.
// The library's browser implements it; the composition hands it to the
// places that ask for files.

#include <QString>

namespace sora {

class FileBrowser {
public:
    virtual ~FileBrowser() = default;

    /// The caption of the next browser shown ("開く" unless a caller sets its own).
    virtual void setCaption(const QString &caption) = 0;
    /// Closes a browser that is open (drag mode) and forgets it.
    virtual void unload() = 0;
    /// g_FileBrowserOpen: a browser is open (shown or hidden during a drag).
    virtual bool isOpen() const = 0;
    /// The family of the open browser: 1 model documents, 2 images; 0 none.
    virtual int filetype() const = 0;

    /// QrmFileSelect: a model document or parts file. Waiting (dragF 0):
    /// 1 when a file was chosen (`FName` the name, `size` where the
    /// document's data begins), 0 otherwise; `fpath` the folder searched,
    /// ending in "/", in both cases. Drag mode (dragF 1) returns 2 at once.
    virtual int QrmFileSelect(QString &fpath, QString &FName, int &size, int dragF, int hideF) = 0;
    /// ImgFileSelect: an image or texture bank, starting in the folder of
    /// `FName` when no image folder is remembered. 1 when chosen: `FName`
    /// the full path, the picture's size, its length and its kind (2 bmp, 3 mtb).
    virtual int ImgFileSelect(QString &FName, int &width, int &height, int &offset, int &ftype, int dragF,
                              int hideF, int sizeF) = 0;
    /// BackImageSelect: 1 when confirmed, with the kind (0 colour, 1 image),
    /// the colour (0x00BBGGRR), the image's full path and the fit switch.
    virtual int BackImageSelect(int &iBackType, int &lBackColor, QString &sBackImageName, bool &bFitWindow) = 0;
};

} // namespace sora
