#include "app/ItemInfoPanel.h"

#include "app/MainFormUi.h"
#include "catalogue/Catalogue.h"
#include "viewer/Pictures.h"
#include "widgets/Image.h"

#include <QLabel>

void TItemInfoPanel::setLabels(const QString &orderCode, const QString &priceText)
{
    m_ui.Label14->setText(orderCode);
    m_ui.Label15->setText(priceText);
}

void TItemInfoPanel::blankPreview()
{
    // The pointer crosses the background often; a preview that is blank
    // already is left alone rather than painted again.
    if (m_previewBlank && m_ui.Image1->picture().size() == m_ui.Image1->size())
        return;
    QImage white(m_ui.Image1->size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    m_ui.Image1->setPicture(white);
    m_shownPicture = 0;
    m_previewBlank = true;
}

void TItemInfoPanel::clear()
{
    blankPreview();
    setLabels(QLatin1StringView(Catalogue::NoItem), Catalogue::priceText(0));
}

void TItemInfoPanel::showPicture(int number)
{
    const QImage picture = Pictures::load(number);
    if (picture.isNull()) {
        // A broken picture must not stop the form: show a blank preview.
        blankPreview();
        return;
    }
    m_ui.Image1->setPicture(picture);
    m_shownPicture = number;
    m_previewBlank = false;
}

void TItemInfoPanel::setModelPictureShown(int model)
{
    m_modelPictureShown.fill(false);
    m_modelPictureShown[model] = true;
}
