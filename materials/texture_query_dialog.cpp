/*
 * Puts the missing-bitmap question to the user and hands the answer back as a value. ask() runs
 * the dialog modally; the buttons and reject() store m_choice before they end exec(), and ask()
 * then returns it. SceneMaterialServices passes BasicMaterialServices a callback that opens a new
 * form for each question.
 */
#include "texture_query_dialog.h"

#include "materials/light_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

Tex_QueryForm::Tex_QueryForm(ImageChooser chooseImage, QWidget *parent)
    : QDialog(parent), m_chooseImage(std::move(chooseImage))
{
    setObjectName(QStringLiteral("Tex_QueryForm"));
    setWindowTitle(QStringLiteral("テクスチャ"));
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(QStringLiteral("ビットマップファイルが見つかりません。"), this);
    m_fileName = new QLineEdit(this);
    m_fileName->setReadOnly(true);
    m_fileName->setMinimumWidth(320);
    layout->addWidget(m_label);
    layout->addWidget(m_fileName);
    auto *row = new QHBoxLayout;
    m_discard = new QPushButton(QStringLiteral("破棄"), this);
    m_discardAll = new QPushButton(QStringLiteral("全て破棄"), this);
    m_reference = new QPushButton(QStringLiteral("参照..."), this);
    row->addStretch();
    for (QPushButton *button : {m_discard, m_discardAll, m_reference}) {
        // With auto-default off, Enter presses 破棄 even while another button has the focus.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    m_discard->setDefault(true);
    layout->addLayout(row);
    connect(m_discard, &QPushButton::clicked, this, [this] { answer(TextureQueryAnswer::DiscardThis); });
    connect(m_discardAll, &QPushButton::clicked, this, [this] { answer(TextureQueryAnswer::DiscardAll); });
    // A missing chooser function or an empty path counts like a cancelled choice.
    connect(m_reference, &QPushButton::clicked, this, [this] {
        const std::optional<QString> image = m_chooseImage ? m_chooseImage(m_fileName->text()) : std::nullopt;
        if (image && !image->isEmpty())
            answer(TextureQueryAnswer::OtherImage, *image);
    });
}

TextureChoice Tex_QueryForm::ask(const QString &fileName)
{
    m_choice = {};
    m_fileName->setText(fileName);
    exec();
    return m_choice;
}

void Tex_QueryForm::answer(TextureQueryAnswer answer, const QString &image)
{
    // Must be set before accept(), which ends the exec() that ask() is waiting in.
    m_choice = {answer, image};
    accept();
}

void Tex_QueryForm::reject()
{
    // The close box drops the texture, as 破棄 does.
    m_choice = {TextureQueryAnswer::DiscardThis, {}};
    QDialog::reject();
}

// The callback ignores the texture number, as the form shows only the file name. The QPointer
// turns null if the parent widget is destroyed.
SceneMaterialServices::SceneMaterialServices(WorkingState &state, Tex_QueryForm::ImageChooser chooseImage,
                                             QWidget *parent)
    : m_basic(state, [chooseImage = std::move(chooseImage), parent = QPointer<QWidget>(parent)](
                         int, const QString &imageFile) {
          Tex_QueryForm form(chooseImage, parent);
          return form.ask(imageFile);
      })
{
}

// The sora:: prefix reaches the free function; without it the name would find this method, which
// would call itself endlessly.
void SceneMaterialServices::Lit_ResetDefaultLights() { sora::Lit_ResetDefaultLights(); }

TextureQueryAnswer SceneMaterialServices::ShowTexQueryForm(int texture, const QString &imageFile)
{
    return m_basic.ShowTexQueryForm(texture, imageFile);
}

} // namespace sora
